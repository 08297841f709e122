// The presses the board refuses as a whole: a write without a memory cell or
// past the last listing row, a step outside the executable range or beyond
// the register range, and a display digit that is not one hex character. A
// refused press leaves the whole record and the whole panel as they were and
// tells the student why in one line.
#include "board_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using board::Key;
using board::Label;
using board::Outcome;
using board::Register;
using boardtest::Board;

// Shared by the two tables below. The refused key is not part of a row: each test presses its own
// key, "ЗП" or "ПУСК", once the row's keys have brought the board to the edge.
struct PressCase {
    const char* name;
    const char* program; // keyed in first
    // A group such as "0800" stands for four digit presses. An empty string means that keying in
    // the program has already left the board in the state wanted.
    const char* keys;    // pressed next, all done
};

// clang-format off
const PressCase kWritesWithoutACell[] = {
    {"latch 0000h after start-up",         "",              "3 E"},
    {"latch 0000h after СБРОС",            "0800: 11",      "СБРОС 2 2"},
    {"0000h set",                          "",              "0000 УСТ.АД 4 2"},
    {"first address past the cells",       "",              "FA01 УСТ.АД 5 5"},
    {"highest address",                    "",              "FFFF УСТ.АД"},
    {"FB00h",                              "",              "FB00 УСТ.АД 0 1"},
    {"after writing the last cell",        "FA00: 55",      ""},
    {"latch left past the cells by a step", "F9FE: 21 01 02", "F9FE УСТ.АД ПУСК"},
    {"latch 0000h left by a return with nothing saved", "0001: C9", "0001 УСТ.АД ПУСК"},
};
// clang-format on

TEST(Limits, WriteWithoutAMemoryCellIsRefused) {
    for (const PressCase& row : kWritesWithoutACell) {
        SCOPED_TRACE(row.name);
        Board b;
        b.KeyIn(row.program);
        b.Press(row.keys);
        // A refusal during the setup would leave the board in some other state, and the test could
        // then pass for the wrong reason.
        ASSERT_EQ(b.refusedPresses, 0);
        const int latched = b.m.LatchedAddress();
        // Guards the table itself: the cells run from 0001h to FA00h, so a row must leave the
        // latch at 0000h or above FA00h. Writing FA00h moves the latch to FA01h, and so does a
        // step at F9FEh that fetches three bytes, F9FEh, F9FFh and FA00h.
        ASSERT_TRUE(latched == 0 || latched > 0xFA00) << latched;
        EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ЗП", Outcome::NoMemoryCellAt(latched)));
        // Still refused on the next press: nothing moved on.
        EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ЗП", Outcome::NoMemoryCellAt(latched)));
    }
}

// Fills the listing while memory still has free cells: 32768 writes from 0001h end at 8000h, far
// below FA00h. The refusal can therefore come from the listing alone.
TEST(Limits, WriteAfterTheLastListingRowIsRefused) {
    Board b;
    // Starts at 0001h because 0000h has no cell. The digits 7 7 are keyed once and stay on the
    // display, so each further "ЗП" writes 77h to the next cell.
    b.Press("0001 УСТ.АД 7 7");
    for (int i = 0; i < 32768; ++i) {
        ASSERT_TRUE(boardtest::IsDone(b.Press("ЗП"))) << "write " << i;
    }
    // Rows are numbered from 0, so the last index is one less than the row count.
    ASSERT_EQ(b.m.RowIndex, 32767);
    ASSERT_EQ(b.panel.RowCount(), 32768);
    EXPECT_EQ(b.Row(32767), "8000    77");
    EXPECT_EQ(b.Display(), "8001 7777");
    EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ЗП", Outcome::ListingIsFull()));
    // A digit is still accepted with the listing full, but it frees no row, so the next "ЗП" is
    // refused as before.
    EXPECT_TRUE(boardtest::IsDone(b.Press("1")));
    EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ЗП", Outcome::ListingIsFull()));
    // "СБРОС" starts the listing again.
    EXPECT_TRUE(boardtest::IsDone(b.Press("СБРОС 0 9 0 0 УСТ.АД 4 2 ЗП")));
    EXPECT_EQ(b.Row(0), "0900    42");
    // "СБРОС" moves writing back to row 0 without shortening the listing: the new write replaces
    // row 0 and the count stays at 32768.
    EXPECT_EQ(b.panel.RowCount(), 32768);
    EXPECT_EQ(b.panel.BadRequests(), 0);
}

