#include "cpu/step.h"

#include "cpu/control_transfer.h"
#include "cpu/data_instructions.h"
#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "monitor/address_latch.h"
#include "monitor/hex_keypad.h"
#include "ppi/ports.h"

#include <array>
#include <utility>

namespace board {

namespace {

// The fetch reads the cells at address, +1 and +2, and cells exist for 1 to
// 64000 only: instructions can run at 0001h to 0F9FEh.
constexpr int kFirstExecutable = MemoryCells::kFirst;
constexpr int kLastExecutable = MemoryCells::kLast - 2;

// The fields a step sets before it knows whether its instruction can run;
// kept so that a refused instruction leaves them as they were.
struct FetchSnapshot {
    int16_t A0, A1, A2, A3, Opcode, SecondByte, ThirdByte, InstrLength;

    explicit FetchSnapshot(const MachineState& m)
        : A0(m.A0), A1(m.A1), A2(m.A2), A3(m.A3), Opcode(m.Opcode), SecondByte(m.SecondByte),
          ThirdByte(m.ThirdByte), InstrLength(m.InstrLength) {}

    void RestoreInto(MachineState& m) const {
        m.A0 = A0;
        m.A1 = A1;
        m.A2 = A2;
        m.A3 = A3;
        m.Opcode = Opcode;
        m.SecondByte = SecondByte;
        m.ThirdByte = ThirdByte;
        m.InstrLength = InstrLength;
    }
};

} // namespace

Outcome Step(MachineState& m, FrontPanel& panel) {
    // The address field is the program counter: Label5 is A0, Label8 is A3.
    std::array<int, 4> digits{};
    if (auto refusal = ReadField(panel, kAddressField, Key::Step, digits))
        return std::move(*refusal);
    const int address = AddressOf(digits);
    if (address < kFirstExecutable || address > kLastExecutable)
        return Outcome::NotExecutableAt(address);

    const FetchSnapshot before(m);
    LatchDigits(m, digits);
    m.SecondByte = m.Memory.Read(address + 1);
    m.ThirdByte = m.Memory.Read(address + 2);
    m.Opcode = m.Memory.Read(address);
    m.InstrLength = Module9::OpcodeLength(m.Opcode);

    Outcome data = ExecuteDataInstruction(m);
    if (!data.Done()) {
        before.RestoreInto(m);
        return data;
    }
    ExecutePortInstruction(m, panel, m.Opcode, m.SecondByte);

    // Every register to its mirror cell and its value label, A first.
    for (const RegisterFacts& r : kRegisters) {
        const int16_t value = m.*r.field;
        m.Memory.Write(r.mirrorCell, value);
        panel.SetCaption(r.valueLabel, HexText(value));
    }
    panel.SetCaption(Label::Label23, HexText(m.InstrLength));

    AdvanceAddress(m, panel, m.InstrLength);
    ExecuteControlTransfer(m, panel);
    // Done either way; an opcode that no handler executes is worth a word.
    if (!Executes(m.Opcode)) return Outcome::NotExecutedAt(address, m.Opcode, m.InstrLength);
    return Outcome::Ok(Key::Step);
}

} // namespace board
