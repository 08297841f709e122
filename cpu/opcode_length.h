// The instruction length table: how many bytes each opcode occupies, 1 to 3,
// and 0 for every opcode the board does not know (NOP, HLT, everything with
// the memory operand except ADD M, SUB M and ORA M, and any value outside 0 to
// 255, which a cell can hold after a register was written back into it).
#pragma once

#include <cstdint>

namespace board::Module9 {

int16_t OpcodeLength(int16_t opcode);

} // namespace board::Module9