// clang-format off
const PressCase kStepsOutsideTheCells[] = {
    {"0000h after start-up",               "",              ""},
    {"0000h set",                          "0001: 3C",      "0000 УСТ.АД"},
    {"F9FFh set",                          "F9FF: 3C",      "F9FF УСТ.АД"},
    {"F9FFh reached by a step",            "F9FE: 3C",      "F9FE УСТ.АД ПУСК"},
    {"FA00h, the last cell",               "FA00: 3C",      "FA00 УСТ.АД"},
    {"FA01h after three bytes at F9FEh",   "F9FE: 21 01 02", "F9FE УСТ.АД ПУСК"},
    {"FFFFh",                              "",              "FFFF УСТ.АД"},
    {"a jump to FA00h, latch elsewhere",   "0800: C3 00 FA", "0800 УСТ.АД ПУСК"},
    {"a jump to 0000h",                    "0800: C3 00 00", "0800 УСТ.АД ПУСК"},
    {"a return with nothing saved",        "0800: 3E 05 C9", "0800 УСТ.АД ПУСК ПУСК"},
    {"a return after СБРОС cleared the save", "0800: CD 00 09; 0900: C9",
                                           "0800 УСТ.АД ПУСК СБРОС 0900 УСТ.АД ПУСК"},
};
// clang-format on

TEST(Limits, StepOutsideTheExecutableRangeIsRefused) {
    for (const PressCase& row : kStepsOutsideTheCells) {
        SCOPED_TRACE(row.name);
        Board b;
        b.KeyIn(row.program);
        b.Press(row.keys);
        ASSERT_EQ(b.refusedPresses, 0);
        // A step starts from the displayed address and not from the latch. After the jump C3 00 FA
        // at 0800h the display holds FA00h while the latch stands just past the three fetched
        // bytes, at 0803h.
        const int shown = b.DisplayedAddress();
        // Steps may start from 0001h to F9FEh. The upper end is two below the last cell, so that a
        // three-byte instruction there still ends at FA00h. The limit does not depend on the
        // instruction: the one-byte 3C at F9FFh is refused too.
        ASSERT_TRUE(shown == 0 || shown > 0xF9FE) << shown;
        EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ПУСК", Outcome::NotExecutableAt(shown)));
        EXPECT_TRUE(boardtest::RefusedAsWhole(b, "ПУСК", Outcome::NotExecutableAt(shown)));
    }
}

// One instruction with register values that push a result out of -32768 to 32767. A pair carries
// at the byte: INX H with L at 255 passes 1 on to H, and 32767 + 1 gives 32768, while L at 32767
// overflows by itself.
struct OverflowCase {
    const char* name;
    const char* instruction; // bytes at 0900h
    int a, b, c, d, e, h, l;
    // It need not be the instruction's own operand. DCR E at -32768 also puts its result, -32769,
    // into A, and A comes first in the order, so A is named.
    Register named; // the register the refusal names: the first out of range, A to L
    // Kept as int because the refused result does not fit a 16-bit register, as with 30000 + 30000
    // = 60000.
    int value;      // the value it would have taken
};

