#include "monitor/address_set.h"

#include "machine/hex_text.h"
#include "monitor/address_latch.h"
#include "monitor/hex_keypad.h"

#include <array>
#include <utility>

namespace board {

Outcome SetAddress(MachineState& m, FrontPanel& panel) {
    // Data digit i becomes address digit i: Label1 -> Label5 and A0, ...,
    // Label4 -> Label8 and A3.
    std::array<int, 4> digits{};
    if (auto refusal = ReadField(panel, kDataField, Key::SetAddress, digits))
        return std::move(*refusal);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        panel.SetCaption(kAddressField[i], HexDigitText(digits[i]));
    }
    LatchDigits(m, digits);
    return Outcome::Ok(Key::SetAddress);
}

} // namespace board
