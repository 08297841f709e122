// The instruction length table, checked against the board's instruction list
// written out mnemonic by mnemonic.
#include "opcode_groups.h"

#include "cpu/opcode_length.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

namespace {

using board::Module9::OpcodeLength;

// One row of the list, whose opcodes all share one length. The array behind an initializer_list is
// not owned by it; here it lives as long as the table because the rows are brace-initialised at
// namespace scope. A row built inside a function and returned would be left pointing at a dead
// array.
struct Mnemonics {
    const char* names;
    int length;
    std::initializer_list<int> opcodes;
};

// clang-format off
const Mnemonics kInstructionList[] = {
    {"LXI B, LXI D, LXI H",             3, {0x01, 0x11, 0x21}},
    {"JNZ, JMP, JZ, CZ, CALL",          3, {0xC2, 0xC3, 0xCA, 0xCC, 0xCD}},
    {"MVI A, B, C, D, E, H, L",         2, {0x3E, 0x06, 0x0E, 0x16, 0x1E, 0x26, 0x2E}},
    {"ADI, SUI, ANI, XRI, ORI",         2, {0xC6, 0xD6, 0xE6, 0xEE, 0xF6}},
    {"OUT, IN",                         2, {0xD3, 0xDB}},
    {"INX B, D, H",                     1, {0x03, 0x13, 0x23}},
    {"DCX B, D, H",                     1, {0x0B, 0x1B, 0x2B}},
    {"INR A, B, C, D, E, H, L",         1, {0x3C, 0x04, 0x0C, 0x14, 0x1C, 0x24, 0x2C}},
    {"DCR A, B, C, D, E, H, L",         1, {0x3D, 0x05, 0x0D, 0x15, 0x1D, 0x25, 0x2D}},
    {"MOV B,r",                         1, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x47}},
    {"MOV C,r",                         1, {0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4F}},
    {"MOV D,r",                         1, {0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x57}},
    {"MOV E,r",                         1, {0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5F}},
    {"MOV H,r",                         1, {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x67}},
    {"MOV L,r",                         1, {0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F}},
    {"MOV A,r",                         1, {0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7F}},
    {"ADD B..L, ADD M, ADD A",          1, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}},
    {"SUB B..L, SUB M, SUB A",          1, {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97}},
    {"ANA B..L, ANA A",                 1, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA7}},
    {"XRA B..L, XRA A",                 1, {0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAF}},
    {"ORA B..L, ORA M, ORA A",          1, {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7}},
    {"RZ, RET",                         1, {0xC8, 0xC9}},
};
// clang-format on

std::array<int, 256> ExpectedLengths() {
    // Starts at zero, so an opcode that stands in no row is expected to have length 0.
    std::array<int, 256> lengths{};
    for (const Mnemonics& m : kInstructionList) {
        for (int op : m.opcodes) {
            // An opcode listed twice keeps the length of the later row without complaint; the
            // count test below then comes out short.
            lengths[static_cast<std::size_t>(op)] = m.length;
        }
    }
    return lengths;
}

// Guards the list itself against slips in typing, before the other test relies on it. The lengths
// serve as indexes into four counters, so a row may not give a length above 3.
TEST(OpcodeLength, InstructionListHasTheBoardsCounts) {
    std::array<int, 4> count{};
    for (int length : ExpectedLengths()) {
        ++count[static_cast<std::size_t>(length)];
    }
    // Three-byte: 3 LXI and 5 jumps and calls. Two-byte: 7 MVI, 5 immediate and 2 port
    // instructions. One-byte: 6 INX/DCX, 14 INR/DCR, 49 MOV, 38 accumulator instructions and 2
    // returns, which makes 109. Together they are 131, and the remaining byte values have no
    // length.
    EXPECT_EQ(count[3], 8);
    EXPECT_EQ(count[2], 14);
    EXPECT_EQ(count[1], 109);
    EXPECT_EQ(count[0], 256 - 131);
}