// clang-format off
const OverflowCase kOverflows[] = {
    //  name                            bytes    A       B       C       D       E       H       L       named        value
    {"ADD B",                            "80",    30000,  30000,  0,      0,      0,      0,      0,      Register::A, 60000},
    {"ADD L, negative",                  "85",    -20000, 0,      0,      0,      0,      0,      -20000, Register::A, -40000},
    {"ADI",                              "C6 01", 32767,  0,      0,      0,      0,      0,      0,      Register::A, 32768},
    {"SUB B",                            "90",    -32768, 1,      0,      0,      0,      0,      0,      Register::A, -32769},
    {"SUB C of -32768",                  "91",    0,      0,      -32768, 0,      0,      0,      0,      Register::A, 32768},
    {"SUI",                              "D6 01", -32768, 0,      0,      0,      0,      0,      0,      Register::A, -32769},
    {"ADD A",                            "87",    16384,  0,      0,      0,      0,      0,      0,      Register::A, 32768},
    {"ADD A, negative",                  "87",    -16385, 0,      0,      0,      0,      0,      0,      Register::A, -32770},
    {"INR C",                            "0C",    0,      0,      32767,  0,      0,      0,      0,      Register::C, 32768},
    {"INR A",                            "3C",    32767,  0,      0,      0,      0,      0,      0,      Register::A, 32768},
    {"DCR E, which also writes A",       "1D",    7,      0,      0,      0,      -32768, 0,      0,      Register::A, -32769},
    {"DCR A",                            "3D",    -32768, 0,      0,      0,      0,      0,      0,      Register::A, -32769},
    {"INX H, low register",              "23",    0,      0,      0,      0,      0,      0,      32767,  Register::L, 32768},
    {"INX H, high register on the carry", "23",   0,      0,      0,      0,      0,      32767,  255,    Register::H, 32768},
    {"DCX B, low register",              "0B",    0,      0,      -32768, 0,      0,      0,      0,      Register::C, -32769},
    {"DCX B, high register on the borrow", "0B",  0,      -32768, 0,      0,      0,      0,      0,      Register::B, -32769},
};
// clang-format on

// The overflowing instruction is reached by a jump, so the latch (0803h)
// differs from the displayed address (0900h) and the last fetch, the LEDs
// and the register panel hold values of their own: none of them may move.
TEST(Limits, StepThatWouldLeaveTheRegisterRangeIsRefused) {
    for (const OverflowCase& row : kOverflows) {
        SCOPED_TRACE(row.name);
        Board b;
        b.KeyIn(std::string("0700: 3E 89 D3 FB 3E A5 D3 F9 C3 00 08; 0800: C3 00 09; 0900: ") +
                row.instruction);
        // Six steps reach 0900h: four instructions and a jump from 0700h, then the jump at 0800h.
        // The asserts below pin that starting point, with A5h, the byte of the second load, lit on
        // the LEDs as 10100101.
        b.Press("0700 УСТ.АД ПУСК*6");
        ASSERT_EQ(b.refusedPresses, 0);
        ASSERT_EQ(b.Display(), "0900 0700");
        ASSERT_EQ(b.Leds(), "10100101");
        // The registers are set after the six steps, since the loads on the way would overwrite A.
        b.m.RegA = boardtest::I16(row.a);
        b.m.RegB = boardtest::I16(row.b);
        b.m.RegC = boardtest::I16(row.c);
        b.m.RegD = boardtest::I16(row.d);
        b.m.RegE = boardtest::I16(row.e);
        b.m.RegH = boardtest::I16(row.h);
        b.m.RegL = boardtest::I16(row.l);
        // Base-16 stoi stops at the space, so "C6 01" yields the opcode C6h and leaves out the
        // operand.
        const auto opcode = static_cast<int16_t>(std::stoi(row.instruction, nullptr, 16));
        EXPECT_TRUE(boardtest::RefusedAsWhole(
            b, "ПУСК", Outcome::Overflow(0x0900, opcode, row.named, row.value)));
        // The jump at 0800h fetched three bytes, which left the latch at 0803h, and the refused
        // step must not move it.
        EXPECT_EQ(b.m.LatchedAddress(), 0x0803);
    }
}

TEST(Limits, FourteenDoublingsFitAndTheFifteenthIsRefused) {
    Board b;
    b.KeyIn("0800: 3E 01 87 87 87 87 87 87 87 87 87 87 87 87 87 87 87 87");
    // One step loads 1 into A and the other fourteen double it: 2 to the 14th is 16384, or 4000h.
    // The doublings sit at 0802h to 080Fh, so the next step is the one at 0810h, where 16384 +
    // 16384 = 32768 is out of range.
    b.Press("0800 УСТ.АД ПУСК*15");
    ASSERT_EQ(b.refusedPresses, 0);
    EXPECT_EQ(b.m.RegA, 16384);
    EXPECT_EQ(b.Registers(), "A=4000 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0");
    EXPECT_EQ(b.Display().substr(0, 4), "0810");
    EXPECT_TRUE(
        boardtest::RefusedAsWhole(b, "ПУСК", Outcome::Overflow(0x0810, 0x87, Register::A, 32768)));
    // Past the doublings the program runs on.
    EXPECT_TRUE(boardtest::IsDone(b.Press("0812 УСТ.АД ПУСК")));
}

