// Data transfer and arithmetic-logic instructions: MVI, LXI, MOV, INR, DCR,
// INX, DCX and the accumulator group with a register or the second byte.
//
// The processor keeps no flags, and no result is reduced to 8 bits: registers
// are 16-bit signed and keep sums above 255 and differences below 0. DCR of
// B, C, D, E, H or L also writes its result into A. INX and DCX carry between
// the registers of a pair only at exactly 256 and -1.
#pragma once

#include "machine/machine_state.h"
#include "machine/outcome.h"

namespace board {

// Applies the fetched Opcode (with SecondByte and ThirdByte) to the registers.
// Opcodes of other groups change nothing. Refused, with every register
// unchanged, when a result would leave -32768 to 32767; the message names the
// register and the value it would have taken.
Outcome ExecuteDataInstruction(MachineState& m);

} // namespace board
