#include "cpu/opcode_length.h"

#include <array>

namespace board::Module9 {

namespace {

// Bytes per opcode; 0 where the board has no instruction.
// clang-format off
constexpr std::array<int16_t, 256> kLength = {
//  x0 x1 x2 x3 x4 x5 x6 x7 x8 x9 xA xB xC xD xE xF
    0, 3, 0, 1, 1, 1, 2, 0, 0, 0, 0, 1, 1, 1, 2, 0,  // 0x  LXI B, INX B, INR/DCR/MVI B C, DCX B
    0, 3, 0, 1, 1, 1, 2, 0, 0, 0, 0, 1, 1, 1, 2, 0,  // 1x  the same for D and E
    0, 3, 0, 1, 1, 1, 2, 0, 0, 0, 0, 1, 1, 1, 2, 0,  // 2x  the same for H and L
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 0,  // 3x  INR A, DCR A, MVI A
    1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1,  // 4x  MOV B,r  MOV C,r
    1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1,  // 5x  MOV D,r  MOV E,r
    1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1,  // 6x  MOV H,r  MOV L,r
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1,  // 7x  MOV A,r
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,  // 8x  ADD r, ADD M
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,  // 9x  SUB r, SUB M
    1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1,  // Ax  ANA r  XRA r
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,  // Bx  ORA r, ORA M
    0, 0, 3, 3, 0, 0, 2, 0, 1, 1, 3, 0, 3, 3, 0, 0,  // Cx  JNZ JMP ADI RZ RET JZ CZ CALL
    0, 0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0,  // Dx  OUT SUI IN
    0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0,  // Ex  ANI XRI
    0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // Fx  ORI
};
// clang-format on

} // namespace

int16_t OpcodeLength(int16_t opcode) {
    if (opcode < 0 || opcode > 255) return 0;
    return kLength[static_cast<std::size_t>(opcode)];
}

} // namespace board::Module9