// Each entry breaks the rule of one character from 0-9 or A-F: none, lower case, two characters, a
// letter past F, a space.
const char* const kBadCaptions[] = {"", "a", "10", "G", " "};

TEST(Limits, StepWithAnAddressDigitThatIsNotOneHexCharacterIsRefused) {
    // These four labels hold the address digits that a step reads from the display.
    for (Label bad : {Label::Label5, Label::Label6, Label::Label7, Label::Label8}) {
        for (const char* caption : kBadCaptions) {
            // The enumerators count from 0, so 1 is added to print the number in the label's name.
            SCOPED_TRACE(std::string("Label") + std::to_string(static_cast<int>(bad) + 1) +
                         " = \"" + caption + "\"");
            Board b;
            b.KeyIn("0800: 3C");
            b.Press("0800 УСТ.АД");
            // The caption is put straight on the panel, after the address is set. The program at
            // 0800h could otherwise run, so the refusal can come from this digit alone.
            b.panel.SetCaption(bad, caption);
            EXPECT_TRUE(boardtest::RefusedAsWhole(
                b, "ПУСК", Outcome::BadDisplayDigit(Key::Step, bad, caption)));
        }
    }
}

TEST(Limits, WriteWithADataDigitThatIsNotOneHexCharacterIsRefused) {
    for (Label bad : {Label::Label1, Label::Label2}) {
        for (const char* caption : kBadCaptions) {
            SCOPED_TRACE(std::string("Label") + std::to_string(static_cast<int>(bad) + 1) +
                         " = \"" + caption + "\"");
            Board b;
            // The latch stands at 0800h, which has a cell, and the listing is empty, so neither of
            // the other reasons to refuse a write applies.
            b.Press("0800 УСТ.АД 3 E");
            b.panel.SetCaption(bad, caption);
            EXPECT_TRUE(boardtest::RefusedAsWhole(
                b, "ЗП", Outcome::BadDisplayDigit(Key::WriteByte, bad, caption)));
        }
    }
}

// "ЗП" reads only Label1 and Label2 of the display (Label3 and Label4 are
// overwritten first) and never the address field.
TEST(Limits, WriteReadsNeitherTheLeftDataDigitsNorTheAddressField) {
    for (Label foreign : {Label::Label3, Label::Label4, Label::Label7, Label::Label8}) {
        SCOPED_TRACE(std::string("foreign caption in Label") +
                     std::to_string(static_cast<int>(foreign) + 1));
        Board b;
        b.Press("0800 УСТ.АД 3 E");
        b.panel.SetCaption(foreign, "x");
        EXPECT_TRUE(boardtest::IsDone(b.Press("ЗП")));
        // The byte comes from the digits 3 and E in Label2 and Label1, untouched by the foreign
        // caption.
        EXPECT_EQ(b.Cell(0x0800), 0x3E);
        EXPECT_EQ(b.Row(0), "0800    3E");
        EXPECT_EQ(b.m.LatchedAddress(), 0x0801);
        // Label5 is the lowest address digit, and the 1 is the end of the new address, 0801h.
        EXPECT_EQ(b.panel.Caption(Label::Label5), "1");
    }
}

// One board serves the whole list, so the order matters: "3 E ЗП" needs the address set by the
// entry before it, and the later "ПУСК" runs the byte that it wrote at 0800h.
TEST(Limits, EveryDoneOutcomeHasNoMessage) {
    Board b;
    for (const char* keys :
         {"0", "F", "УСТ.АД", "0800 УСТ.АД", "3 E ЗП", "0800 УСТ.АД ПУСК", "СБРОС", "X3=1"}) {
        SCOPED_TRACE(keys);
        EXPECT_TRUE(boardtest::IsDone(b.Press(keys)));
    }
}

} // namespace
