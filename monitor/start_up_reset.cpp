#include "monitor/start_up_reset.h"

namespace board {

namespace {

constexpr Label kDisplayDigits[] = {Label::Label8, Label::Label7, Label::Label6, Label::Label5,
                                    Label::Label4, Label::Label3, Label::Label2, Label::Label1};

// Registers A B C D E H L, then "N" and the control word under "РУС ПВВ".
constexpr Label kValueLabels[] = {Label::Label9,  Label::Label12, Label::Label14,
                                  Label::Label16, Label::Label18, Label::Label21,
                                  Label::Label22, Label::Label23, Label::Label26};

// Listing rows 0 to 20 are the ones a reset empties; later rows keep their text.
constexpr int kRowsClearedByReset = 21;

void ShowZeros(FrontPanel& panel) {
    for (Label digit : kDisplayDigits)
        panel.SetCaption(digit, "0");
    for (Label value : kValueLabels)
        panel.SetCaption(value, "0");
}

void ClearLatchAndRegisters(MachineState& m) {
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
    for (int mirror : {kMirrorA, kMirrorB, kMirrorC, kMirrorD, kMirrorE, kMirrorH, kMirrorL}) {
        m.Memory.Write(mirror, 0);
    }
    return Outcome::Ok();
}

Outcome Reset(MachineState& m, FrontPanel& panel) {
    ClearLatchAndRegisters(m);
    for (m.ClearRow = 0; m.ClearRow < kRowsClearedByReset; ++m.ClearRow) {
        panel.SetRow(m.ClearRow, "");
    }
    m.ControlWord = 0;
    ShowZeros(panel);
    for (int picture = kLastLedPicture; picture >= kFirstLedPicture; --picture) {
        panel.SetPictureVisible(picture, true);
    }
    return Outcome::Ok();
}

} // namespace board
