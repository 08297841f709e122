// Instructions in words, for the tooltips that decode them with the board's
// own tables (the instruction set and the length table of the core):
//
//   "ПУСК"          the instruction at the address field, or why none runs
//   listing rows    which instruction a byte begins ("MVI A,89h"), or whose
//                   operand it is; each run of consecutive addresses is
//                   decoded from its first row
//   memory rows     an instruction whose operands lie past the last cell
#pragma once

#include "machine/machine_state.h"

#include <string>
#include <vector>

namespace board::words {

// One instruction from its opcode and the two bytes that follow it, as the
// window names it: "MVI A,89h", "ADD M — плата его не выполняет", "код 00h —
// плата его не выполняет".
std::string InstructionWords(int16_t opcode, int16_t second, int16_t third);

// An instruction that begins in the last cells, its operands past the end
// of memory: "MVI A — операнды за концом памяти".
std::string OperandsPastMemory(int16_t opcode);

// What "ПУСК" would execute at `address`, read from memory as the step
// fetches it: "По адресу 0800h: MVI A,89h", or why nothing would run there.
std::string StepWords(int address, const MachineState& machine);

// What each row of the listing holds, row by row: the instruction a byte
// begins, or the instruction whose operand it is. A row that is not a
// listing line ("0800    3E", monitor/memory_write.h) says nothing.
std::vector<std::string> ListingWords(const std::vector<std::string>& rows);

} // namespace board::words
