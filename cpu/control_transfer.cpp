#include "cpu/control_transfer.h"

#include "machine/hex_text.h"

namespace board {

namespace {

// Shows the target a16 = ThirdByte:SecondByte in the address field; the latch
// keeps the sequential address. A byte outside 0 to 255 (read from a register
// mirror cell) is split from its low 8 bits, so every caption stays one digit.
void ShowTarget(const MachineState& m, FrontPanel& panel) {
    const int low = m.SecondByte & 0xFF;
    const int high = m.ThirdByte & 0xFF;
    panel.SetCaption(Label::Label6, HexDigitText(low / 16));
    panel.SetCaption(Label::Label5, HexDigitText(low % 16));
    panel.SetCaption(Label::Label8, HexDigitText(high / 16));
    panel.SetCaption(Label::Label7, HexDigitText(high % 16));
}

// Saves the address of the instruction after the call. The advance has just
// shown the latch in the address field, so the latch holds exactly the digits
// the address field displays.
void SaveReturnAddress(MachineState& m) {
    m.SavedA0 = m.A0;
    m.SavedA1 = m.A1;
    m.SavedA2 = m.A2;
    m.SavedA3 = m.A3;
}

// Shows the saved address; of the latch only A0 follows it.
void RestoreReturnAddress(MachineState& m, FrontPanel& panel) {
    m.A0 = m.SavedA0;
    panel.SetCaption(Label::Label5, HexDigitText(m.SavedA0));
    panel.SetCaption(Label::Label6, HexDigitText(m.SavedA1));
    panel.SetCaption(Label::Label7, HexDigitText(m.SavedA2));
    panel.SetCaption(Label::Label8, HexDigitText(m.SavedA3));
}

} // namespace

void ExecuteControlTransfer(MachineState& m, FrontPanel& panel) {
    const bool aIsZero = m.RegA == 0;
    const bool aIsPositive = m.RegA > 0;

    // clang-format off
    switch (m.Opcode) {
    case 0xC9: RestoreReturnAddress(m, panel); break;                      // RET
    case 0xC8: if (aIsZero) RestoreReturnAddress(m, panel); break;         // RZ
    case 0xCD: SaveReturnAddress(m); ShowTarget(m, panel); break;          // CALL a16
    case 0xCC: if (aIsZero) { SaveReturnAddress(m); ShowTarget(m, panel); } break; // CZ a16
    case 0xC3: ShowTarget(m, panel); break;                                // JMP a16
    case 0xCA: if (aIsZero) ShowTarget(m, panel); break;                   // JZ a16
    case 0xC2: if (aIsPositive) ShowTarget(m, panel); break;               // JNZ a16 (A > 0)
    default: break;
    }
    // clang-format on
}

} // namespace board
