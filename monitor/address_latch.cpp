#include "monitor/address_latch.h"

#include "machine/hex_text.h"

namespace board {

void LatchDigits(MachineState& m, const std::array<int, 4>& digits) {
    m.A0 = static_cast<int16_t>(digits[0]);
    m.A1 = static_cast<int16_t>(digits[1]);
    m.A2 = static_cast<int16_t>(digits[2]);
    m.A3 = static_cast<int16_t>(digits[3]);
}

void AdvanceAddress(MachineState& m, FrontPanel& panel, int amount) {
    int16_t* const digits[] = {&m.A0, &m.A1, &m.A2, &m.A3};
    constexpr Label kShownIn[] = {Label::Label5, Label::Label6, Label::Label7, Label::Label8};

    // A0 always takes the amount and is always shown; each further digit only
    // when a carry reaches it. The carry out of A3 is dropped: 0FFFFh + 1 is 0000h.
    int carry = amount;
    for (int i = 0; i < 4 && (i == 0 || carry != 0); ++i) {
        int16_t& digit = *digits[i];
        digit = static_cast<int16_t>(digit + carry);
        carry = digit >= 16 ? 1 : 0;
        if (carry != 0) digit = static_cast<int16_t>(digit - 16);
        panel.SetCaption(kShownIn[i], HexDigitText(digit));
    }
}

} // namespace board
