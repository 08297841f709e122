#include "monitor/address_set.h"

#include "machine/hex_text.h"
#include "monitor/hex_keypad.h"

namespace board {

Outcome SetAddress(MachineState& m, FrontPanel& panel) {
    // Data digit i becomes address digit i: Label1 -> Label5 and A0, ...,
    // Label4 -> Label8 and A3.
    constexpr Label kData[] = {Label::Label1, Label::Label2, Label::Label3, Label::Label4};
    constexpr Label kAddress[] = {Label::Label5, Label::Label6, Label::Label7, Label::Label8};

    int digits[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto value = DisplayDigit(panel, kData[i]);
        if (!value) return RefuseDisplayDigit("УСТ.АД", panel, kData[i]);
        digits[i] = *value;
    }
    for (int i = 0; i < 4; ++i)
        panel.SetCaption(kAddress[i], HexDigitText(digits[i]));
    m.A0 = static_cast<int16_t>(digits[0]);
    m.A1 = static_cast<int16_t>(digits[1]);
    m.A2 = static_cast<int16_t>(digits[2]);
    m.A3 = static_cast<int16_t>(digits[3]);
    return Outcome::Ok();
}

} // namespace board
