/*
 * Reads numbers off the display captions and shifts keyed digits into the data field. ReadField
 * calls ReadDigit for each label, which calls DisplayDigit, which passes only a single hexadecimal
 * character on to HexDigitValue. A bad caption comes back from ReadDigit and ReadField as a
 * refusal to hand on, but from DisplayDigit and ShownAddress as an empty optional.
 */
#include "monitor/hex_keypad.h"

#include <limits>

namespace board {

namespace Module1 {

std::optional<int32_t> HexDigitValue(std::string_view text) {
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'F') return text[0] - 'A' + 10;

    // A decimal integer: an optional sign, then one or more digits 0 to 9.
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    // Catches both an empty text and a lone sign, which hold no digit for the loop to reject.
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One past the maximum is let through because "-2147483648" has that magnitude; the
        // positive 2147483648 is turned away after the sign is applied. Testing in each round also
        // keeps a long text from overflowing the 64-bit value.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace Module1

namespace {
// The only texts a display digit ever holds: "0" to "9" and "A" to "F".
bool IsOneHexCharacter(std::string_view text) {
    return text.size() == 1 &&
           ((text[0] >= '0' && text[0] <= '9') || (text[0] >= 'A' && text[0] <= 'F'));
}
} // namespace

std::optional<int> DisplayDigit(const FrontPanel& panel, Label digit) {
    const std::string_view text = panel.Caption(digit);
    if (!IsOneHexCharacter(text)) return std::nullopt;
    return Module1::HexDigitValue(text);
}

std::optional<Outcome> ReadDigit(const FrontPanel& panel, Label digit, Key key, int& value) {
    const auto read = DisplayDigit(panel, digit);
    if (!read) return Outcome::BadDisplayDigit(key, digit, panel.Caption(digit));
    value = *read;
    return std::nullopt;
}

std::optional<Outcome> ReadField(const FrontPanel& panel, const std::array<Label, 4>& field,
                                 Key key, std::array<int, 4>& digits) {
    // The first bad caption ends the loop, so the digits before it are already stored when a
    // refusal is returned.
    for (std::size_t i = 0; i < field.size(); ++i)
        if (auto refusal = ReadDigit(panel, field[i], key, digits[i])) return refusal;
    return std::nullopt;
}

std::optional<int> ShownAddress(const FrontPanel& panel) {
    std::array<int, 4> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::optional<int> digit = DisplayDigit(panel, kAddressField[i]);
        if (!digit) return std::nullopt;
        digits[i] = *digit;
    }
    return AddressOf(digits);
}

Outcome ShiftInDigit(FrontPanel& panel, std::string_view digit) {
    // Tested before any caption moves, so a refused key leaves the field alone. With "0012" shown,
    // the key "A" gives "012A".
    if (!IsOneHexCharacter(digit)) return Outcome::BadKey(digit);
    // Each caption is read before it is overwritten, so the views stay valid.
    panel.SetCaption(Label::Label4, panel.Caption(Label::Label3));
    panel.SetCaption(Label::Label3, panel.Caption(Label::Label2));
    panel.SetCaption(Label::Label2, panel.Caption(Label::Label1));
    panel.SetCaption(Label::Label1, digit);
    return Outcome::Ok(Key::Digit);
}

} // namespace board
