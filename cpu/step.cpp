#include "cpu/step.h"

#include "cpu/control_transfer.h"
#include "cpu/data_instructions.h"
#include "cpu/opcode_length.h"
#include "machine/hex_text.h"
#include "monitor/address_latch.h"
#include "monitor/hex_keypad.h"
#include "ppi/ports.h"

#include <array>
#include <string>
#include <utility>

namespace board {

namespace {

// The fetch reads the cells at address, +1 and +2, and cells exist for 1 to
// 64000 only: instructions can run at 0001h to 0F9FEh.
constexpr int kFirstExecutable = MemoryCells::kFirst;
constexpr int kLastExecutable = MemoryCells::kLast - 2;

// After every step each register goes to its mirror cell and its value label,
// in this order. Cell 83EAh, between B and A, is never written.
struct WriteBackTarget {
    int16_t MachineState::*reg;
    int cell;
    Label label;
};
constexpr WriteBackTarget kWriteBack[] = {
    {&MachineState::RegA, kMirrorA, Label::Label9},
    {&MachineState::RegB, kMirrorB, Label::Label12},
    {&MachineState::RegC, kMirrorC, Label::Label14},
    {&MachineState::RegD, kMirrorD, Label::Label16},
    {&MachineState::RegE, kMirrorE, Label::Label18},
    {&MachineState::RegH, kMirrorH, Label::Label21},
    {&MachineState::RegL, kMirrorL, Label::Label22},
};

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
    if (auto refusal = ReadField(panel, kAddressField, "ПУСК", digits)) return std::move(*refusal);
    const int address = digits[3] * 4096 + digits[2] * 256 + digits[1] * 16 + digits[0];
    if (address < kFirstExecutable || address > kLastExecutable) {
        std::string text = "«ПУСК» не выполнено: по адресу " + AddressDigits(address) +
                           " команду выполнить нельзя (допустимы адреса 0001…F9FE).";
        if (address == 0) text += " Возврат RET без вызова CALL тоже ведёт на 0000.";
        text += " Наберите адрес и нажмите «УСТ.АД».";
        return Outcome::Refuse(Refusal::NotExecutable, std::move(text));
    }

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

    for (const WriteBackTarget& target : kWriteBack) {
        const int16_t value = m.*target.reg;
        m.Memory.Write(target.cell, value);
        panel.SetCaption(target.label, HexText(value));
    }
    panel.SetCaption(Label::Label23, HexText(m.InstrLength));

    AdvanceAddress(m, panel, m.InstrLength);
    ExecuteControlTransfer(m, panel);
    return Outcome::Ok();
}

} // namespace board
