// Instructions named by a task's require and forbid lines, matched against
// the opcodes a run executes. A name is written as the program names
// instructions, its words separated by spaces or commas:
//
//   name       matches
//   OUT        OUT
//   MVI        MVI A, MVI B, ... MVI L
//   MVI B      MVI B
//   MOV A      MOV A,B, MOV A,C, ... MOV A,A
//   MOV A,B    MOV A,B (also written "MOV A, B" or "mov a,b")
//
// A name matches an instruction whose own words begin with the name's words.
// Only instructions the board executes count: ADD M, SUB M and ORA M have a
// name but the board executes none of them.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board::tasks {

// The opcodes 00h to FFh, as a set.
using OpcodeSet = std::bitset<256>;

// The words of a name, upper case: "mov a, b" gives MOV A B.
std::vector<std::string> NameWords(std::string_view name);

// The name in the program's own spelling: "MOV A,B", "MVI B", "OUT".
std::string SpelledName(const std::vector<std::string>& words);

// Whether the word begins the name of an instruction the board executes:
// "MVI", "OUT", "JNZ"; not "A" or "M".
bool IsMnemonic(std::string_view word);

// The opcodes the board executes whose names begin with these words; empty
// when the words name no such instruction.
OpcodeSet OpcodesNamed(const std::vector<std::string>& words);

// The names of the opcodes in the set, in opcode order: "MVI A, MVI B".
std::string NamesOf(const OpcodeSet& opcodes);

} // namespace board::tasks
