// Captions in the board's hexadecimal form: uppercase, no leading zeros, no
// prefix; a negative 16-bit value shows as its four-digit two's complement
// ("FFFF" for -1). Formatting fills a small buffer on the stack, so writing a
// caption costs no heap allocation.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace board {

// The sixteen digits in the board's order, "0" to "F".
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The digit of the lowest four bits of `value`: one digit of a byte, an
// address or a code being written out, whose other bits are the other digits.
template <std::integral T> constexpr char HexDigitOf(T value) {
    return kHexDigits[static_cast<std::size_t>(value & 0xF)];
}

// The one-character caption of a digit value 0 to 15. Any other value is a
// fault of the caller (a latch digit left outside 0 to 15) and throws
// std::out_of_range instead of showing a plausible digit.
inline std::string_view HexDigitText(int digit) {
    if (digit < 0 || digit > 15) throw std::out_of_range("a display digit holds 0 to 15");
    return kHexDigits.substr(static_cast<std::size_t>(digit), 1);
}

// The caption of a register, length or control-word value.
class HexText {
public:
    explicit HexText(int16_t value) {
        auto bits = static_cast<uint16_t>(value);
        char reversed[4];
        int n = 0;
        do {
            reversed[n++] = HexDigitText(bits & 0xF)[0];
            bits = static_cast<uint16_t>(bits >> 4);
        } while (bits != 0);
        for (int i = 0; i < n; ++i)
            text_[i] = reversed[n - 1 - i];
        size_ = n;
    }
    operator std::string_view() const { return {text_, static_cast<std::size_t>(size_)}; }

private:
    char text_[4] = {};
    int size_ = 0;
};

} // namespace board
