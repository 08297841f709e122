// The phrasebook's own tools: blanks filled in a sentence, and the board's
// numbers in words, the ranges made from the memory's own bounds.
#include "words/numbers.h"
#include "words/phrase.h"

#include <gtest/gtest.h>

namespace {

using board::words::Fill;

TEST(Phrase, FillsTheNumberedBlanks) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* filled;
    };
    const Case cases[] = {
        {"Файл {1} не открыт: {2}.",
         {"«a.hex»", "нет места"},
         "Файл «a.hex» не открыт: нет места."},
        {"{2} перед {1}", {"первым", "второе"}, "второе перед первым"},
        {"{1}{1}", {"ab"}, "abab"},
        {"без пропусков", {"лишнее"}, "без пропусков"},
        {"{3} не дано, {0} и {x} не пропуски, {{1} — скобка",
         {"a"},
         "{3} не дано, {0} и {x} не пропуски, {1} — скобка"},
        {"обрыв {1", {"a"}, "обрыв {1"},
        {"{10}", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "десятый"}, "десятый"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill(c.pattern, c.values), c.filled) << c.pattern;
}

TEST(Numbers, AsEverySentenceWritesThem) {
    using namespace board::words;
    EXPECT_EQ(HexAddress(0x0800), "0800h");
    EXPECT_EQ(HexAddress(0xFA01), "0FA01h");
    EXPECT_EQ(HexByte(0x3E), "3Eh");
    EXPECT_EQ(HexByte(0xF9), "0F9h");
    EXPECT_EQ(HexValue(-0x8001), "−8001h");
    EXPECT_EQ(HexValue(0xFFFE), "0FFFEh");
    EXPECT_EQ(AddressDigits(0x80A), "080A");
    EXPECT_EQ(MemoryRange(), "0001h–0FA00h");
    EXPECT_EQ(StepRange(), "0001h–0F9FEh");
    EXPECT_EQ(CountOf(1, "байт", "байта", "байт"), "1 байт");
    EXPECT_EQ(CountOf(3, "байт", "байта", "байт"), "3 байта");
    EXPECT_EQ(CountOf(12, "байт", "байта", "байт"), "12 байт");
    EXPECT_EQ(CountOf(21, "строка", "строки", "строк"), "21 строка");
}

} // namespace
