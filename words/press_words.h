// What the board says about a press, in whole Russian sentences: why a
// refused press was refused, and the hint after a step over an opcode the
// board does not execute. The window shows and speaks them; the task check
// quotes them when a press of "ПУСК" ends a case. Each sentence is made from
// the fields of the outcome (machine/outcome.h) and the core's own bounds.
//
//   refusal           sentence begins                       then names
//   BadDigit          "Клавиша «G» не вводит цифру…"        the key's text
//                     "«ПУСК» не выполнено: в поле адреса…" the field, its text
//   NoMemoryCell      "«ЗП» не выполнено: по адресу…"       address, memory range
//   ListingFull       "«ЗП» не выполнено: в листинге уже…"  the row count
//   NotExecutable     "«ПУСК» не выполнено: по адресу…"     address, step range
//   RegisterOverflow  "«ПУСК» не выполнено: ADD A (87h)…"   instruction, register,
//                                                            value, register range
//   hint              "Подсказка: код 00h по адресу…"       opcode, address, advance
#pragma once

#include "machine/outcome.h"

#include <string>

namespace board::words {

// The sentence of a refused press; empty for a press that was done.
std::string RefusalSentence(const Outcome& outcome);

// The hint of a step over an opcode the board does not execute; empty for
// any other outcome.
std::string HintSentence(const Outcome& outcome);

// An instruction by its name and code, "ADD A (87h)", or "код 00h" for an
// opcode the board has no name for.
std::string InstructionName(int16_t opcode);

} // namespace board::words
