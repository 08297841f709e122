// The assembler's commands, as the command line runs them without a window:
//
//   pramiton580 --assemble SRC [-o OUT.hex] [--listing OUT.lst]
//   pramiton580 --disassemble FILE [-o OUT.asm]
//
// --assemble writes the source's program as Intel HEX, as the window saves
// one, to standard output or into OUT, and with --listing the assembler's
// listing (files/assembler.h: ListingOf) into its own file. --disassemble
// writes a program (Intel HEX) or a board file's keyed cells as a source.
// A file is replaced whole or not at all (files/disk_file.h), so a failure
// leaves an existing OUT as it was; nothing is written when the input has a
// fault. Each fault is one line on standard error, with its line and column.
//
//   status  when
//   0       written (warnings, such as ADD M doing nothing, on standard error)
//   2       the input could not be read or has a fault, or an output could not
//           be written (standard output too: a full disk, a closed pipe)
//
// Plain C++ without Qt.
#pragma once

#include <ostream>
#include <string>

namespace board::ui {

inline constexpr int kSourceWritten = 0;
inline constexpr int kSourceFailed = 2;

int RunAssembleCommand(const std::string& input, const std::string& output,
                       const std::string& listing, std::ostream& out, std::ostream& err);
int RunDisassembleCommand(const std::string& input, const std::string& output, std::ostream& out,
                          std::ostream& err);

} // namespace board::ui
