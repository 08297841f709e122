// The board's instruction names: one name for exactly the opcodes of the
// length table, the handler that the executing groups really have, and the
// written form of an instruction with its operands.
#include "opcode_groups.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using board::Disassemble;
using board::Handler;
using board::InstructionOf;

TEST(InstructionSet, NamedExactlyWhereTheLengthTableHasALength) {
    for (int value = -300; value <= 300; ++value) {
        const auto op = static_cast<int16_t>(value);
        EXPECT_EQ(InstructionOf(op).mnemonic.empty(), board::Module9::OpcodeLength(op) == 0)
            << "opcode " << value;
    }
}

TEST(InstructionSet, HandlerIsTheGroupThatExecutesTheOpcode) {
    for (int op = 0; op <= 255; ++op) {
        Handler expected = Handler::None;
        if (boardtest::IsDataOpcode(op)) expected = Handler::Data;
        if (boardtest::IsPortOpcode(op)) expected = Handler::Port;
        if (boardtest::IsControlOpcode(op)) expected = Handler::Control;
        EXPECT_EQ(InstructionOf(static_cast<int16_t>(op)).handler, expected) << "opcode " << op;
    }
}

// MOV names come from the encoding: 01 ddd sss, registers B C D E H L M A.
TEST(InstructionSet, MoveNamesFollowTheEncoding) {
    constexpr const char* kRegisters = "BCDEHLMA";
    for (int op = 0x40; op <= 0x7F; ++op) {
        const int dst = (op >> 3) & 7;
        const int src = op & 7;
        if (dst == boardtest::kRegM || src == boardtest::kRegM) continue;
        const std::string expected = std::string("MOV ") + kRegisters[dst] + ',' + kRegisters[src];
        EXPECT_EQ(InstructionOf(static_cast<int16_t>(op)).mnemonic, expected) << "opcode " << op;
    }
}

struct Written {
    int opcode, second, third;
    const char* text;
};

// clang-format off
const Written kWritten[] = {
    {0x3E, 0x89, 0x00, "MVI A,89h"},
    {0x06, 0x05, 0xFF, "MVI B,05h"},
    {0x2E, 0xC3, 0x00, "MVI L,0C3h"},
    {0x21, 0x02, 0x01, "LXI H,0102h"},
    {0x01, 0xFE, 0xF9, "LXI B,0F9FEh"},
    {0xC3, 0x04, 0x08, "JMP 0804h"},
    {0xCD, 0x00, 0x09, "CALL 0900h"},
    {0xC2, 0x02, 0xA8, "JNZ 0A802h"},
    {0xD3, 0xF9, 0x00, "OUT 0F9h"},
    {0xDB, 0xFA, 0x00, "IN 0FAh"},
    {0xC6, 0x8A, 0x00, "ADI 8Ah"},
    {0xEE, 0xFF, 0x00, "XRI 0FFh"},
    {0x78, 0x11, 0x22, "MOV A,B"},
    {0xC9, 0x00, 0x00, "RET"},
    {0x86, 0x00, 0x00, "ADD M"},
    {0x00, 0x3E, 0x01, ""},
    {0x76, 0x00, 0x00, ""},
    {0x3E, 300,  0x00, "MVI A,012Ch"}, // a mirror cell can hold more than a byte
    {0x13E, 0x00, 0x00, ""},
};
// clang-format on

TEST(InstructionSet, WrittenWithItsOperands) {
    for (const Written& w : kWritten) {
        EXPECT_EQ(Disassemble(static_cast<int16_t>(w.opcode), static_cast<int16_t>(w.second),
                              static_cast<int16_t>(w.third)),
                  w.text)
            << "opcode " << w.opcode;
    }
}

} // namespace
