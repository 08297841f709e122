// The teacher's check of a class, as the command line runs it without a
// window:
//
//   pramiton580 --check TASK FILE... [--json | --csv | --junit]
//   pramiton580 --student-copy TASK [-o OUT]
//   pramiton580 --fill TASK SOLUTION [-o OUT]
//
// Each FILE is a student's board: a program (Intel HEX, .hex or .ihx) keyed
// into a fresh board as a student keys it, or a whole board (.p580): the
// kinds the file-kinds table marks as a solution. Another ending is told by
// the first line: a board file's magic, or else a program. Every case runs,
// hidden ones too. One line a file, in the order given, and a summary:
//
//   ivanov.hex: баллы 3 из 3; пройдено 3 из 3. Задача решена.
//   petrov.hex: баллы 2 из 3; пройдено 2 из 3. Случай «Через один»: светодиоды 10100000, а нужно
//   10101010. sidorov.p580: файл не прочитан: Строка 4, позиция 6: ... Решили: 1 из 3; не
//   прочитано: 1.
//
// With --json, --csv or --junit the same results in that format instead
// (words/class_report.h). A task with a blank ("?") checks nobody: it is
// refused, naming the line, until --fill fills it.
//
//   status  when
//   0       every file passed every case and kept every rule
//   1       a case failed or a rule was broken in some file
//   2       the task or a file could not be read (the file and the reason
//           are named); the files that could be read are still checked
//
// --student-copy writes the task without its hidden cases (StudentCopy in
// task_file.h) to standard output, or to OUT in place of any file there: the
// copy is written whole beside it first and put in its place at once
// (files/disk_file.h: a symbolic link stays a link, the file it names is
// replaced), so a failed write leaves the old file as it was. OUT may not be
// the task itself. Status 0, or 2 when the task cannot be read or the copy
// cannot be written.
//
// --fill runs every case on the teacher's SOLUTION (a file of the same kinds
// as a student's) and writes the task with its blanks filled (task_fill.h)
// to standard output, or to OUT as --student-copy writes: OUT may be the
// task itself. Status 0, or 2 when the task or the solution cannot be read,
// the solution does not meet the task, or the text cannot be written.
//
// Every command ends with status 2 and a line on standard error when its
// output cannot be written: a full disk, a closed pipe.
#pragma once

#include "files/file_error.h"
#include "machine/board.h"
#include "tasks/task.h"
#include "tasks/task_check.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace board::tasks {

inline constexpr int kAllPassed = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kNotRead = 2;

// The text of a regular file on disk (files/disk_file.h: through symbolic
// links, no longer than the readers take), or why it cannot be read, in the
// disk's words (words/disk_words.h): a folder, a pipe or a device is refused
// before anything is read from it.
files::OrError<std::string> ReadWholeFile(const std::string& path);

// A student's board from a file's name and text: a program keyed into a
// fresh board, or a board file.
files::OrError<std::unique_ptr<Board>> StudentBoard(std::string_view name, std::string_view text);

struct FileCheck {
    std::string file;
    std::optional<TaskCheck> check; // nothing when the file could not be read
    std::string error;              // why not
};

// How --check writes the results of a class.
enum class Format : uint8_t { Lines, Json, Csv, Junit };

// Checks one file's text against the task, every case.
FileCheck CheckFile(const Task& task, std::string_view name, std::string_view text);

// The status of a class: see the table above.
int StatusOf(const std::vector<FileCheck>& files);

// The commands: output on `out`, a task that cannot be read or a copy not
// written on `err`; each returns the program's exit status.
int RunCheckCommand(const std::string& taskFile, const std::vector<std::string>& files,
                    Format format, std::ostream& out, std::ostream& err);
int RunStudentCopyCommand(const std::string& taskFile, const std::string& output, std::ostream& out,
                          std::ostream& err);
int RunFillCommand(const std::string& taskFile, const std::string& solutionFile,
                   const std::string& output, std::ostream& out, std::ostream& err);

} // namespace board::tasks
