// The teacher's check of a class, as data: which board a student's file
// stands for, the check of each file on copies of it, and the status of the
// class. The command line runs it without a window (ui/app/task_commands.h)
// and writes the results in the phrasebook's words (words/class_report.h):
//
//   pramiton580 --check TASK FILE... [--json | --csv | --junit]
//
// Each FILE is a student's board: a program (Intel HEX, .hex or .ihx; a
// source, .asm) keyed into a fresh board as a student keys it, or a whole
// board (.p580): the kinds the file-kinds table marks as a solution. Another
// ending is told by the first line: a board file's magic, or else a program.
// Every case runs, hidden ones too.
//
//   status  when
//   0       every file passed every case and kept every rule
//   1       a case failed or a rule was broken in some file
//   2       the task or a file could not be read (the file and the reason
//           are named); the files that could be read are still checked
#pragma once

#include "files/file_error.h"
#include "machine/board.h"
#include "tasks/task.h"
#include "tasks/task_check.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board::tasks {

inline constexpr int kAllPassed = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kNotRead = 2;

// A student's board from a file's name and text: a program keyed into a
// fresh board, or a board file.
files::OrError<std::unique_ptr<Board>> StudentBoard(std::string_view name, std::string_view text);

struct FileCheck {
    std::string file;
    std::optional<TaskCheck> check; // nothing when the file could not be read
    files::FileError error;         // why not
};

// How --check writes the results of a class.
enum class Format : uint8_t { Lines, Json, Csv, Junit };

// Checks one file's text against the task, every case; the check's words
// are the phrasebook's (words/check_words.h: CheckedFile).
FileCheck CheckFile(const Task& task, std::string_view name, std::string_view text);

// The status of a class: see the table above.
int StatusOf(const std::vector<FileCheck>& files);

} // namespace board::tasks
