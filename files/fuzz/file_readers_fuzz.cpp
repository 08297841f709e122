// libFuzzer target over the readers of files/ and the task file: every input
// goes to each of them. Under AddressSanitizer and UndefinedBehaviorSanitizer no input may
// crash or hang a reader, and what a reader takes must hold together:
//
//   Intel HEX    the program is ascending, on memory cells and not empty; it
//                is written and read back unchanged; loaded by pressing into
//                a fresh board (in parts when longer than the listing) every
//                press is taken and the board's keyed cells give the program
//                back
//   keys         every press is one of the board's twenty keys; pressed on a
//                fresh board, the board never makes a bad request to its panel
//   board file   written and read back, the same board; written again, the
//                same text; each key pressed on it once, no bad request to
//                its panel
//   task file    its student's copy reads back with no hidden case, the same
//                count of them and the same visible cases, and is its own
//                copy; checked on a fresh board (while its runs stay short)
//                every case runs, the board is the same value afterwards
//   source       a refused source gives no byte, and each fault a place within
//                the text and a sentence of one short line; a source taken
//                is on memory cells, and its disassembly assembles to the same
//                bytes
//   refusals     a place (line, column) not below 0 and a message of one
//                short line, whatever the text held
//
// A broken rule prints what broke and aborts, which libFuzzer reports as a
// crash with the input that caused it. tools/fuzz builds and runs it.
#include "files/assembler.h"
#include "files/board_file.h"
#include "files/intel_hex.h"
#include "files/keypad_text.h"
#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/in_memory_panel.h"
#include "monitor/start_up_reset.h"
#include "tasks/task_check.h"
#include "tasks/task_file.h"
#include "words/check_words.h"
#include "words/file_words.h"
#include "words/source_words.h"
#include "words/task_words.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace board;
using namespace board::files;

// Presses beyond this count are not run on a board: a run of that length
// says nothing a shorter one does not, and each input must stay quick.
constexpr std::size_t kMostPressesRun = 20000;

void Require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

// The longest refusal, in characters: the sentences quote only short pieces
// of the text (files/text_lines.h).
constexpr int kLongestRefusal = 300;

