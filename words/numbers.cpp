/*
 * Writes numbers as the board's texts show them, and joins counts to Russian nouns. Addresses and
 * bytes are cut to 16 and 8 bits before formatting, while HexValue keeps the sign and the full
 * 32-bit magnitude.
 */
#include "words/numbers.h"

#include "cpu/instruction_set.h"
#include "machine/hex_text.h"
#include "machine/machine_state.h"

namespace board::words {

namespace {

// `digits` hex digits of `value`, upper case, with a 0 before a leading
// letter and an h after.
std::string Hex(uint32_t value, int digits) {
    std::string text;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += HexDigitOf(value >> shift);
    // Digits come before letters in the character set, so this catches A to F: FA becomes 0FAh.
    if (text[0] >= 'A') text.insert(text.begin(), '0');
    return text + 'h';
}

std::string Range(int first, int last) {
    return HexAddress(first) + "–" + HexAddress(last);
}

} // namespace

// Written as the instructions' operands are, "JMP 0804h", "OUT 0F9h".
std::string HexAddress(int address) {
    return WordOperand(address & 0xFFFF);
}

std::string HexByte(int value) {
    return ByteOperand(value & 0xFF);
}

std::string HexValue(int32_t value) {
    // Negated in 64 bits, because the lowest int32_t has no positive counterpart in 32.
    const uint32_t magnitude = value < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(value))
                                         : static_cast<uint32_t>(value);
    int digits = 1;
    // Finds the fewest digits that hold the value: 4 for 8001h, 1 for zero. The limit of 8 also
    // keeps the shift below 32, where it would be undefined.
    while (digits < 8 && (magnitude >> (4 * digits)) != 0)
        ++digits;
    return (value < 0 ? "−" : "") + Hex(magnitude, digits);
}

std::string AddressDigits(int address) {
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text += HexDigitOf(address >> shift);
    return text;
}

std::string MemoryRange() {
    return Range(MemoryCells::kFirst, MemoryCells::kLast);
}

std::string StepRange() {
    return Range(MemoryCells::kFirst, MemoryCells::kLast - 2);
}

std::string CountOf(int count, std::string_view one, std::string_view few, std::string_view many) {
    const int lastTwo = count % 100;
    const int last = count % 10;
    std::string_view noun = many;
    // 11 to 14 take the many form despite their last digit: 21 gets one, 112 gets many.
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            noun = one;
        else if (last >= 2 && last <= 4)
            noun = few;
    }
    return std::to_string(count) + " " + std::string(noun);
}

} // namespace board::words
