// Which opcodes each instruction group of the board executes, decoded from
// the 8080 encoding (register numbers B=0 C=1 D=2 E=3 H=4 L=5, M=6, A=7) so
// that the tests do not share a table with the board.
#pragma once

namespace boardtest {

inline constexpr int kRegM = 6;

// MVI, LXI, INR, DCR, INX, DCX, MOV and the accumulator group with a register
// or the second byte; never with the memory operand M.
inline bool IsDataOpcode(int op) {
    if (op < 0 || op > 255) return false;
    const int dst = (op >> 3) & 7;
    const int src = op & 7;
    const int pair = (op >> 4) & 3;
    if (op < 0x40) {
        switch (op & 7) {
        case 1: return (op & 8) == 0 && pair < 3; // LXI B, D, H
        case 3: return pair < 3;                  // INX / DCX B, D, H
        case 4:
        case 5:
        case 6: return dst != kRegM; // INR, DCR, MVI
        default: return false;
        }
    }
    if (op < 0x80) return dst != kRegM && src != kRegM; // MOV r1,r2
    if (op < 0xC0) {
        const int group = (op >> 3) & 7; // ADD, SUB, ANA, XRA, ORA
        return src != kRegM && (group == 0 || group == 2 || group == 4 || group == 5 || group == 6);
    }
    return op == 0xC6 || op == 0xD6 || op == 0xE6 || op == 0xEE || op == 0xF6;
}

inline bool IsPortOpcode(int op) {
    return op == 0xD3 || op == 0xDB;
}

inline bool IsControlOpcode(int op) {
    return op == 0xC3 || op == 0xCA || op == 0xC2 || op == 0xCD || op == 0xCC || op == 0xC9 ||
           op == 0xC8;
}

} // namespace boardtest
