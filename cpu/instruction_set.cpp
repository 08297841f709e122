/*
 * Turns an opcode into its mnemonic and handler, and an opcode with its two following bytes into
 * assembler text. A list sorted by opcode is spread at compile time into a table of 256 slots, so
 * InstructionOf needs one range check and one index. Disassemble takes the name from that table,
 * asks Module9::OpcodeLength how many bytes the instruction has, and lets ByteOperand or
 * WordOperand write the operand. The list and the length table must therefore agree on which
 * opcodes exist.
 */
#include "cpu/instruction_set.h"

#include "cpu/opcode_length.h"
#include "machine/hex_text.h"

#include <array>

namespace board {

namespace {

using enum Handler;

// The mnemonic must have a space before its register, if it names one, because Disassemble picks
// the operand's separator by looking for that space.
struct Entry {
    uint8_t opcode;
    std::string_view mnemonic;
    Handler handler;
};

// Every opcode of the length table, in opcode order.
// clang-format off
constexpr Entry kInstructions[] = {
    {0x01, "LXI B",   Data},    {0x03, "INX B",   Data},    {0x04, "INR B",   Data},
    {0x05, "DCR B",   Data},    {0x06, "MVI B",   Data},    {0x0B, "DCX B",   Data},
    {0x0C, "INR C",   Data},    {0x0D, "DCR C",   Data},    {0x0E, "MVI C",   Data},
    {0x11, "LXI D",   Data},    {0x13, "INX D",   Data},    {0x14, "INR D",   Data},
    {0x15, "DCR D",   Data},    {0x16, "MVI D",   Data},    {0x1B, "DCX D",   Data},
    {0x1C, "INR E",   Data},    {0x1D, "DCR E",   Data},    {0x1E, "MVI E",   Data},
    {0x21, "LXI H",   Data},    {0x23, "INX H",   Data},    {0x24, "INR H",   Data},
    {0x25, "DCR H",   Data},    {0x26, "MVI H",   Data},    {0x2B, "DCX H",   Data},
    {0x2C, "INR L",   Data},    {0x2D, "DCR L",   Data},    {0x2E, "MVI L",   Data},
    {0x3C, "INR A",   Data},    {0x3D, "DCR A",   Data},    {0x3E, "MVI A",   Data},

    {0x40, "MOV B,B", Data},    {0x41, "MOV B,C", Data},    {0x42, "MOV B,D", Data},
    {0x43, "MOV B,E", Data},    {0x44, "MOV B,H", Data},    {0x45, "MOV B,L", Data},
    {0x47, "MOV B,A", Data},    {0x48, "MOV C,B", Data},    {0x49, "MOV C,C", Data},
    {0x4A, "MOV C,D", Data},    {0x4B, "MOV C,E", Data},    {0x4C, "MOV C,H", Data},
    {0x4D, "MOV C,L", Data},    {0x4F, "MOV C,A", Data},    {0x50, "MOV D,B", Data},
    {0x51, "MOV D,C", Data},    {0x52, "MOV D,D", Data},    {0x53, "MOV D,E", Data},
    {0x54, "MOV D,H", Data},    {0x55, "MOV D,L", Data},    {0x57, "MOV D,A", Data},
    {0x58, "MOV E,B", Data},    {0x59, "MOV E,C", Data},    {0x5A, "MOV E,D", Data},
    {0x5B, "MOV E,E", Data},    {0x5C, "MOV E,H", Data},    {0x5D, "MOV E,L", Data},
    {0x5F, "MOV E,A", Data},    {0x60, "MOV H,B", Data},    {0x61, "MOV H,C", Data},
    {0x62, "MOV H,D", Data},    {0x63, "MOV H,E", Data},    {0x64, "MOV H,H", Data},
    {0x65, "MOV H,L", Data},    {0x67, "MOV H,A", Data},    {0x68, "MOV L,B", Data},
    {0x69, "MOV L,C", Data},    {0x6A, "MOV L,D", Data},    {0x6B, "MOV L,E", Data},
    {0x6C, "MOV L,H", Data},    {0x6D, "MOV L,L", Data},    {0x6F, "MOV L,A", Data},
    {0x78, "MOV A,B", Data},    {0x79, "MOV A,C", Data},    {0x7A, "MOV A,D", Data},
    {0x7B, "MOV A,E", Data},    {0x7C, "MOV A,H", Data},    {0x7D, "MOV A,L", Data},
    {0x7F, "MOV A,A", Data},

    {0x80, "ADD B",   Data},    {0x81, "ADD C",   Data},    {0x82, "ADD D",   Data},
    {0x83, "ADD E",   Data},    {0x84, "ADD H",   Data},    {0x85, "ADD L",   Data},
    {0x86, "ADD M",   None},    {0x87, "ADD A",   Data},
    {0x90, "SUB B",   Data},    {0x91, "SUB C",   Data},    {0x92, "SUB D",   Data},
    {0x93, "SUB E",   Data},    {0x94, "SUB H",   Data},    {0x95, "SUB L",   Data},
    {0x96, "SUB M",   None},    {0x97, "SUB A",   Data},
    {0xA0, "ANA B",   Data},    {0xA1, "ANA C",   Data},    {0xA2, "ANA D",   Data},
    {0xA3, "ANA E",   Data},    {0xA4, "ANA H",   Data},    {0xA5, "ANA L",   Data},
    {0xA7, "ANA A",   Data},
    {0xA8, "XRA B",   Data},    {0xA9, "XRA C",   Data},    {0xAA, "XRA D",   Data},
    {0xAB, "XRA E",   Data},    {0xAC, "XRA H",   Data},    {0xAD, "XRA L",   Data},
    {0xAF, "XRA A",   Data},
    {0xB0, "ORA B",   Data},    {0xB1, "ORA C",   Data},    {0xB2, "ORA D",   Data},
    {0xB3, "ORA E",   Data},    {0xB4, "ORA H",   Data},    {0xB5, "ORA L",   Data},
    {0xB6, "ORA M",   None},    {0xB7, "ORA A",   Data},

    {0xC2, "JNZ",     Control}, {0xC3, "JMP",     Control}, {0xC6, "ADI",     Data},
    {0xC8, "RZ",      Control}, {0xC9, "RET",     Control}, {0xCA, "JZ",      Control},
    {0xCC, "CZ",      Control}, {0xCD, "CALL",    Control},
    {0xD3, "OUT",     Port},    {0xD6, "SUI",     Data},    {0xDB, "IN",      Port},
    {0xE6, "ANI",     Data},    {0xEE, "XRI",     Data},    {0xF6, "ORI",     Data},
};
// clang-format on

constexpr std::array<Instruction, 256> ByOpcode() {
    // Slots the list does not fill keep an empty mnemonic and Handler::None. Disassemble tests the
    // mnemonic and not the handler, so ADD M, which has a name but no handler, is still written
    // out.
    std::array<Instruction, 256> table{};
    for (const Entry& e : kInstructions)
        table[e.opcode] = {e.mnemonic, e.handler};
    return table;
}
constexpr std::array<Instruction, 256> kByOpcode = ByOpcode();

// The comparison is strict, so it also rejects duplicates: with two rows for one opcode, ByOpcode
// would silently keep the later one.
constexpr bool InOpcodeOrder() {
    for (std::size_t i = 1; i < std::size(kInstructions); ++i)
        if (kInstructions[i - 1].opcode >= kInstructions[i].opcode) return false;
    return true;
}
static_assert(InOpcodeOrder(), "one entry per opcode, in opcode order");
// A new opcode needs a row in the list, its length in kLength and a new count here. Without the
// length, Disassemble would give the name with no operand.
static_assert(std::size(kInstructions) == 131, "the length table holds 131 opcodes");

// Fills the digits from the right, four bits at a time, and drops bits that do not fit. For 0xF9
// and two digits the loop gives F9; F comes after 9 in ASCII, so a 0 goes in front and the result
// is 0F9h.
std::string Hex(unsigned value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = HexDigitText(static_cast<int>(value & 0xF))[0];
    if (text[0] > '9') text.insert(text.begin(), '0');
    return text + 'h';
}

} // namespace

Instruction InstructionOf(int16_t opcode) {
    // The opcode is signed and may come from a cell holding a negative value, which as a size_t
    // would index far beyond the table.
    if (opcode < 0 || opcode > 255) return {};
    return kByOpcode[static_cast<std::size_t>(opcode)];
}

// A value that is not a byte can only come from a register mirror cell; it
// is written as the 16-bit pattern it holds.
std::string ByteOperand(int value) {
    // The mask turns a negative value into its 16-bit pattern: -2 becomes FFFE, which is more than
    // a byte and is written 0FFFEh.
    const auto bits = static_cast<unsigned>(value) & 0xFFFFu;
    return Hex(bits, bits > 0xFF ? 4 : 2);
}

std::string WordOperand(int value) {
    return Hex(static_cast<unsigned>(value) & 0xFFFFu, 4);
}

std::string Disassemble(int16_t opcode, int16_t second, int16_t third) {
    const Instruction instruction = InstructionOf(opcode);
    if (instruction.mnemonic.empty()) return {};
    std::string text(instruction.mnemonic);
    // "MVI A" and "LXI B" take their operand after a comma, "ADI" and "JMP"
    // after a space.
    const char separator = text.find(' ') == std::string::npos ? ' ' : ',';
    switch (Module9::OpcodeLength(opcode)) {
    case 2: text += separator + ByteOperand(second); break;
    // The low byte comes first in memory: second 04h and third 08h give 8 * 256 + 4, or 0804h. The
    // masks keep a cell value wider than a byte from spilling into the other half.
    case 3: text += separator + WordOperand((third & 0xFF) * 256 + (second & 0xFF)); break;
    default: break;
    }
    return text;
}

} // namespace board
