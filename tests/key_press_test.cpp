// The keypad as data: every key's caption and press, the one dispatcher that
// runs a press, the marks "ЗП" leaves on the cells it writes, the cells each
// key may write, and a snapshot of the whole board put back.
#include "board_driver.h"

#include "machine/board_snapshot.h"
#include "monitor/key_press.h"

#include <gtest/gtest.h>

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

// A snapshot taken of one board and put back on another gives the same board,
// listing rows beyond the snapshot's dropped.
TEST(BoardSnapshot, PutBackGivesTheSameBoard) {
    Board source;
    source.Press("X7=1 0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП 0 8 0 0 УСТ.АД ПУСК ПУСК");
    const auto snapshot = board::Capture(source.m, source.panel);

    auto target = std::make_unique<Board>();
    target->Press("0 9 0 0 УСТ.АД");
    for (int i = 0; i < 30; ++i)
        target->Press("1 1 ЗП");
    board::Restore(*snapshot, target->m, target->panel);
    EXPECT_TRUE(target->m == source.m) << boardtest::Differences(target->m, source.m);
    EXPECT_EQ(boardtest::PanelDifferences(target->panel, source.panel), "");
    EXPECT_TRUE(*board::Capture(target->m, target->panel) == *snapshot);
}

} // namespace
