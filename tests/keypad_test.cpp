// The hex keypad, the data field it shifts, and the value of a digit's text.
#include "board_driver.h"

#include "monitor/hex_keypad.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using board::Label;
using board::Refusal;
using board::Module1::HexDigitValue;
using boardtest::Board;

// Follows a digit from its text to the display: the value a text has, the value read from one
// display position, and the shift of a pressed digit into the data field. One table of texts feeds
// the first two tests, so the stricter rule for a single position is derived from the same rows as
// the general one. The shift tests start each case on a fresh board and look beyond the data
// field, so a key that disturbs the address or the machine fails as well.
struct DigitText {
    const char* text;
    // Empty means the text has no value, which is distinct from 0. The limit is that of int:
    // 2147483647 is read, while 99999999999 does not fit and gives no value.
    std::optional<int> value;
};

// clang-format off
const DigitText kDigitTexts[] = {
    // the sixteen keys
    {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7},
    {"8", 8}, {"9", 9}, {"A", 10}, {"B", 11}, {"C", 12}, {"D", 13}, {"E", 14}, {"F", 15},
    // other texts are read as decimal integers: "12" is twelve, not eighteen
    {"10", 10}, {"12", 12}, {"15", 15}, {"16", 16}, {"255", 255}, {"2147483647", 2147483647},
    // neither a letter digit nor a decimal integer: no value at all
    {"", std::nullopt}, {"a", std::nullopt}, {"f", std::nullopt}, {"G", std::nullopt},
    {"AB", std::nullopt}, {"1F", std::nullopt}, {"0x1", std::nullopt}, {" 1", std::nullopt},
    {"1 ", std::nullopt}, {"A ", std::nullopt}, {" ", std::nullopt}, {"1.5", std::nullopt},
    {"З", std::nullopt}, {"99999999999", std::nullopt},
};
// clang-format on

TEST(HexDigitValue, LettersExactlyAndDecimalTextOtherwise) {
    for (const DigitText& row : kDigitTexts) {
        SCOPED_TRACE(std::string("text \"") + row.text + "\"");
        EXPECT_EQ(HexDigitValue(row.text), row.value);
    }
}

TEST(DisplayDigit, OnlyOneHexCharacterHasAValue) {
    Board b;
    for (const DigitText& row : kDigitTexts) {
        SCOPED_TRACE(std::string("caption \"") + row.text + "\"");
        b.panel.SetCaption(Label::Label7, row.text);
        const std::string text = row.text;
        // A display position holds one character, so a longer text has no value here even where
        // HexDigitValue reads it: "12" gives 12 in the test above and nothing here, while "7"
        // gives 7 in both.
        const bool oneHexChar = text.size() == 1 && row.value.has_value();
        EXPECT_EQ(board::DisplayDigit(b.panel, Label::Label7),
                  oneHexChar ? row.value : std::nullopt);
    }
}

struct ShiftCase {
    const char* name;
    const char* before;  // keys pressed first
    const char* keys;    // digit keys under test
    // The address half comes first, then the data half. With 1234 in the data field, key 5 pushes
    // out the 1 and leaves 2345.
    const char* display; // Label8..Label5 Label4..Label1
};

// clang-format off
const ShiftCase kShiftCases[] = {
    {"one key after start-up",         "",            "7",         "0000 0007"},
    {"four keys fill the field",       "",            "1 2 3 4",   "0000 1234"},
    {"a fifth key drops the leftmost", "",            "1 2 3 4 5", "0000 2345"},
    {"letters",                        "",            "A B C D E F", "0000 CDEF"},
    {"keys after an address is set",   "0800 УСТ.АД", "3 E",       "0800 003E"},
    {"keys never touch the address",   "0800 УСТ.АД", "F F F F 1", "0800 FFF1"},
    {"keys after a write",             "0800 УСТ.АД 3 E ЗП", "7", "0801 E3E7"},
};
// clang-format on

TEST(ShiftInDigit, ShiftsTheDataFieldLeftAndLeavesTheRest) {
    for (const ShiftCase& row : kShiftCases) {
        SCOPED_TRACE(row.name);
        Board b;
        b.Press(row.before);
        // Taken after the setup keys, so a byte written by the setup belongs to the starting state
        // and only the digit keys are measured.
        const board::MachineState stateBefore = b.m;
        const std::string registersBefore = b.Registers();
        const int rowsBefore = b.panel.RowCount();
        EXPECT_TRUE(boardtest::IsDone(b.Press(row.keys)));
        EXPECT_EQ(b.Display(), row.display);
        EXPECT_TRUE(b.m == stateBefore) << boardtest::Differences(stateBefore, b.m);
        EXPECT_EQ(b.panel.RowCount(), rowsBefore);
        EXPECT_EQ(b.Registers(), registersBefore);
    }
}

TEST(ShiftInDigit, RefusesATextThatIsNotOneOfTheSixteenKeys) {
    for (const char* text : {"", "a", "10", "G", " 1", "0 ", "FF", "-1", "З"}) {
        SCOPED_TRACE(std::string("key \"") + text + "\"");
        Board b;
        // Fills the field with distinct digits first, so that even a shifted-in 0 would show, as
        // 2340 instead of 1234.
        b.Press("1 2 3 4");
        EXPECT_TRUE(boardtest::RefusedAsWhole(
            b, [&] { return board::ShiftInDigit(b.panel, text); }, board::Outcome::BadKey(text)));
        EXPECT_EQ(b.Display(), "0000 1234");
    }
}

TEST(ShiftInDigit, EveryKeyEntersItsOwnCharacter) {
    const std::string digits = "0123456789ABCDEF";
    for (char c : digits) {
        Board b;
        EXPECT_TRUE(boardtest::IsDone(board::ShiftInDigit(b.panel, std::string(1, c))));
        // The position holds the pressed character itself, so key A leaves "A" and not its value
        // 10.
        EXPECT_EQ(b.panel.Caption(Label::Label1), std::string(1, c));
        EXPECT_EQ(b.Display(), std::string("0000 000") + c);
    }
}

} // namespace
