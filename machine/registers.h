// The seven registers and where the board shows them. After every step each
// register is copied into its mirror cell and onto its value label, in this
// order; start-up clears the same cells and labels in the same order.
//
//   register  field  mirror cell     value label   title
//   A         RegA   33771  83EBh    Label9        "РОН А"
//   B         RegB   33769  83E9h    Label12       "РОН В"
//   C         RegC   33768  83E8h    Label14       "РОН С"
//   D         RegD   33767  83E7h    Label16       "РОН D"
//   E         RegE   33766  83E6h    Label18       "РОН Е"
//   H         RegH   33765  83E5h    Label21       "РОН Н"
//   L         RegL   33764  83E4h    Label22       "РОН L"
//
// Cell 33770 (83EAh) lies between the mirrors of B and A and belongs to no
// register: nothing but "ЗП" ever writes it.
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"

#include <array>
#include <cstdint>

namespace board {

enum class Register : uint8_t { A, B, C, D, E, H, L };

struct RegisterFacts {
    Register reg;
    char name; // the register's letter
    int16_t MachineState::*field;
    int mirrorCell;
    Label valueLabel;
};

// clang-format off
inline constexpr std::array<RegisterFacts, 7> kRegisters = {{
    {Register::A, 'A', &MachineState::RegA, 33771, Label::Label9},  // 83EBh
    {Register::B, 'B', &MachineState::RegB, 33769, Label::Label12}, // 83E9h
    {Register::C, 'C', &MachineState::RegC, 33768, Label::Label14}, // 83E8h
    {Register::D, 'D', &MachineState::RegD, 33767, Label::Label16}, // 83E7h
    {Register::E, 'E', &MachineState::RegE, 33766, Label::Label18}, // 83E6h
    {Register::H, 'H', &MachineState::RegH, 33765, Label::Label21}, // 83E5h
    {Register::L, 'L', &MachineState::RegL, 33764, Label::Label22}, // 83E4h
}};
// clang-format on

inline constexpr int kMirrorCellOfNoRegister = 33770; // 83EAh

constexpr const RegisterFacts& FactsOf(Register reg) {
    return kRegisters[static_cast<std::size_t>(reg)];
}

} // namespace board
