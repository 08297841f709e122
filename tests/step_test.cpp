// "ПУСК": one instruction at the displayed address, the registers written
// back to their mirror cells and value labels, the length under "N", and the
// address advanced by the length.
#include "board_driver.h"
#include "opcode_groups.h"

#include "cpu/opcode_length.h"
#include "cpu/step.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using board::Label;
using boardtest::Board;
using boardtest::Hex;

// A program, the keys pressed on a new board, and the state expected after the last press.
struct StepCase {
    const char* name;
    // An empty string keys nothing in, which leaves the cells unwritten; they then read as opcode
    // 0.
    const char* program;
    const char* keys;
    // Chosen to carry between hex digits: 080Eh + 3 is 0811h, 08FFh + 1 is 0900h, 0FFFh + 2 is
    // 1001h.
    const char* address;        // address field after the last press
    const char* registers;      // value labels after it
    // Three bytes are fetched whatever the length: INR A at 0800h followed by 11 22 gives {3C, 11,
    // 22} and still advances by 1. That is why F9FEh is the last address that executes: its third
    // byte comes from FA00h.
    std::array<int, 3> fetched; // Opcode, SecondByte, ThirdByte of the last press
};

// clang-format off
const StepCase kStepCases[] = {
    {"two-byte instruction",       "0800: 3E 05",       "0800 УСТ.АД ПУСК",
     "0802", "A=5 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", {0x3E, 0x05, 0x00}},
    {"bytes after a one-byte instruction are fetched too", "0800: 3C 11 22", "0800 УСТ.АД ПУСК",
     "0801", "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x3C, 0x11, 0x22}},
    {"three-byte instruction carries into A1", "080E: 21 34 12 3C", "080E УСТ.АД ПУСК",
     "0811", "A=0 B=0 C=0 D=0 E=0 H=12 L=34 N=3 CW=0", {0x21, 0x34, 0x12}},
    {"the next press runs at the carried address", "080E: 21 34 12 3C", "080E УСТ.АД ПУСК ПУСК",
     "0812", "A=1 B=0 C=0 D=0 E=0 H=12 L=34 N=1 CW=0", {0x3C, 0x00, 0x00}},
    {"one-byte instruction carries into A2", "08FF: 3C",  "08FF УСТ.АД ПУСК",
     "0900", "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x3C, 0x00, 0x00}},
    {"two-byte instruction carries into A3", "0FFF: 06 07", "0FFF УСТ.АД ПУСК",
     "1001", "A=0 B=7 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", {0x06, 0x07, 0x00}},
    {"three-byte instruction carries through A3", "EFFE: 11 01 02", "EFFE УСТ.АД ПУСК",
     "F001", "A=0 B=0 C=0 D=2 E=1 H=0 L=0 N=3 CW=0", {0x11, 0x01, 0x02}},
    {"last executable address",    "F9FE: 3C 00 5A",    "F9FE УСТ.АД ПУСК",
     "F9FF", "A=1 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x3C, 0x00, 0x5A}},
    {"three bytes up to the last cell", "F9FE: 21 01 02", "F9FE УСТ.АД ПУСК",
     "FA01", "A=0 B=0 C=0 D=0 E=0 H=2 L=1 N=3 CW=0", {0x21, 0x01, 0x02}},
    {"first executable address",   "0001: 06 09",       "0001 УСТ.АД ПУСК",
     "0003", "A=0 B=9 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", {0x06, 0x09, 0x00}},
    {"unknown opcode stays put",   "0800: 3E 07 00",    "0800 УСТ.АД ПУСК*4",
     "0802", "A=7 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0", {0x00, 0x00, 0x00}},
    {"never-written cell is opcode 0", "",              "0800 УСТ.АД ПУСК",
     "0800", "A=0 B=0 C=0 D=0 E=0 H=0 L=0 N=0 CW=0", {0x00, 0x00, 0x00}},
    {"ADD M, SUB M, ORA M pass by", "0800: 3E 07 86 96 B6", "0800 УСТ.АД ПУСК*4",
     "0805", "A=7 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0xB6, 0x00, 0x00}},
    {"keys after the address do not move it", "0800: 3E 05", "0800 УСТ.АД 1 2 3 4 ПУСК",
     "0802", "A=5 B=0 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", {0x3E, 0x05, 0x00}},
    {"each register on its own label", "0800: 3E 0A 06 0B 0E 0C 16 0D 1E 0E 26 0F 2E 10",
     "0800 УСТ.АД ПУСК*7",
     "080E", "A=A B=B C=C D=D E=E H=F L=10 N=2 CW=0", {0x2E, 0x10, 0x00}},
    {"255 shows FF, 256 shows 100", "0800: 3E FF 3C",   "0800 УСТ.АД ПУСК*2",
     "0803", "A=100 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x3C, 0x00, 0x00}},
    {"-1 shows FFFF in B and A",   "0800: 06 00 05",    "0800 УСТ.АД ПУСК*2",
     "0803", "A=FFFF B=FFFF C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x05, 0x00, 0x00}},
    {"-32768 shows 8000",          "0800: D6 80 87 87 87 87 87 87 87 87", "0800 УСТ.АД ПУСК*9",
     "080A", "A=8000 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x87, 0x00, 0x00}},
    {"a wide positive value",      "0800: 3E 91 87 87 87 87 87", "0800 УСТ.АД ПУСК*6",
     "0807", "A=1220 B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x87, 0x00, 0x00}},
    {"a byte keyed into A's mirror cell is not loaded into A", "0800: 3E 05 06 01",
     "0800 УСТ.АД ПУСК 83EB УСТ.АД 4 4 ЗП 0802 УСТ.АД ПУСК",
     "0804", "A=5 B=1 C=0 D=0 E=0 H=0 L=0 N=2 CW=0", {0x06, 0x01, 0x00}},
    {"an instruction read from A's mirror cell", "0800: 3E 3C C3 EB 83", "0800 УСТ.АД ПУСК*3",
     "83EC", "A=3D B=0 C=0 D=0 E=0 H=0 L=0 N=1 CW=0", {0x3C, 0x00, 0x00}},
};
// clang-format on

TEST(Step, ExecutesAtTheDisplayedAddressAndAdvancesByTheLength) {
    for (const StepCase& row : kStepCases) {
        SCOPED_TRACE(row.name);
        Board b;
        b.KeyIn(row.program);
        // A press on an opcode without a handler also counts as done, so the rows that stay put at
        // opcode 0 pass here too.
        EXPECT_TRUE(boardtest::IsDone(b.Press(row.keys)));
        EXPECT_EQ(b.refusedPresses, 0);
        // The first four characters are the address field; the right half holds keyed digits and
        // is not looked at here.
        EXPECT_EQ(b.Display().substr(0, 4), row.address);
        EXPECT_EQ(b.Registers(), row.registers);
        // The outer parentheses are needed: the preprocessor does not treat braces as grouping and
        // would split the macro's arguments at the commas.
        EXPECT_EQ((std::array<int, 3>{b.m.Opcode, b.m.SecondByte, b.m.ThirdByte}), row.fetched);
        // No transfer: the latch follows the address field.
        EXPECT_EQ(boardtest::Hex4(b.m.LatchedAddress()), row.address);
        // Opcode 0 has length 0, which is why its rows show N=0 and the address does not move
        // however often the key is pressed.
        EXPECT_EQ(b.m.InstrLength, board::Module9::OpcodeLength(b.m.Opcode));
    }
}

// Register writes go one way, from the registers to cells 83E4h..83EBh, and pass over 83EAh. The
// test fills these cells with other bytes twice and steps after each fill.
TEST(Step, WritesEveryRegisterBackToItsMirrorCellButNeverCell83EA) {
    Board b;
    b.KeyIn("83E4: 11 22 33 44 55 66 77 88; 0800: 06 01 0E 02 16 03 1E 04 26 05 2E 06 3E 07 00");
    // Until the first step the mirror cells are ordinary memory and hold what was keyed in.
    EXPECT_EQ(b.Cell(0x83EB), 0x88);
    // The first step overwrites the program in the mirror cells, except 83EAh.
    b.Press("0800 УСТ.АД ПУСК");
    // In cell order L, H, E, D, C, B, 83EAh, A. MVI B,01h puts 1 at index 5, the other registers
    // are still 0, and the keyed 77h stays at index 6.
    const std::array<int, 8> afterFirst = {0, 0, 0, 0, 0, 1, 0x77, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b.Cell(0x83E4 + i), afterFirst[static_cast<std::size_t>(i)]) << i;
    }
    b.Press("ПУСК*6");
    // Six more steps load C=2, D=3, E=4, H=5, L=6 and A=7, each into its own place in the same
    // order.
    const std::array<int, 8> afterAll = {6, 5, 4, 3, 2, 1, 0x77, 7};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b.Cell(0x83E4 + i), afterAll[static_cast<std::size_t>(i)]) << i;
    }
    // An opcode without a handler still writes every register back.
    b.Press("83E4 УСТ.АД 9 9 ЗП ЗП ЗП ЗП ЗП ЗП ЗП ЗП");
    // Opcode 0 lies at 080Eh, just after the seven two-byte instructions.
    b.Press("080E УСТ.АД ПУСК");
    EXPECT_EQ(b.Display().substr(0, 4), "080E");
    for (int i = 0; i < 8; ++i) {
        // Index 6 is 83EAh, the one cell that keeps its 99h.
        EXPECT_EQ(b.Cell(0x83E4 + i), i == 6 ? 0x99 : afterAll[static_cast<std::size_t>(i)]) << i;
    }
    // The 99h bytes did not reach the registers: the step wrote over the cells without reading
    // them.
    EXPECT_EQ(b.Registers(), "A=7 B=1 C=2 D=3 E=4 H=5 L=6 N=0 CW=0");
}

// The frame of a step around every opcode: the fetched fields, the length
// under "N", every register on its label and in its mirror cell, the address
// moved on by the length unless a transfer was taken, and the notice that an
// opcode no handler executes did nothing.
TEST(Step, FrameAroundEveryOpcode) {
    // Runs each of the 256 byte values on a new board, so nothing an opcode does can affect the
    // next one.
    for (int op = 0; op <= 255; ++op) {
        SCOPED_TRACE(std::string("opcode ") + Hex(op) + "h");
        Board b;
        b.m.RegA = 0; // zero: JZ, CZ, RZ taken; JNZ falls through
        // Each register gets its own value, so two registers swapped on a label or in a cell would
        // be noticed.
        b.m.RegB = 0x21;
        b.m.RegC = 0x43;
        b.m.RegD = 0x65;
        b.m.RegE = 0x87;
        b.m.RegH = 0xA9;
        b.m.RegL = 0xCB;
        // Digits of the return address 0700h, kept apart from the jump target 0900h so that a
        // return cannot be mistaken for a jump.
        b.m.SavedA3 = 0;
        b.m.SavedA2 = 7;
        b.m.SavedA1 = 0;
        b.m.SavedA0 = 0;
        // Written straight to memory with no keys pressed. The bytes after the opcode, 00 09, are
        // low byte first and make the target 0900h; for shorter instructions they are an operand
        // or are just fetched.
        b.m.Memory.Write(0x1234, boardtest::I16(op));
        b.m.Memory.Write(0x1235, 0x00);
        b.m.Memory.Write(0x1236, 0x09);
        b.ShowAddress(0x1234);
        // Calls the step itself rather than pressing ПУСК, so the outcome can be compared whole.
        const board::Outcome outcome = board::Step(b.m, b.panel);
        ASSERT_TRUE(boardtest::IsDone(outcome));
        const int length = board::Module9::OpcodeLength(boardtest::I16(op));
        // The three groups together are the opcodes that have a handler; for the rest the outcome
        // must name the address, the opcode and its length.
        const bool executed = boardtest::IsDataOpcode(op) || boardtest::IsPortOpcode(op) ||
                              boardtest::IsControlOpcode(op);
        EXPECT_EQ(outcome, executed ? board::Outcome::Ok(board::Key::Step)
                                    : board::Outcome::NotExecutedAt(0x1234, boardtest::I16(op),
                                                                    boardtest::I16(length)))
            << boardtest::Describe(outcome);
        EXPECT_EQ(b.m.Opcode, op);
        EXPECT_EQ(b.m.SecondByte, 0x00);
        EXPECT_EQ(b.m.ThirdByte, 0x09);
        EXPECT_EQ(b.m.InstrLength, length);
        EXPECT_EQ(b.panel.Caption(Label::Label23), Hex(length));
        for (int n : boardtest::kRegisterNumbers) {
            // Compared with the register as it is after the step, not with the starting value,
            // because data opcodes may have changed it.
            EXPECT_EQ(b.panel.Caption(boardtest::RegisterLabel(n)), Hex(boardtest::Reg(b.m, n)))
                << "register " << n;
            EXPECT_EQ(b.Cell(boardtest::MirrorCell(n)), boardtest::Reg(b.m, n)) << "register " << n;
        }
        // 33770 is 83EAh, which no register writes; nothing was stored there, so it reads 0.
        EXPECT_EQ(b.Cell(33770), 0);
        // JMP, JZ, CALL and CZ. The conditional ones are taken because A is 0; their opposites
        // fall through and advance by their length.
        const bool jumpTaken = op == 0xC3 || op == 0xCA || op == 0xCD || op == 0xCC;
        const bool returnTaken = op == 0xC9 || op == 0xC8;
        // For an opcode of length 0 this is 1234h itself, so the address must stand still.
        const int shown = jumpTaken ? 0x0900 : returnTaken ? 0x0700 : 0x1234 + length;
        EXPECT_EQ(boardtest::Hex4(b.DisplayedAddress()), boardtest::Hex4(shown));
        // The latch does not follow a transfer. After a taken jump it is at 1237h while the panel
        // shows 0900; after a taken return it is at 1230h, with its last digit 0 and no length
        // added.
        const int latched = returnTaken ? 0x1230 : 0x1234 + length;
        EXPECT_EQ(boardtest::Hex4(b.m.LatchedAddress()), boardtest::Hex4(latched));
        // Port and control opcodes and those without a handler must leave the registers alone
        // here. The text is cut after "N=", at 36 characters, since the length that follows
        // differs between opcodes.
        if (!boardtest::IsDataOpcode(op)) {
            EXPECT_EQ(b.Registers().substr(0, 36), "A=0 B=21 C=43 D=65 E=87 H=A9 L=CB N=");
        }
    }
}

} // namespace
