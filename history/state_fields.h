// The fields of the machine state other than the memory, as one table: what
// a press changed of them is found by reading every field before the press
// and after it. All are 16-bit but AddressText, which is 32-bit; each reads
// and writes as a 32-bit value.
//
// A field added to MachineState belongs in this table too. The history test
// flips every byte of the record before Memory and checks that the table
// sees each flip that == sees, so a missing field fails there.
#pragma once

#include "machine/machine_state.h"

#include <array>
#include <cstdint>
#include <utility>

namespace board {

struct StateField {
    int16_t MachineState::*narrow = nullptr;
    int32_t MachineState::*wide = nullptr; // AddressText only

    int32_t Get(const MachineState& m) const { return narrow != nullptr ? m.*narrow : m.*wide; }
    void Set(MachineState& m, int32_t value) const {
        if (narrow != nullptr)
            m.*narrow = static_cast<int16_t>(value);
        else
            m.*wide = value;
    }
};

// In the order of the record.
// clang-format off
inline constexpr std::array<StateField, 24> kStateFields = {{
    {&MachineState::ClearRow},
    {&MachineState::RowIndex},
    {&MachineState::A0},
    {&MachineState::A1},
    {&MachineState::A2},
    {&MachineState::A3},
    {nullptr, &MachineState::AddressText},
    {&MachineState::Opcode},
    {&MachineState::RegA},
    {&MachineState::ThirdByte},
    {&MachineState::SecondByte},
    {&MachineState::RegB},
    {&MachineState::RegC},
    {&MachineState::RegD},
    {&MachineState::RegE},
    {&MachineState::RegH},
    {&MachineState::RegL},
    {&MachineState::ControlWord},
    {&MachineState::SavedA0},
    {&MachineState::SavedA1},
    {&MachineState::SavedA2},
    {&MachineState::SavedA3},
    {&MachineState::LedBit},
    {&MachineState::InstrLength},
}};
// clang-format on

using StateValues = std::array<int32_t, kStateFields.size()>;

// Every field, read with the table's member pointers known at compile time.
inline StateValues ReadStateFields(const MachineState& m) {
    return [&m]<std::size_t... I>(std::index_sequence<I...>) {
        return StateValues{kStateFields[I].Get(m)...};
    }
    (std::make_index_sequence<kStateFields.size()>());
}

} // namespace board
