// The teacher's commands, run by the command line before anything of Qt
// exists (command_line.h). Plain C++ over the core's tasks (tasks/) and the
// phrasebook's words (words/), no Qt:
//
//   pramiton580 --check TASK FILE... [--json | --csv | --junit]
//   pramiton580 --student-copy TASK [-o OUT]
//   pramiton580 --fill TASK SOLUTION [-o OUT]
//
// --check reads each FILE whole (files/disk_file.h: a folder, a pipe or a
// device refused before anything is read from it), checks it against every
// case of TASK (tasks/class_check.h) and writes one line a file and a
// summary, or the whole class as JSON, CSV or JUnit XML
// (words/class_report.h):
//
//   ivanov.hex: баллы 3 из 3; пройдено 3 из 3. Задача решена.
//   petrov.hex: баллы 2 из 3; пройдено 2 из 3. Случай «Через один»: светодиоды 10100000, а нужно
//   10101010. sidorov.p580: файл не прочитан: Строка 4, позиция 6: ... Решили: 1 из 3; не
//   прочитано: 1.
//
// A task with a blank ("?") checks nobody: it is refused, naming the line,
// until --fill fills it. The status is the class's (tasks/class_check.h).
//
// --student-copy writes the task without its hidden cases (StudentCopy in
// tasks/task_file.h) to standard output, or to OUT in place of any file
// there: the copy is written whole beside it first and put in its place at
// once (files/disk_file.h: a symbolic link stays a link, the file it names is
// replaced), so a failed write leaves the old file as it was. OUT may not be
// the task itself. Status 0, or 2 when the task cannot be read or the copy
// cannot be written.
//
// --fill runs every case on the teacher's SOLUTION (a file of the same kinds
// as a student's) and writes the task with its blanks filled
// (tasks/task_fill.h) to standard output, or to OUT as --student-copy
// writes: OUT may be the task itself. Status 0, or 2 when the task or the
// solution cannot be read, the solution does not meet the task, or the text
// cannot be written.
//
// Every command ends with status 2 and a line on standard error when its
// output cannot be written: a full disk, a closed pipe.
#pragma once

#include "tasks/class_check.h"

#include <ostream>
#include <string>
#include <vector>

namespace board::ui {

// Each writes its output on `out` and what went wrong on `err`, and returns
// the program's exit status.
int RunCheckCommand(const std::string& taskFile, const std::vector<std::string>& files,
                    tasks::Format format, std::ostream& out, std::ostream& err);
int RunStudentCopyCommand(const std::string& taskFile, const std::string& output, std::ostream& out,
                          std::ostream& err);
int RunFillCommand(const std::string& taskFile, const std::string& solutionFile,
                   const std::string& output, std::ostream& out, std::ostream& err);

} // namespace board::ui