void CheckRefusal(const FileError& error) {
    Require(error.line >= 0 && error.column >= 0, "a refusal's place is not below 0");
    const std::string said = words::file::Say(error);
    Require(!said.empty(), "a refusal says why");
    int characters = 0;
    for (const char c : said) {
        Require(c != '\n' && c != '\r', "a refusal is one line");
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    Require(characters <= kLongestRefusal, "a refusal is short, whatever the text held");
}

// A fresh board, started up as the window starts it.
struct FreshBoard {
    std::unique_ptr<MachineState> m = std::make_unique<MachineState>();
    InMemoryPanel panel;
    FreshBoard() { StartUp(*m, panel); }
};

void CheckIntelHex(std::string_view text) {
    const OrError<Program> read = ReadIntelHex(text);
    if (const FileError* error = std::get_if<FileError>(&read)) return CheckRefusal(*error);
    const Program& program = std::get<Program>(read);
    Require(!program.bytes.empty(), "a program read has a byte");
    int previous = 0;
    for (const ProgramByte& b : program.bytes) {
        Require(b.address > previous, "a program's addresses ascend, each once");
        Require(MemoryCells::HasCell(b.address), "a program's bytes lie on memory cells");
        previous = b.address;
    }

    const OrError<std::string> written = WriteIntelHex(program);
    Require(std::holds_alternative<std::string>(written), "a program read can be written");
    const OrError<Program> again = ReadIntelHex(std::get<std::string>(written));
    Require(std::holds_alternative<Program>(again) && std::get<Program>(again) == program,
            "a written program reads back unchanged");

    const std::vector<Press> presses = PressesFor(program);
    if (presses.size() > kMostPressesRun) return;
    FreshBoard b;
    for (const Press& press : presses)
        Require(PressKey(*b.m, b.panel, press).Done(), "every press of a loading is taken");
    const OrError<Program> keyed = KeyedProgram(*b.m);
    Require(std::holds_alternative<Program>(keyed) && std::get<Program>(keyed) == program,
            "a loaded board holds the program in its keyed cells");
    Require(WriteIntelHex(*b.m) == written, "a loaded board writes the same file");
    Require(b.panel.BadRequests() == 0, "loading makes no bad panel request");
}

void CheckKeypadText(std::string_view text) {
    const OrError<std::vector<Press>> read = ReadKeypadText(text);
    if (const FileError* error = std::get_if<FileError>(&read)) return CheckRefusal(*error);
    const std::vector<Press>& presses = std::get<std::vector<Press>>(read);
    for (const Press& press : presses)
        Require(PressOfCaption(CaptionOf(press)) == press, "every press is one of the keys");
    if (presses.size() > kMostPressesRun) return;
    FreshBoard b;
    for (const Press& press : presses)
        PressKey(*b.m, b.panel, press);
    Require(b.panel.BadRequests() == 0, "pressing a text makes no bad panel request");
}

void CheckBoardFile(std::string_view text) {
    using SavedBoard = std::unique_ptr<Board>;
    const OrError<SavedBoard> read = ReadBoardFile(text);
    if (const FileError* error = std::get_if<FileError>(&read)) return CheckRefusal(*error);
    const Board& saved = *std::get<SavedBoard>(read);

    const std::string written = WriteBoardFile(saved);
    const OrError<SavedBoard> again = ReadBoardFile(written);
    Require(std::holds_alternative<SavedBoard>(again), "a written board reads back");
    const Board& back = *std::get<SavedBoard>(again);
    Require(back == saved, "a written board reads back unchanged");
    Require(WriteBoardFile(back) == written, "a board read back writes the same text");

    auto pressed = std::make_unique<Board>(saved);
    for (std::string_view key : {"7", "УСТ.АД", "ЗП", "ПУСК", "СБРОС"})
        PressKey(*pressed, *PressOfCaption(key));
    Require(pressed->panel.BadRequests() == 0, "a board read makes no bad panel request");
}

// The presses a check of the task makes at most, keys of the start included.
long long PressesOfCheck(const tasks::Task& task) {
    long long presses = 0;
    for (const tasks::TaskCase& c : task.cases) {
        presses += task.limit + 5;
        for (const tasks::CellBytes& cells : tasks::SettingOf(task, c).memory)
            presses += 5 + 3 * static_cast<long long>(cells.bytes.size());
    }
    return presses;
}

void CheckTaskFile(std::string_view text) {
    const OrError<tasks::Task> read = tasks::ReadTaskFile(text);
    if (const FileError* error = std::get_if<FileError>(&read)) return CheckRefusal(*error);
    const tasks::Task& task = std::get<tasks::Task>(read);

    const OrError<std::string> copy = tasks::StudentCopy(text, words::task::HiddenCasesComment);
    Require(std::holds_alternative<std::string>(copy), "a task read has a student's copy");
    const OrError<tasks::Task> copied = tasks::ReadTaskFile(std::get<std::string>(copy));
    Require(std::holds_alternative<tasks::Task>(copied), "a student's copy reads back");
    tasks::Task visible = task;
    std::erase_if(visible.cases, [](const tasks::TaskCase& c) { return c.hidden; });
    visible.hiddenElsewhere = task.HiddenCount();
    Require(std::get<tasks::Task>(copied) == visible,
            "a student's copy is the task without its hidden cases, counted");
    Require(tasks::StudentCopy(std::get<std::string>(copy), words::task::HiddenCasesComment) ==
                copy,
            "a student's copy is its own copy");

    if (PressesOfCheck(task) > static_cast<long long>(kMostPressesRun)) return;
    FreshBoard b;
    const auto student = std::make_unique<Board>(Board{*b.m, b.panel});
    const auto before = std::make_unique<Board>(*student);
    const tasks::TaskCheck check = words::task::Checked(task, *student, tasks::Cases::All);
    Require(*student == *before, "a check leaves the student's board as it was");
    Require(check.Run() == static_cast<int>(task.cases.size()), "a check runs every case");
    Require(check.passed >= 0 && check.passed <= check.Run(), "a check passes what it runs");
    Require(!check.summary.empty(), "a check says how it went");
    for (std::size_t i = 0; i < check.cases.size(); ++i)
        Require(check.cases[i].watches.size() == task.cases[i].expected.size() &&
                    check.cases[i].passed == check.cases[i].failure.empty(),
                "a case's result holds every expectation and says why it failed");
}

} // namespace

void CheckSource(std::string_view text) {
    const source::Assembled assembled = source::Assemble(text);
    if (assembled.Refused()) {
        Require(assembled.program.bytes.empty(), "a refused source gives no byte");
        Require(!assembled.errors.empty(), "a refused source names a fault");
        for (const source::SourceError& error : assembled.errors) {
            Require(error.line >= 0 && error.column >= 0, "a fault's place is not below 0");
            const std::string sentence = words::source::Say(error);
            Require(sentence.find('\n') == std::string::npos &&
                        static_cast<int>(sentence.size()) <= 2 * kLongestRefusal,
                    "a fault is one short line");
        }
        return;
    }
    for (const ProgramByte& b : assembled.program.bytes)
        Require(MemoryCells::HasCell(b.address), "a source's byte is on a memory cell");
    const source::Assembled back = source::Assemble(source::DisassembleProgram(assembled.program));
    Require(!back.Refused() && back.program.bytes == assembled.program.bytes,
            "a source's disassembly assembles to the same bytes");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckIntelHex(text);
    CheckKeypadText(text);
    CheckBoardFile(text);
    CheckTaskFile(text);
    CheckSource(text);
    return 0;
}
