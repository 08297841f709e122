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

#include "files/assembler.h"
#include "files/file_error.h"

#include <string>
#include <string_view>

namespace board::words::source {

// One fault or warning, place included.
std::string Say(const board::source::SourceError& error);

// The refusal of a whole source (files/assembler.h: RefusalOf) as the other
// readers' refusals are said: the first fault's sentence, place first,
// followed by the next few; with "Всего ошибок: N." when there are more.
std::string SayRefusal(const files::FileError& refusal);

// The command line's lines, each for standard error, `file` as given:
//   "pramiton580: prog.asm: Строка 3, позиция 5: ..."   a fault
//   "pramiton580: prog.asm: предупреждение: ..."         a warning
std::string Fault(std::string_view file, std::string_view sentence);
std::string Warning(std::string_view file, std::string_view sentence);
std::string MoreFaults(std::string_view file, int count);
std::string NotRead(std::string_view file, std::string_view reason);
// A file not replaced (the old one stays), or replaced but its folder not
// confirmed: the file's name, then the disk's reason.
inline constexpr std::string_view kNotWritten =
    "pramiton580: {1}: не записан: {2}; прежний файл, если он был, не изменён.";
inline constexpr std::string_view kWrittenNotSynced =
    "pramiton580: {1}: записан, но система не подтвердила запись папки: {2}.";
std::string NothingToDisassemble();
// --assemble or --disassemble without its one file, or with more.
std::string CommandNeedsOneFile(std::string_view option, std::size_t given);

// The help's lines about the two commands, and the .asm line of its files.
extern const std::string_view kUsageSourceFile;
extern const std::string_view kUsageSourceCommands;
extern const std::string_view kUsageSourceSynopsis;

} // namespace board::words::source
