// What the assembler says: each fault or warning of a source as a whole
// Russian sentence, its place first ("Строка 3, позиция 5: «STA 0900h» — на
// плате нет команды STA: ..."), the statement quoted short, and a hint where
// the board has another way to do what the 8080 instruction did.
//
//   piece    the statement as written      quoted, cut to a short piece
//   names    the word, name or register    as the sentence names it
//   numbers  values, addresses, lines      hexadecimal addresses and bytes,
//                                          decimal counts and lines
#pragma once

#include "files/file_error.h"
#include "source/assembler.h"

#include <string>

namespace board::words::source {

// One fault or warning, place included.
std::string Say(const board::source::SourceError& error);

// The refusal of a whole source as the other readers refuse a text: the
// first fault's place, and its sentence followed by the next few; with
// "всего ошибок: N" when there are more.
files::FileError Refusal(const board::source::Assembled& assembled);

// The first few faults, each on a line of its own, for the command line.
inline constexpr int kFaultsShown = 3;

} // namespace board::words::source
