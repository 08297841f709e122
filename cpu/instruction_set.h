// The board's instruction set by name: for every opcode of the length table
// its 8080 mnemonic and the handler that executes it, and the written form of
// one instruction with its operands ("MVI A,89h", "JMP 0804h", "OUT 0F9h").
//
//   handler   opcodes                                          executes
//   Data      MVI LXI MOV INR DCR INX DCX ADD SUB ANA XRA ORA  registers only
//             ADI SUI ANI XRI ORI
//   Port      D3 OUT, DB IN                                    control word,
//                                                              LEDs, switches
//   Control   C2 JNZ, C3 JMP, C8 RZ, C9 RET, CA JZ, CC CZ,     the address
//             CD CALL                                          field
//   None      86 ADD M, 96 SUB M, B6 ORA M                     nothing: the
//                                                              step only
//                                                              advances by 1
//
// Opcodes outside the length table (NOP, HLT, every other M form, ...) have no
// name and no handler: a step over one shows "0" under "N" and stays put.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

enum class Handler : uint8_t { None, Data, Port, Control };

struct Instruction {
    std::string_view mnemonic; // "MVI A", "MOV B,C", "JMP"; empty when the board has none
    Handler handler = Handler::None;
};

// The name and handler of an opcode; {"", None} outside the length table,
// including every value outside 0 to 255.
Instruction InstructionOf(int16_t opcode);

// True when the step executes the opcode: some handler acts on it.
inline bool Executes(int16_t opcode) {
    return InstructionOf(opcode).handler != Handler::None;
}

// An operand as the 8080 assembler writes it: hexadecimal with a trailing h
// and a leading 0 when it would start with a letter ("89h", "0F9h", "05h";
// 16-bit targets with four digits, "0804h", "0F9FEh").
std::string ByteOperand(int value);
std::string WordOperand(int value);

// One instruction as the student would write it, from its opcode and the two
// bytes that follow it: "MVI A,89h", "LXI H,0102h", "JMP 0804h", "OUT 0F9h",
// "MOV A,B". Empty for an opcode the board has no name for.
std::string Disassemble(int16_t opcode, int16_t second, int16_t third);

} // namespace board
