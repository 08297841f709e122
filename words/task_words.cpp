/*
 * Stateless helpers that turn register values, memory cells, switch or LED bits and counts into
 * the text that fills the sentences' blanks.
 */
#include "words/task_words.h"

#include "cpu/instruction_set.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "words/numbers.h"

namespace board::words::task {

std::string BitsText(std::uint8_t bits) {
    std::string text;
    for (int bit = 7; bit >= 0; --bit)
        text += ((bits >> bit) & 1) != 0 ? '1' : '0';
    return text;
}

std::string RegisterWords(int16_t value) {
    // Without the cast a negative value would pass the 0xFF test: -2 becomes 0xFFFE and takes the
    // word form.
    const auto bits = static_cast<std::uint16_t>(value);
    return bits <= 0xFF ? ByteOperand(bits) : WordOperand(bits);
}

std::string CellsText(const std::vector<int16_t>& cells) {
    std::string text;
    for (const int16_t cell : cells) {
        if (!text.empty()) text += ' ';
        const auto bits = static_cast<std::uint16_t>(cell);
        // Width is chosen per cell: 5 starts at shift 4 and gives "05", 256 starts at 12 and gives
        // "0100".
        for (int shift = bits > 0xFF ? 12 : 4; shift >= 0; shift -= 4)
            text += HexDigitOf(bits >> shift);
    }
    return text;
}

std::string RegisterNames() {
    std::string names;
    for (const RegisterFacts& r : kRegisters) {
        if (!names.empty()) names += ", ";
        names += r.name;
    }
    return names;
}

std::string CaseCount(int count) {
    return CountOf(count, "случай", "случая", "случаев");
}

std::string PressCount(int count) {
    return CountOf(count, "нажатие", "нажатия", "нажатий");
}

std::string CellCount(int count) {
    return CountOf(count, "ячейка", "ячейки", "ячеек");
}

// Genitive after "не больше", so the form for one differs from CellCount's and the other two
// coincide.
std::string CellLimit(int count) {
    return CountOf(count, "ячейки", "ячеек", "ячеек");
}

} // namespace board::words::task
