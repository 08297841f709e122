// The keypad as data: every key's caption and press, the one dispatcher that
// runs a press, the marks "ЗП" leaves on the cells it writes, the cells each
// key may write, and a press on the whole board value.
#include "board_driver.h"

#include "keypad/key_press.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using board::Key;
using board::Press;
using boardtest::Board;

TEST(KeyPress, EveryCaptionNamesItsKeyAndBack) {
    const std::string digits = "0123456789ABCDEF";
    for (char d : digits) {
        const auto press = board::PressOfCaption(std::string(1, d));
        ASSERT_TRUE(press) << d;
        EXPECT_EQ(*press, Press::Digit(d));
        EXPECT_EQ(board::CaptionOf(*press), std::string(1, d));
    }
    const std::pair<const char*, Key> functions[] = {{"УСТ.АД", Key::SetAddress},
                                                     {"ЗП", Key::WriteByte},
                                                     {"ПУСК", Key::Step},
                                                     {"СБРОС", Key::Reset}};
    for (const auto& [caption, key] : functions) {
        const auto press = board::PressOfCaption(caption);
        ASSERT_TRUE(press) << caption;
        EXPECT_EQ(press->key, key);
        EXPECT_EQ(board::CaptionOf(*press), caption);
    }
    for (const char* text : {"", "a", "G", "10", "Вкл", "Авто", "X7", "ЗП ", "уст.ад"})
        EXPECT_FALSE(board::PressOfCaption(text)) << text;
}

// A press runs exactly what the key's own operation runs: the same board
// after the same keys, pressed through the dispatcher or by caption.
TEST(KeyPress, DispatchRunsTheKeysOperation) {
    Board byCaption;
    Board byPress;
    const char* const keys[] = {"0", "8",  "0", "0", "УСТ.АД", "3", "E",      "ЗП",   "8",
                                "9", "ЗП", "0", "8", "0",      "0", "УСТ.АД", "ПУСК", "СБРОС"};
    for (const char* key : keys) {
        const board::Outcome expected = byCaption.Key(key);
        const auto press = board::PressOfCaption(key);
        ASSERT_TRUE(press);
        EXPECT_EQ(board::PressKey(byPress.m, byPress.panel, *press), expected) << key;
    }
    EXPECT_TRUE(byPress.m == byCaption.m) << boardtest::Differences(byPress.m, byCaption.m);
    EXPECT_TRUE(boardtest::SamePanel(byPress.panel, byCaption.panel));
    EXPECT_FALSE(board::PressKey(byPress.m, byPress.panel, Press::Digit('g')).Done());
}

// "ЗП" marks the cell it writes; the step's write-back into the mirror cells,
// a refused "ЗП" and "СБРОС" mark nothing and clear nothing.
TEST(KeyPress, OnlyWriteByteMarksCellsAsKeyed) {
    Board b;
    for (int cell : {0x800, 0x801, 0x83EB, 0x83E4})
        EXPECT_FALSE(b.m.Memory.Keyed(cell));
    b.Press("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП 0 8 0 0 УСТ.АД ПУСК");
    EXPECT_TRUE(b.m.Memory.Keyed(0x800));
    EXPECT_TRUE(b.m.Memory.Keyed(0x801));
    EXPECT_FALSE(b.m.Memory.Keyed(0x802));
    EXPECT_EQ(b.Cell(0x83EB), 0x89);
    EXPECT_FALSE(b.m.Memory.Keyed(0x83EB));
    b.Press("СБРОС ЗП");
    EXPECT_TRUE(b.m.Memory.Keyed(0x800));
    b.Press("8 3 E B УСТ.АД 5 5 ЗП");
    EXPECT_TRUE(b.m.Memory.Keyed(0x83EB));
}

// The cells a key may write, known before it runs, hold every cell it does
// write: memory outside them is the same after the press.
TEST(KeyPress, CellsWrittenCoverWhatAPressWrites) {
    struct Case {
        const char* before;
        const char* key;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {"0 8 0 0 УСТ.АД 3 E", "ЗП", {0x800}},
        {"", "ЗП", {}}, // latch 0000h: no cell, refused
        {"F A 0 0 УСТ.АД", "ЗП", {0xFA00}},
        {"0 8 0 0 УСТ.АД 0 4 ЗП 0 8 0 0 УСТ.АД",
         "ПУСК",
         {0x83EB, 0x83E9, 0x83E8, 0x83E7, 0x83E6, 0x83E5, 0x83E4}},
        {"1 2", "УСТ.АД", {}},
        {"", "7", {}},
        {"", "СБРОС", {}},
    };
    for (const Case& c : cases) {
        Board b;
        b.Press(c.before);
        const auto press = board::PressOfCaption(c.key);
        ASSERT_TRUE(press);
        const board::CellsWritten written = board::CellsWrittenBy(*press, b.m);
        EXPECT_EQ(std::vector<int>(written.cells.begin(), written.cells.begin() + written.count),
                  c.cells)
            << c.before << " | " << c.key;
    }
}

// A press on the whole board runs as on its machine state and panel, and
// what the window shows beside the board follows it: the list shows the row
// "ЗП" wrote, and row 0 after "СБРОС"; the steps are counted from "УСТ.АД";
// a refused press changes neither.
TEST(KeyPress, OnTheWholeBoardTheListAndTheStepsFollow) {
    struct Case {
        const char* keys;
        int shownRow;
        int stepCount;
    };
    const Case cases[] = {
        {"", -1, 0},
        {"0 8 0 0 УСТ.АД 3 E ЗП", 0, 0},
        {"0 8 0 0 УСТ.АД 3 E ЗП 1 ЗП 2 ЗП", 2, 0},
        {"0 8 0 0 УСТ.АД 3 E ЗП 1 ЗП СБРОС", 0, 0},
        {"0 8 0 0 УСТ.АД 3 E ЗП 1 ЗП 0 8 0 0 УСТ.АД ПУСК 5", 1, 1},
        {"0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК", -1, 3},
        {"0 8 0 0 УСТ.АД ПУСК ПУСК 0 8 0 0 УСТ.АД ПУСК", -1, 1},
        {"0 8 0 0 УСТ.АД ПУСК СБРОС ПУСК", 0, 1}, // refused at 0000h: still 1
        {"3 E ЗП", -1, 0},                        // refused: the latch holds 0000h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Board parts;
        const auto whole = parts.Value();
        std::string_view keys = c.keys;
        while (!keys.empty()) {
            const std::string_view key = keys.substr(0, keys.find(' '));
            keys.remove_prefix(std::min(keys.size(), key.size() + 1));
            const auto press = board::PressOfCaption(key);
            ASSERT_TRUE(press);
            EXPECT_EQ(board::PressKey(*whole, *press), parts.Key(key));
        }
        EXPECT_TRUE(whole->machine == parts.m);
        EXPECT_EQ(boardtest::PanelDifferences(whole->panel, parts.panel), "");
        EXPECT_EQ(whole->panel.State().shownRow, c.shownRow);
        EXPECT_EQ(whole->panel.State().stepCount, c.stepCount);
    }
}

} // namespace
