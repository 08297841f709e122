/*
 * Puts the machine and its panel into a starting state in two variants built on the same two
 * helpers, one for the machine's fields and one for the captions. StartUp adds the instruction
 * fields and mirror cells, Reset the listing rows, control word and LEDs.
 */
#include "monitor/start_up_reset.h"

#include "machine/registers.h"

namespace board {

namespace {

constexpr Label kDisplayDigits[] = {Label::Label8, Label::Label7, Label::Label6, Label::Label5,
                                    Label::Label4, Label::Label3, Label::Label2, Label::Label1};

void ShowZeros(FrontPanel& panel) {
    for (Label digit : kDisplayDigits)
        panel.SetCaption(digit, "0");
    // The registers A B C D E H L, then "N" and the control word under "РУС ПВВ".
    for (const RegisterFacts& r : kRegisters)
        panel.SetCaption(r.valueLabel, "0");
    panel.SetCaption(Label::Label23, "0");
    panel.SetCaption(Label::Label26, "0");
}

void ClearLatchAndRegisters(MachineState& m) {
    // WriteByte raises the index before using it, so -1 makes the next line go to row 0.
    m.RowIndex = -1;
    m.A0 = m.A1 = m.A2 = m.A3 = 0;
    m.RegA = m.RegB = m.RegC = m.RegD = m.RegE = m.RegH = m.RegL = 0;
    m.SavedA0 = m.SavedA1 = m.SavedA2 = m.SavedA3 = 0;
}

} // namespace

Outcome StartUp(MachineState& m, FrontPanel& panel) {
    ClearLatchAndRegisters(m);
    m.AddressText = 0;
    m.Opcode = 0;
    m.InstrLength = 0;
    ShowZeros(panel);
    for (const RegisterFacts& r : kRegisters)
        m.Memory.Write(r.mirrorCell, 0);
    return Outcome::Ok();
}

Outcome Reset(MachineState& m, FrontPanel& panel) {
    ClearLatchAndRegisters(m);
    // The counter is a field of the machine, so it still holds 21 after the loop.
    for (m.ClearRow = 0; m.ClearRow < kRowsClearedByReset; ++m.ClearRow) {
        panel.SetRow(m.ClearRow, "");
    }
    m.ControlWord = 0;
    ShowZeros(panel);
    for (int picture = kLastLedPicture; picture >= kFirstLedPicture; --picture) {
        // The picture is the unlit LED, so making it visible darkens the LED.
        panel.SetPictureVisible(picture, true);
    }
    return Outcome::Ok(Key::Reset);
}

} // namespace board
