// "УСТ.АД": the four data digits become the address field and the latch.
#include "board_driver.h"

#include "monitor/address_set.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using board::Label;
using board::Refusal;
using boardtest::Board;

// Each row holds a whole key sequence and the board expected after it. latch is written highest
// digit first, so it reads like the address: {3, 4, 5, 6} stands for 3456.
struct SetCase {
    const char* name;
    const char* keys;         // the last key is "УСТ.АД"
    const char* display;      // after it
    std::array<int, 4> latch; // A3 A2 A1 A0
};

// clang-format off
const SetCase kSetCases[] = {
    {"a program address",            "0 8 0 0 УСТ.АД",          "0800 0800", {0, 8, 0, 0}},
    {"start-up data field",          "УСТ.АД",                  "0000 0000", {0, 0, 0, 0}},
    {"past the last memory cell",    "F A 0 1 УСТ.АД",          "FA01 FA01", {15, 10, 0, 1}},
    {"all letters",                  "A B C D УСТ.АД",          "ABCD ABCD", {10, 11, 12, 13}},
    {"highest address",              "F F F F УСТ.АД",          "FFFF FFFF", {15, 15, 15, 15}},
    {"more than four keys",          "1 2 3 4 5 6 УСТ.АД",      "3456 3456", {3, 4, 5, 6}},
    {"after a write, all four data digits",
                                     "0800 УСТ.АД 3 E ЗП УСТ.АД", "3E3E 3E3E", {3, 14, 3, 14}},
    {"after a jump moved the display", "0800 УСТ.АД C 3 ЗП 0 0 ЗП 0 9 ЗП 0 8 0 0 УСТ.АД ПУСК 0 8 0 0 УСТ.АД",
                                     "0800 0800", {0, 8, 0, 0}},
};
// clang-format on

TEST(SetAddress, CopiesTheDataFieldIntoTheAddressFieldAndTheLatch) {
    for (const SetCase& row : kSetCases) {
        SCOPED_TRACE(row.name);
        Board b;
        const std::string keys = row.keys;
        // rfind cuts at the last "УСТ.АД", so earlier ones stay in the head and are pressed as
        // set-up. The row that holds nothing but "УСТ.АД" gives an empty head, and Press("") then
        // presses no key.
        const std::string head = keys.substr(0, keys.rfind("УСТ.АД"));
        b.Press(head);
        // The copies are taken between the set-up keys and the key under test, so the comparisons
        // below see the effect of one press.
        const board::MachineState before = b.m;
        const board::InMemoryPanel panelBefore = b.panel;

        EXPECT_TRUE(boardtest::IsDone(b.Press("УСТ.АД")));
        EXPECT_EQ(b.Display(), row.display);
        EXPECT_EQ((std::array<int, 4>{b.m.A3, b.m.A2, b.m.A1, b.m.A0}), row.latch);

        // Nothing but the latch and the address field changes.
        board::MachineState expected = before;
        expected.A3 = boardtest::I16(row.latch[0]);
        expected.A2 = boardtest::I16(row.latch[1]);
        expected.A1 = boardtest::I16(row.latch[2]);
        expected.A0 = boardtest::I16(row.latch[3]);
        EXPECT_TRUE(b.m == expected) << boardtest::Differences(expected, b.m);
        board::InMemoryPanel expectedPanel = panelBefore;
        // The four address captions are taken from the resulting panel, since Display() has
        // already checked them. Whatever PanelDifferences still reports is a change outside the
        // address field.
        for (Label l : {Label::Label5, Label::Label6, Label::Label7, Label::Label8}) {
            expectedPanel.SetCaption(l, b.panel.Caption(l));
        }
        EXPECT_EQ(boardtest::PanelDifferences(expectedPanel, b.panel), "");
    }
}

TEST(SetAddress, RefusesADataDigitThatIsNotOneHexCharacter) {
    for (Label bad : {Label::Label1, Label::Label2, Label::Label3, Label::Label4}) {
        // The four ways to miss one upper-case hex digit: no character, lower case, two
        // characters, a letter past F.
        for (const char* caption : {"", "a", "10", "G"}) {
            SCOPED_TRACE(std::string("Label") + std::to_string(static_cast<int>(bad) + 1) +
                         " = \"" + caption + "\"");
            Board b;
            // The latch and address field hold 1234 while the data field holds 0800, so a press
            // that wrongly went through would show up as a changed address.
            b.Press("1 2 3 4 УСТ.АД 0 8 0 0");
            b.panel.SetCaption(bad, caption);
            EXPECT_TRUE(boardtest::RefusedAsWhole(
                b, "УСТ.АД",
                board::Outcome::BadDisplayDigit(board::Key::SetAddress, bad, caption)));
            EXPECT_EQ(b.DisplayedAddress(), 0x1234);
        }
    }
}

} // namespace
