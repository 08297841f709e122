// "ЗП": the byte of the two rightmost data digits goes into the cell of the
// latched address, a listing line records it, and the address advances by one.
#include "board_driver.h"

#include "monitor/address_latch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using board::Label;
using boardtest::Board;

struct WriteCase {
    const char* name;
    const char* before;  // keys pressed first
    const char* keys;    // digit keys, then "ЗП"
    int address;         // cell written
    int byte;            // value stored
    const char* display; // after "ЗП"
    int row;             // listing row written
    const char* line;    // its text
};

// clang-format off
const WriteCase kWriteCases[] = {
    {"first byte",            "0800 УСТ.АД",            "3 E ЗП", 0x0800, 0x3E, "0801 3E3E", 0, "0800    3E"},
    {"second byte",           "0800 УСТ.АД 3 E ЗП",     "0 6 ЗП", 0x0801, 0x06, "0802 0606", 1, "0801    06"},
    {"one key between writes","0800 УСТ.АД 3 E ЗП",     "7 ЗП",   0x0801, 0xE7, "0802 E7E7", 1, "0801    E7"},
    {"no key between writes", "0800 УСТ.АД 3 E ЗП",     "ЗП",     0x0801, 0x3E, "0802 3E3E", 1, "0801    3E"},
    {"three keys",            "0800 УСТ.АД",            "1 2 3 ЗП", 0x0800, 0x23, "0801 2323", 0, "0800    23"},
    {"carry into A1",         "080F УСТ.АД",            "1 1 ЗП", 0x080F, 0x11, "0810 1111", 0, "080F    11"},
    {"carry into A2",         "08FF УСТ.АД",            "F F ЗП", 0x08FF, 0xFF, "0900 FFFF", 0, "08FF    FF"},
    {"carry into A3",         "0FFF УСТ.АД",            "A 0 ЗП", 0x0FFF, 0xA0, "1000 A0A0", 0, "0FFF    A0"},
    {"carry through A3",      "EFFF УСТ.АД",            "0 1 ЗП", 0xEFFF, 0x01, "F000 0101", 0, "EFFF    01"},
    {"first cell",            "0001 УСТ.АД",            "C 9 ЗП", 0x0001, 0xC9, "0002 C9C9", 0, "0001    C9"},
    {"next to last cell",     "F9FF УСТ.АД",            "4 2 ЗП", 0xF9FF, 0x42, "FA00 4242", 0, "F9FF    42"},
    {"last cell",             "FA00 УСТ.АД",            "4 2 ЗП", 0xFA00, 0x42, "FA01 4242", 0, "FA00    42"},
    {"mirror cell of A",      "83EB УСТ.АД",            "4 4 ЗП", 0x83EB, 0x44, "83EC 4444", 0, "83EB    44"},
    {"cell between mirrors",  "83EA УСТ.АД",            "5 A ЗП", 0x83EA, 0x5A, "83EB 5A5A", 0, "83EA    5A"},
    {"after a reset",         "0800 УСТ.АД 1 1 ЗП ЗП СБРОС 0900 УСТ.АД", "2 2 ЗП",
                                                                  0x0900, 0x22, "0901 2222", 0, "0900    22"},
};
// clang-format on

TEST(WriteByte, StoresTheByteListsItAndAdvancesTheLatch) {
    for (const WriteCase& row : kWriteCases) {
        SCOPED_TRACE(row.name);
        Board b;
        b.Press(row.before);
        const board::MachineState before = b.m;
        const board::InMemoryPanel panelBefore = b.panel;
        const std::string label1 = std::string(b.panel.Caption(Label::Label1));

        EXPECT_TRUE(boardtest::IsDone(b.Press(row.keys)));

        EXPECT_EQ(b.Cell(row.address), row.byte);
        EXPECT_EQ(b.Display(), row.display);
        EXPECT_EQ(b.Row(row.row), row.line);
        EXPECT_EQ(b.panel.RowCount(), std::max(panelBefore.RowCount(), row.row + 1));

        // The whole record: one cell, marked as keyed, RowIndex, AddressText
        // and the latch.
        board::MachineState expected = before;
        expected.Memory.Write(row.address, boardtest::I16(row.byte));
        expected.Memory.SetKeyed(row.address, true);
        expected.RowIndex = boardtest::I16(row.row);
        expected.AddressText = row.address;
        const int next = row.address + 1;
        expected.A3 = boardtest::I16(next >> 12);
        expected.A2 = boardtest::I16((next >> 8) & 0xF);
        expected.A1 = boardtest::I16((next >> 4) & 0xF);
        expected.A0 = boardtest::I16(next & 0xF);
        EXPECT_TRUE(b.m == expected) << boardtest::Differences(expected, b.m);
        EXPECT_EQ(b.Registers(), "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0");
    }
}

