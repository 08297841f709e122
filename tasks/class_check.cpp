#include "tasks/class_check.h"

#include "files/board_file.h"
#include "files/disk_file.h"
#include "files/file_kinds.h"
#include "files/intel_hex.h"
#include "files/text_lines.h"
#include "keypad/key_press.h"
#include "monitor/start_up_reset.h"
#include "tasks/task_file.h"
#include "words/disk_words.h"
#include "words/file_words.h"
#include "words/phrase.h"
#include "words/press_words.h"
#include "words/task_words.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace board::tasks {

namespace {

using files::FileError;
using words::Fill;
namespace says = words::task;

// ---- JSON ----------------------------------------------------------------

// A JSON string. A file name need not be UTF-8; its bytes that are not
// become U+FFFD.
std::string Json(std::string_view text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = files::CharacterLengthAt(text, i);
            json += length == 0 ? std::string_view("\\ufffd") : text.substr(i, length);
            i += std::max<std::size_t>(length, 1);
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            static constexpr char kDigits[] = "0123456789abcdef";
            json += "\\u00";
            json += kDigits[c >> 4];
            json += kDigits[c & 0xF];
        } else {
            json += static_cast<char>(c);
        }
        ++i;
    }
    return json + '"';
}

std::string JsonOrNull(std::string_view text) {
    return text.empty() ? std::string("null") : Json(text);
}

std::string_view Bool(bool value) {
    return value ? "true" : "false";
}

std::string_view EndingName(tasks::Ending ending) {
    switch (ending) {
    case tasks::Ending::Ran: return "ran";
    case tasks::Ending::StopMissed: return "stop-missed";
    case tasks::Ending::Refused: return "refused";
    case tasks::Ending::Hint: return "hint";
    }
    return "";
}

// Members of an object, each on its own line at `indent`.
class JsonObject {
public:
    explicit JsonObject(std::string& out, int indent) : out_(out), indent_(indent) { out_ += '{'; }
    void Member(std::string_view name, std::string_view value) {
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        out_.append(static_cast<std::size_t>(indent_ + 2), ' ');
        out_ += Json(name);
        out_ += ": ";
        out_ += value;
    }
    void End() {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(indent_), ' ');
        out_ += '}';
    }

private:
    std::string& out_;
    int indent_;
    bool first_ = true;
};

// An array of values made by `each`, one a line at `indent`.
template <class T, class Each>
std::string JsonArray(const std::vector<T>& items, int indent, Each each) {
    if (items.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out.append(static_cast<std::size_t>(indent + 2), ' ');
        out += each(items[i], indent + 2);
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    return out + ']';
}

std::string WatchJson(const WatchResult& w, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("what", Json(w.what));
    o.Member("expected", Json(w.expectedWords));
    o.Member("got", Json(w.gotWords));
    o.Member("passed", Bool(w.passed));
    o.End();
    return out;
}

std::string CaseJson(const CaseResult& c, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("name", Json(c.name));
    o.Member("hidden", Bool(c.hidden));
    o.Member("passed", Bool(c.passed));
    o.Member("set", Json(c.setWords));
    o.Member("ending", Json(EndingName(c.ending)));
    o.Member("presses", std::to_string(c.stop.steps));
    o.Member("boardSays", JsonOrNull(c.boardSays));
    o.Member("failure", JsonOrNull(c.failure));
    o.Member("expect", JsonArray(c.watches, indent + 2, WatchJson));
    o.End();
    return out;
}

std::string RuleJson(const RuleResult& r, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("kind", Json(r.rule.kind == RuleKind::Require ? "require" : "forbid"));
    o.Member("name", Json(r.rule.name));
    o.Member("kept", Bool(r.kept));
    o.Member("failure", JsonOrNull(r.failure));
    o.End();
    return out;
}

std::string FileJson(const FileCheck& f, int indent) {
    std::string out;
    JsonObject o(out, indent);
    o.Member("file", Json(f.file));
    o.Member("read", Bool(f.check.has_value()));
    if (!f.check) {
        o.Member("error", Json(f.error));
        o.End();
        return out;
    }
    const TaskCheck& check = *f.check;
    o.Member("passed", std::to_string(check.passed));
    o.Member("run", std::to_string(check.Run()));
    o.Member("solved", Bool(check.Solved()));
    o.Member("result", Json(check.result));
    o.Member("cases", JsonArray(check.cases, indent + 2, CaseJson));
    o.Member("rules", JsonArray(check.rules, indent + 2, RuleJson));
    o.End();
    return out;
}

} // namespace

files::OrError<std::string> ReadWholeFile(const std::string& path) {
    auto read = files::ReadWholeFile(path, files::kMaxFileBytes);
    if (const auto* failure = std::get_if<files::DiskFailure>(&read))
        return files::ErrorOfText(words::disk::ReadReason(*failure));
    return std::move(std::get<std::string>(read));
}

