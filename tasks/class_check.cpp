/*
 * Turns a student's file into a board, checks the task on it and sums up a class as one status.
 * StudentBoard either takes a whole board from the reader or keys a program's presses into a new
 * one. CheckFile hands that board to CheckTask, or keeps the error, and StatusOf works from those
 * results alone.
 */
#include "tasks/class_check.h"

#include "files/board_file.h"
#include "files/file_kinds.h"
#include "files/intel_hex.h"
#include "files/text_lines.h"
#include "keypad/key_press.h"
#include "monitor/start_up_reset.h"
#include "tasks/task_file.h"
#include "tasks/task_problem.h"

#include <algorithm>

namespace board::tasks {

namespace {

using files::FileError;

// A program that a fresh board refused to key in: the refusal, as data.
FileError NotKeyed(const Outcome& outcome) {
    // A last number of -1 means that the refusal names no display digit.
    return TaskError(0, 0, TaskProblem::ProgramNotKeyed, outcome.text, {},
                     {static_cast<long long>(outcome.refusal), static_cast<long long>(outcome.key),
                      outcome.address, outcome.opcode, static_cast<long long>(outcome.reg),
                      outcome.value, static_cast<long long>(outcome.notice), outcome.length,
                      outcome.digit ? static_cast<long long>(*outcome.digit) : -1});
}

} // namespace

files::OrError<std::unique_ptr<Board>> StudentBoard(std::string_view name, std::string_view text) {
    // The kind the name says, where it is one a student's work comes as;
    // else the kind the text's first line says, where it is one; else a
    // program keyed into a fresh board.
    const std::optional<files::FileKind> named = files::KindOfName(name);
    files::FileKind kind = files::FileKind::Program;
    if (named && files::FactsOf(*named).solution)
        kind = *named;
    else if (const files::FileKind byText = files::KindOf({}, text);
             files::FactsOf(byText).solution)
        kind = byText;
    files::OrError<files::Opened> opened = files::FactsOf(kind).read(text);
    if (const FileError* error = std::get_if<FileError>(&opened)) return *error;
    files::Opened& held = std::get<files::Opened>(opened);
    // A whole board is handed over as read, with no start-up and no presses.
    if (auto* whole = std::get_if<std::unique_ptr<Board>>(&held)) return std::move(*whole);

    std::vector<Press> presses;
    if (const auto* program = std::get_if<files::Program>(&held))
        presses = files::PressesFor(*program);
    else
        presses = std::get<std::vector<Press>>(held);
    auto board = std::make_unique<Board>();
    // Must run before the first press: it sets the latch to 0000 and RowIndex to -1.
    StartUp(board->machine, board->panel);
    for (const Press& press : presses) {
        const Outcome outcome = PressKey(*board, press);
        // The first refused press ends the keying and the half-keyed board is dropped. A step with
        // only the NotExecuted notice counts as done.
        if (!outcome.Done()) return NotKeyed(outcome);
    }
    return board;
}

FileCheck CheckFile(const Task& task, std::string_view name, std::string_view text) {
    FileCheck result;
    result.file = name;
    files::OrError<std::unique_ptr<Board>> board = StudentBoard(name, text);
    if (const FileError* error = std::get_if<FileError>(&board)) {
        result.error = *error;
        // With check left empty, StatusOf counts the file as not read.
        return result;
    }
    result.check = CheckTask(task, *std::get<std::unique_ptr<Board>>(board), Cases::All);
    return result;
}

int StatusOf(const std::vector<FileCheck>& files) {
    int status = kAllPassed;
    for (const FileCheck& f : files) {
        // An unread file outranks a failed one in any order: failed, then unread, gives 2. An
        // empty list gives 0.
        if (!f.check) return kNotRead;
        if (!f.check->Solved()) status = kSomeFailed;
    }
    return status;
}

} // namespace board::tasks
