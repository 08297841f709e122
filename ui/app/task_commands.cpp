/*
 * Checks students' files against a task, makes the students' copy of a task, and fills a task's
 * blanks from a solution, all for the command line. Disk failures and faults in a file's text are
 * brought to one error type, FileError, so a command tests a single variant after each stage and
 * stops with kNotRead and a line on `err`. Results are built in memory and then go to standard
 * output or, for the copy and the filled task, into a named file. Only the check's status depends
 * on what the students' files hold.
 */
#include "ui/app/task_commands.h"

#include "ui/app/command_output.h"

#include "files/disk_file.h"
#include "files/text_lines.h"
#include "tasks/task_file.h"
#include "tasks/task_fill.h"
#include "words/check_words.h"
#include "words/class_report.h"
#include "words/disk_words.h"
#include "words/file_words.h"
#include "words/phrase.h"
#include "words/task_words.h"

#include <filesystem>
#include <system_error>

namespace board::ui {

namespace {

using files::FileError;
using tasks::kAllPassed;
using tasks::kNotRead;
using tasks::Task;
using words::Fill;
namespace says = words::task;

// The text of a regular file on disk, through symbolic links and no longer
// than the readers take, or why it cannot be read, in the disk's words.
files::OrError<std::string> ReadWholeFile(const std::string& path) {
    auto read = files::ReadWholeFile(path, files::kMaxFileBytes);
    // The disk's reason is wrapped as a FileError, so callers say it through words::file::Say just
    // as they say a fault in the text.
    if (const auto* failure = std::get_if<files::DiskFailure>(&read))
        return files::ErrorOfText(words::disk::ReadReason(*failure));
    return std::move(std::get<std::string>(read));
}

// The task of a file, or the line that says why it cannot be read; a task
// that checks must have no blank.
files::OrError<Task> ReadTask(const std::string& taskFile, std::ostream& err) {
    files::OrError<std::string> text = ReadWholeFile(taskFile);
    files::OrError<Task> task = FileError{};
    if (const FileError* error = std::get_if<FileError>(&text))
        task = *error;
    else
        task = tasks::ReadFilledTask(std::get<std::string>(text));
    // The reason is said here, yet the error is returned as well: the caller needs it to know it
    // must stop, and must not say it again.
    if (const FileError* error = std::get_if<FileError>(&task))
        err << Fill(says::kTaskNotRead, {taskFile, words::file::Say(*error)}) << '\n';
    return task;
}

} // namespace

int RunCheckCommand(const std::string& taskFile, const std::vector<std::string>& files,
                    tasks::Format format, std::ostream& out, std::ostream& err) {
    // The task is read before any student's file, so a task that cannot be used leaves `out`
    // empty.
    const files::OrError<Task> read = ReadTask(taskFile, err);
    if (std::holds_alternative<FileError>(read)) return kNotRead;
    const Task& task = std::get<Task>(read);
    CommandOutput output(out);
    std::vector<tasks::FileCheck> checks;
    for (const std::string& file : files) {
        const files::OrError<std::string> text = ReadWholeFile(file);
        // One unreadable file does not end the run. It gets an entry with no result and its error,
        // so the report still names it and the files after it are checked.
        if (const FileError* error = std::get_if<FileError>(&text))
            checks.push_back({file, std::nullopt, *error});
        else
            checks.push_back(words::task::CheckedFile(task, file, std::get<std::string>(text)));
        // Lines are put as the files are checked, with the summary after the loop; the other
        // formats are built once from the whole list.
        if (format == tasks::Format::Lines)
            output.Put(words::report::ResultLine(checks.back()) + '\n');
    }
    switch (format) {
    case tasks::Format::Lines: output.Put(words::report::SummaryLine(checks) + '\n'); break;
    case tasks::Format::Json: output.Put(words::report::ClassJson(taskFile, task, checks)); break;
    case tasks::Format::Csv: output.Put(words::report::ClassCsv(task, checks)); break;
    case tasks::Format::Junit: output.Put(words::report::ClassJunit(taskFile, task, checks)); break;
    }
    // A report that did not reach its reader outranks the verdicts: even when all files pass, the
    // status is then kNotRead.
    if (!output.Written(err)) return kNotRead;
    return tasks::StatusOf(checks);
}

int RunStudentCopyCommand(const std::string& taskFile, const std::string& output, std::ostream& out,
                          std::ostream& err) {
    const files::OrError<std::string> text = ReadWholeFile(taskFile);
    files::OrError<std::string> copy = FileError{};
    if (const FileError* error = std::get_if<FileError>(&text))
        copy = *error;
    else
        copy = tasks::StudentCopy(std::get<std::string>(text), words::task::HiddenCasesComment);
    if (const FileError* error = std::get_if<FileError>(&copy)) {
        err << Fill(says::kTaskNotRead, {taskFile, words::file::Say(*error)}) << '\n';
        return kNotRead;
    }
    // With no output named, the copy goes to standard output, and kAllPassed here means just that
    // it was written.
    if (output.empty()) {
        CommandOutput written(out);
        written.Put(std::get<std::string>(copy));
        return written.Written(err) ? kAllPassed : kNotRead;
    }
    // Compares the files themselves, not the spelling of their names, so "a.p580task" and
    // "./a.p580task" count as one, as does a link to the task. When `output` does not exist yet,
    // the call sets the error code and gives false instead of throwing, and the save goes on.
    std::error_code same;
    if (std::filesystem::equivalent(taskFile, output, same)) {
        err << Fill(says::kCopyOverTask, {output}) << '\n';
        return kNotRead;
    }
    const SavePatterns patterns{says::kCopyNotSaved, says::kNewCopyNotSaved, says::kCopyNotSynced};
    return SaveWhole(output, std::get<std::string>(copy), patterns, err) ? kAllPassed : kNotRead;
}

int RunFillCommand(const std::string& taskFile, const std::string& solutionFile,
                   const std::string& output, std::ostream& out, std::ostream& err) {
    // The text is kept beside the task parsed from it because FillTask needs both. ReadTaskFile is
    // used here, not the ReadFilledTask of checking, since blanks are expected and their places
    // are collected.
    const files::OrError<std::string> text = ReadWholeFile(taskFile);
    std::vector<tasks::BlankPlace> blanks;
    files::OrError<Task> read = FileError{};
    if (const FileError* error = std::get_if<FileError>(&text))
        read = *error;
    else
        read = tasks::ReadTaskFile(std::get<std::string>(text), blanks);
    if (const FileError* error = std::get_if<FileError>(&read)) {
        err << Fill(says::kTaskNotRead, {taskFile, words::file::Say(*error)}) << '\n';
        return kNotRead;
    }
    // The solution is opened only once the task has been read, so when both are bad only the
    // task's fault is said.
    files::OrError<std::string> solutionText = ReadWholeFile(solutionFile);
    files::OrError<std::unique_ptr<Board>> solution = FileError{};
    if (const FileError* error = std::get_if<FileError>(&solutionText))
        solution = *error;
    else
        solution = tasks::StudentBoard(solutionFile, std::get<std::string>(solutionText));
    if (const FileError* error = std::get_if<FileError>(&solution)) {
        err << Fill(says::kSolutionNotRead, {solutionFile, words::file::Say(*error)}) << '\n';
        return kNotRead;
    }
    // Text, task and blanks come from one read of the file, so they agree with each other even if
    // the file changes on disk meanwhile.
    const std::variant<std::string, tasks::FillRefusal> filled =
        tasks::FillTask(std::get<std::string>(text), std::get<Task>(read), blanks,
                        *std::get<std::unique_ptr<Board>>(solution));
    // A refusal ends the command before any output is opened, so an existing file is not replaced
    // by a partly filled task.
    if (const tasks::FillRefusal* refused = std::get_if<tasks::FillRefusal>(&filled)) {
        err << Fill(says::kSolutionFails,
                    {taskFile, solutionFile, says::FillReason(*refused, std::get<Task>(read))})
            << '\n';
        return kNotRead;
    }
    const std::string& result = std::get<std::string>(filled);
    if (output.empty()) {
        CommandOutput written(out);
        written.Put(result);
        return written.Written(err) ? kAllPassed : kNotRead;
    }
    const SavePatterns patterns{says::kFilledNotSaved, says::kNewFilledNotSaved,
                                says::kFilledNotSynced};
    return SaveWhole(output, result, patterns, err) ? kAllPassed : kNotRead;
}

} // namespace board::ui