files::OrError<std::unique_ptr<Board>> StudentBoard(std::string_view name, std::string_view text) {
    // A board file as saved; any other file is a program keyed into a fresh
    // board. A name that says neither is known by its text.
    const std::optional<files::FileKind> named = files::KindOfName(name);
    const bool boardFile =
        named == files::FileKind::Board ||
        (named != files::FileKind::Program && files::KindOf({}, text) == files::FileKind::Board);
    if (boardFile) return files::ReadBoardFile(text);

    files::OrError<files::Program> program = files::ReadProgramText(name, text);
    if (const FileError* error = std::get_if<FileError>(&program)) return *error;
    auto board = std::make_unique<Board>();
    StartUp(board->machine, board->panel);
    for (const Press& press : files::PressesFor(std::get<files::Program>(program))) {
        const Outcome outcome = PressKey(*board, press);
        if (!outcome.Done()) {
            return files::ErrorOfText(
                Fill(says::kProgramNotKeyed, {words::RefusalSentence(outcome)}));
        }
    }
    return board;
}

FileCheck CheckFile(const Task& task, std::string_view name, std::string_view text) {
    FileCheck result;
    result.file = name;
    files::OrError<std::unique_ptr<Board>> board = StudentBoard(name, text);
    if (const FileError* error = std::get_if<FileError>(&board)) {
        result.error = words::file::Say(*error);
        return result;
    }
    result.check = CheckTask(task, *std::get<std::unique_ptr<Board>>(board), Cases::All);
    return result;
}

std::string ResultLine(const FileCheck& file) {
    if (!file.check) return Fill(says::kFileNotRead, {file.file, file.error});
    return Fill(says::kFileLine, {file.file, file.check->result});
}

int StatusOf(const std::vector<FileCheck>& files) {
    int status = kAllPassed;
    for (const FileCheck& f : files) {
        if (!f.check) return kNotRead;
        if (!f.check->Solved()) status = kSomeFailed;
    }
    return status;
}

std::string ClassJson(std::string_view taskFile, const Task& task,
                      const std::vector<FileCheck>& files) {
    std::string out;
    JsonObject o(out, 0);
    o.Member("task", Json(taskFile));
    o.Member("title", Json(task.title));
    o.Member("cases", std::to_string(task.cases.size()));
    o.Member("hidden", std::to_string(task.HiddenCount()));
    o.Member("status", std::to_string(StatusOf(files)));
    o.Member("files", JsonArray(files, 2, FileJson));
    o.End();
    return out + '\n';
}

namespace {

// The task of a file, or the line that says why it cannot be read.
files::OrError<Task> ReadTask(const std::string& taskFile, std::ostream& err) {
    files::OrError<std::string> text = ReadWholeFile(taskFile);
    files::OrError<Task> task = FileError{};
    if (const FileError* error = std::get_if<FileError>(&text))
        task = *error;
    else
        task = ReadTaskFile(std::get<std::string>(text));
    if (const FileError* error = std::get_if<FileError>(&task))
        err << Fill(says::kTaskNotRead, {taskFile, words::file::Say(*error)}) << '\n';
    return task;
}

} // namespace

int RunCheckCommand(const std::string& taskFile, const std::vector<std::string>& files, bool json,
                    std::ostream& out, std::ostream& err) {
    const files::OrError<Task> read = ReadTask(taskFile, err);
    if (std::holds_alternative<FileError>(read)) return kNotRead;
    const Task& task = std::get<Task>(read);
    std::vector<FileCheck> checks;
    for (const std::string& file : files) {
        const files::OrError<std::string> text = ReadWholeFile(file);
        if (const FileError* error = std::get_if<FileError>(&text))
            checks.push_back({file, std::nullopt, words::file::Say(*error)});
        else
            checks.push_back(CheckFile(task, file, std::get<std::string>(text)));
        if (!json) out << ResultLine(checks.back()) << '\n' << std::flush;
    }
    if (json) out << ClassJson(taskFile, task, checks);
    return StatusOf(checks);
}

int RunStudentCopyCommand(const std::string& taskFile, const std::string& output, std::ostream& out,
                          std::ostream& err) {
    const files::OrError<std::string> text = ReadWholeFile(taskFile);
    files::OrError<std::string> copy = FileError{};
    if (const FileError* error = std::get_if<FileError>(&text))
        copy = *error;
    else
        copy = StudentCopy(std::get<std::string>(text));
    if (const FileError* error = std::get_if<FileError>(&copy)) {
        err << Fill(says::kTaskNotRead, {taskFile, words::file::Say(*error)}) << '\n';
        return kNotRead;
    }
    if (output.empty()) {
        out << std::get<std::string>(copy) << std::flush;
        return kAllPassed;
    }
    std::error_code same;
    if (std::filesystem::equivalent(taskFile, output, same)) {
        err << Fill(says::kCopyOverTask, {output}) << '\n';
        return kNotRead;
    }
    const std::optional<files::DiskFailure> failed =
        files::ReplaceFile(output, std::get<std::string>(copy));
    if (!failed) return kAllPassed;
    const std::string why = words::disk::SaveReason(*failed);
    if (failed->Replaced()) {
        err << Fill(says::kCopyNotSynced, {output, why}) << '\n';
        return kAllPassed;
    }
    err << Fill(failed->hadOldFile ? says::kCopyNotSaved : says::kNewCopyNotSaved, {output, why})
        << '\n';
    return kNotRead;
}

} // namespace board::tasks