TEST(WriteByte, ListingKeepsEveryLineInOrder) {
    Board b;
    b.KeyIn("080E: 3E 05 06 03; 0100: FF");
    const char* lines[] = {"080E    3E", "080F    05", "0810    06", "0811    03", "0100    FF"};
    ASSERT_EQ(b.panel.RowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(b.Row(r), lines[r]) << "row " << r;
    }
    EXPECT_EQ(b.m.RowIndex, 4);
    EXPECT_EQ(b.m.AddressText, 0x0100);
}

// After a taken jump, call or return the latch and the address field differ:
// "ЗП" writes at the latch, and its advance rewrites Label5 and only the
// digits that carry, from the latch; the other digits keep what the step
// showed.
struct AfterTransferCase {
    const char* name;
    const char* program;
    const char* run;     // keys that take the transfer
    const char* shown;   // address field after the transfer
    int written;         // cell that "ЗП" writes
    const char* display; // after "5 5 ЗП"
};

// clang-format off
const AfterTransferCase kAfterTransfer[] = {
    {"jump, no carry",         "0800: C3 00 09",    "0800 УСТ.АД ПУСК", "0900", 0x0803, "0904"},
    {"jump, carry into A1",    "080C: C3 00 09",    "080C УСТ.АД ПУСК", "0900", 0x080F, "0910"},
    {"jump, carry into A2",    "08FC: C3 34 12",    "08FC УСТ.АД ПУСК", "1234", 0x08FF, "1900"},
    {"call",                   "0800: CD 00 09",    "0800 УСТ.АД ПУСК", "0900", 0x0803, "0904"},
    {"return: A0 from the save, A3..A1 from the advance",
                               "0800: CD 00 09; 0900: C9", "0800 УСТ.АД ПУСК ПУСК", "0803", 0x0903, "0804"},
};
// clang-format on

TEST(WriteByte, WritesAtTheLatchNotAtTheDisplayedAddress) {
    for (const AfterTransferCase& row : kAfterTransfer) {
        SCOPED_TRACE(row.name);
        Board b;
        b.KeyIn(row.program);
        b.Press(row.run);
        ASSERT_EQ(b.Display().substr(0, 4), row.shown);
        const int rowsWritten = b.m.RowIndex + 1;

        EXPECT_TRUE(boardtest::IsDone(b.Press("5 5 ЗП")));
        EXPECT_EQ(b.Cell(row.written), 0x55);
        EXPECT_EQ(b.m.LatchedAddress(), row.written + 1);
        EXPECT_EQ(b.Display(), std::string(row.display) + " 5555");
        EXPECT_EQ(b.Row(rowsWritten), boardtest::Hex4(row.written) + "    55");
        EXPECT_EQ(b.m.AddressText, row.written);
    }
}

// The advance shared by "ЗП" and the step, including the wrap past 0FFFFh
// that neither can reach through the keys.
struct AdvanceCase {
    int latch;
    const char* shown; // address field before
    int amount;
    int latchAfter;
    const char* shownAfter;
};

// clang-format off
const AdvanceCase kAdvances[] = {
    {0x0800, "0800", 1, 0x0801, "0801"},
    {0x0800, "0800", 0, 0x0800, "0800"},
    {0x080E, "080E", 3, 0x0811, "0811"},
    {0x0FFF, "0FFF", 2, 0x1001, "1001"},
    {0xFFFF, "FFFF", 1, 0x0000, "0000"},
    {0xFFFE, "FFFE", 3, 0x0001, "0001"},
    {0xFFFF, "FFFF", 0, 0xFFFF, "FFFF"},
    // the address field shows a jump target: only Label5 and carried digits follow the latch
    {0x0803, "0900", 0, 0x0803, "0903"},
    {0x080F, "0900", 1, 0x0810, "0910"},
    {0x0FFF, "1234", 1, 0x1000, "1000"},
    {0x0FFE, "1234", 1, 0x0FFF, "123F"},
};
// clang-format on

TEST(AdvanceAddress, CarriesDigitByDigitAndWrapsPastFFFF) {
    for (const AdvanceCase& row : kAdvances) {
        SCOPED_TRACE(boardtest::Hex4(row.latch) + " + " + std::to_string(row.amount) + ", shown " +
                     row.shown);
        Board b;
        b.Press(std::string(row.shown) + " УСТ.АД");
        b.m.A3 = boardtest::I16(row.latch >> 12);
        b.m.A2 = boardtest::I16((row.latch >> 8) & 0xF);
        b.m.A1 = boardtest::I16((row.latch >> 4) & 0xF);
        b.m.A0 = boardtest::I16(row.latch & 0xF);
        board::AdvanceAddress(b.m, b.panel, row.amount);
        EXPECT_EQ(boardtest::Hex4(b.m.LatchedAddress()), boardtest::Hex4(row.latchAfter));
        EXPECT_EQ(b.Display().substr(0, 4), row.shownAfter);
    }
}

} // namespace
