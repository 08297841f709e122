// The program's command line, read before anything of Qt exists, so that
// --help and --version need no display and Qt never sees an argument:
//
//   pramiton580                 the board, as it starts
//   pramiton580 FILE            the board, with FILE opened once the window shows
//   pramiton580 -- FILE         the same, for a FILE whose name begins with "-"
//   pramiton580 -h, --help      how to use it, on standard output; status 0
//   pramiton580 -V, --version   its name and version, on standard output; status 0
//   pramiton580 --check TASK FILE... [--json | --csv | --junit]
//                               the teacher's check of the students' files
//                               against a task, without a window
//   pramiton580 --student-copy TASK [-o OUT]
//                               the task without its hidden cases, on
//                               standard output or into OUT
//   pramiton580 --fill TASK SOLUTION [-o OUT]
//                               the task with its blanks filled by a run of
//                               the teacher's solution
//   pramiton580 --assemble SRC [-o OUT.hex] [--listing OUT.lst]
//   pramiton580 --disassemble FILE [-o OUT.asm]
//                               a source as Intel HEX, a program as a source
//                               (ui/app/source_commands.h)
//
// --json, --csv and --junit (one of them) belong to --check, -o to
// --student-copy, --fill, --assemble and --disassemble, --listing to
// --assemble; they may stand before or after their files, and -o and
// --listing take the next argument as their file, whatever it is.
// Anything else is refused with one line on standard error and status 2: an
// option it does not know, Qt's own options among them (-platform, -style,
// -reverse ...: they never reach Qt), a second file, an empty name.
// Arguments are read left to right and the first one that decides ends the
// reading: "--help -x" prints the help, "-x --help" is refused.
//
// Plain C++ without Qt; the exit statuses are the program's:
//
//   0   the window was closed, or the help or version was printed
//   1   no display could be opened
//   2   bad arguments
//
// and --check, --student-copy and --fill end with their own
// (task_commands.h).
#pragma once

#include "tasks/class_check.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace board::ui {

inline constexpr int kNoDisplayStatus = 1;
inline constexpr int kBadArgumentsStatus = 2;

struct CommandLine {
    enum class Action {
        Run,
        Help,
        Version,
        Check,
        StudentCopy,
        Fill,
        Assemble,
        Disassemble,
        Refuse
    };

    Action action = Action::Run;
    std::string file;               // Run: the file to open at start; empty for none
    std::string refusal;            // Refuse: the line for standard error, without its newline
    std::string task;               // Check, StudentCopy, Fill: the task file
    std::vector<std::string> files; // Check: the students' files; Fill: the solution
    tasks::Format format = tasks::Format::Lines; // Check: how the results are written
    // StudentCopy, Fill, Assemble, Disassemble: -o OUT; empty for standard output
    std::string output;
    std::string input;   // Assemble, Disassemble: the file read
    std::string listing; // Assemble: --listing OUT; empty for none
};

// Reads the arguments that follow the program's name.
CommandLine ReadCommandLine(std::span<const std::string_view> arguments);

// What --help prints: the synopsis, the files, the options, the statuses,
// the environment and where the guide is. Ends in a newline.
std::string UsageText();

// What --version prints: the name and version, the copyright and licence.
// Ends in a newline.
std::string VersionText();

} // namespace board::ui