TEST(OpcodeLength, EverySixteenBitValueHasItsListedLengthOrZero) {
    const std::array<int, 256> expected = ExpectedLengths();
    int wrong = 0;
    // The counter is an int because an int16_t could never exceed 32767, and the loop would not
    // end.
    for (int value = -32768; value <= 32767; ++value) {
        // The range test has to come before the index: a negative value cast to size_t would point
        // far outside the array.
        const int want = value >= 0 && value <= 255 ? expected[static_cast<std::size_t>(value)] : 0;
        const int got = OpcodeLength(static_cast<int16_t>(value));
        // The increment runs for each mismatch, since it stands after the comparison, but only the
        // first 20 are printed. The closing check still reports the full number.
        if (got != want && wrong++ < 20) {
            ADD_FAILURE() << "opcode " << value << " (0x" << std::hex << value << std::dec
                          << "): length " << got << ", expected " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The opcode is an int, not a byte, so that rows can hold values outside 0 to 255.
struct NamedLength {
    const char* name;
    int opcode;
    int length;
};

// clang-format off
const NamedLength kNamedLengths[] = {
    {"MVI A", 0x3E, 2}, {"LXI H", 0x21, 3}, {"CALL", 0xCD, 3}, {"RET", 0xC9, 1}, {"ORI", 0xF6, 2},
    {"ADD M", 0x86, 1}, {"SUB M", 0x96, 1}, {"ORA M", 0xB6, 1}, {"ANA M", 0xA6, 0}, {"XRA M", 0xAE, 0},
    {"NOP", 0x00, 0}, {"HLT", 0x76, 0}, {"MVI M", 0x36, 0}, {"MOV A,M", 0x7E, 0}, {"MOV M,A", 0x77, 0},
    {"INR M", 0x34, 0}, {"DCR M", 0x35, 0}, {"ACI", 0xCE, 0}, {"SBI", 0xDE, 0}, {"CPI", 0xFE, 0},
    {"STA", 0x32, 0}, {"RST 7", 0xFF, 0}, {"JC", 0xDA, 0}, {"RNZ", 0xC0, 0}, {"PCHL", 0xE9, 0},
    {"LXI SP", 0x31, 0}, {"INX SP", 0x33, 0}, {"256", 256, 0}, {"-1", -1, 0}, {"-256", -256, 0},
    {"32767", 32767, 0}, {"-32768", -32768, 0}, {"0x13E", 0x13E, 0},
};
// clang-format on

TEST(OpcodeLength, NotableEntriesAndGaps) {
    for (const NamedLength& row : kNamedLengths) {
        // Rows such as 0x13E show that the whole value counts: its low byte is 3E, MVI A with
        // length 2, yet 0 is expected.
        EXPECT_EQ(OpcodeLength(static_cast<int16_t>(row.opcode)), row.length) << row.name;
    }
}

// Each executing group handles only opcodes that have a length, so every
// executed instruction moves the address on.
TEST(OpcodeLength, EveryExecutedOpcodeHasALength) {
    int data = 0;
    int ports = 0;
    int control = 0;
    for (int op = 0; op <= 255; ++op) {
        const bool executed = boardtest::IsDataOpcode(op) || boardtest::IsPortOpcode(op) ||
                              boardtest::IsControlOpcode(op);
        data += boardtest::IsDataOpcode(op) ? 1 : 0;
        ports += boardtest::IsPortOpcode(op) ? 1 : 0;
        control += boardtest::IsControlOpcode(op) ? 1 : 0;
        if (executed) {
            // Checked in one direction only. ADD M, SUB M and ORA M have a length but belong to
            // none of the three groups, which is why the groups add up to 128 and the list to 131.
            EXPECT_NE(OpcodeLength(static_cast<int16_t>(op)), 0) << "opcode " << op;
        }
    }
    // 30 opcodes below 40h, 49 MOV, 35 accumulator instructions with a register and 5 with the
    // second byte.
    EXPECT_EQ(data, 119);
    EXPECT_EQ(ports, 2);
    EXPECT_EQ(control, 7);
}

} // namespace
