/*
 * Reads the text of a task into a Task, stopping at the first refusal, and writes the student's
 * copy of such a text. Read checks the first line and hands each later one to a single Reader,
 * which looks up the line's first word in kFields, checks its place and repetition, and calls the
 * handler found there. Handlers fill the task and note line numbers as they go, so head fields are
 * settled before the first case opens. What concerns a whole case is checked when the next case
 * line or the end of the text closes it. ReadFilledTask and StudentCopy build on the same reading.
 */
#include "tasks/task_file.h"

#include "files/text_lines.h"
#include "machine/machine_state.h"
#include "tasks/instruction_rules.h"
#include "tasks/task_problem.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace board::tasks {

namespace {

using files::FileError;
using files::LineBeingRead;

constexpr std::size_t npos = std::string_view::npos;

// The most cases a copy may say the teacher keeps.
constexpr int kMostHiddenCases = 9999;
// The most cells a case keys in: "ЗП" writes as many listing rows after
// "СБРОС".
constexpr int kMostCellsKeyed = kLastListingRow + 1;
// Values of more digits than this are out of every range; reading stops
// growing them here.
constexpr int kBeyondEveryValue = 0x100000;

// The line of the text that holds the byte at `offset`, without its end.
std::string_view LineAround(std::string_view text, std::size_t offset) {
    // rfind also looks at the byte at `offset`, so that byte must not be a line end itself. For
    // "ab\ncd" and offset 4 it finds the end at 2, and the line is "cd".
    const std::size_t begin = text.rfind('\n', offset);
    const std::size_t from = begin == npos ? 0 : begin + 1;
    const std::size_t end = text.find('\n', offset);
    std::string_view line = text.substr(from, end == npos ? npos : end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string MagicLine() {
    // Read compares a whole first line with this and StudentCopy writes it, so a copy passes the
    // first check when it is read back.
    return std::string(kTaskMagic) + " " + std::to_string(kTaskVersion);
}

using files::IsBlank;
using files::WordsOf;
using Word = files::LineWord;

// What follows a field's name: the rest of the line after one space or tab,
// and the words of it.
struct Value {
    // The views point into the text being read, and both offsets count bytes from the start of the
    // line, indentation included.
    std::string_view name;
    std::size_t nameAt = 0;
    // Keeps blanks beyond the first separator, which is how the `text` field preserves its
    // indentation.
    std::string_view rest;
    std::size_t restAt = 0;
    std::vector<Word> words;
};

// Where the case lines and the hidden-cases line stand, for the student's
// copy.
struct Layout {
    struct CaseLine {
        int line = 0;
        bool hidden = false;
    };
    // Runs parallel to the task's cases: Case adds to both lists and Hidden marks the last entry
    // of both.
    std::vector<CaseLine> cases;
    // 0 when the text has no such line; line numbers start at 1, so 0 matches none.
    int hiddenCasesLine = 0;
    std::vector<BlankPlace> blanks; // in the order of the file
};

// Lines of a field already given in one place: the head, or one case.
struct Seen {
    // In all of these a value is the line number where the thing was given, and 0 means not yet.
    // Looking up an absent key in a map creates that 0. Besides field names this map holds keys
    // such as "expect leds".
    std::map<std::string, int> fields;
    std::array<int, kRegisters.size()> registers{};
    std::map<int, int> cells;
    std::array<int, kRegisters.size()> watchedRegisters{};
    std::map<int, int> watchedCells;
    int ledsLine = 0;  // expect leds
    int traceLine = 0; // expect trace
};

// Either suits fields with a meaning in both places, and `case` itself, which opens the first case
// from the head and each later one from inside a case.
enum class Place : uint8_t { Head, Case, Either };

using P = TaskProblem;

// Why a place of the line is refused: see task_problem.h.
struct Why {
    // Not explicit, so that refusals can be written as a braced list in the order problem, quoted
    // piece, names, numbers.
    Why(TaskProblem why, std::string quoted = {}, std::vector<std::string> named = {},
        std::vector<long long> counted = {})
        : problem(why), piece(std::move(quoted)), names(std::move(named)),
          numbers(std::move(counted)) {}

    TaskProblem problem;
    std::string piece;
    std::vector<std::string> names;
    std::vector<long long> numbers;
};

// A form travels among the numbers of a refusal, so it has to become one.
long long FormOf(TaskForm form) {
    return static_cast<long long>(form);
}

// Declared ahead because Field holds a pointer to a member of Reader, while the table of fields
// can only be written after the class.
class Reader;
using ReadValue = std::optional<FileError> (Reader::*)(const Value&);

// `place` and `once` are enforced by Reader::Line before `read` is called, so handlers need not
// check them. A handler for a Case field may rely on task.cases not being empty.
struct Field {
    std::string_view name;
    Place place;
    bool once; // at most once in its place
    TaskForm form;
    ReadValue read;
};

// Holds the state of one reading. A method that returns an optional error gives an empty one on
// success. Some handlers store their value before the last check of the line, so after a refusal
// the task may be partly filled and must be dropped, as Read does.
class Reader {
public:
    std::optional<FileError> Line(int number, std::string_view line);
    std::optional<FileError> Finish(int lastLine);

    Task task;
    Layout layout;

    std::optional<FileError> Title(const Value& v);
    std::optional<FileError> Text(const Value& v);
    std::optional<FileError> Hint(const Value& v);
    std::optional<FileError> Start(const Value& v);
    std::optional<FileError> Stop(const Value& v);
    std::optional<FileError> Limit(const Value& v);
    std::optional<FileError> Require(const Value& v) { return Rules(v, RuleKind::Require); }
    std::optional<FileError> Forbid(const Value& v) { return Rules(v, RuleKind::Forbid); }
    std::optional<FileError> HiddenCases(const Value& v);
    std::optional<FileError> Case(const Value& v);
    std::optional<FileError> Switches(const Value& v);
    std::optional<FileError> Memory(const Value& v);
    std::optional<FileError> Set(const Value& v);
    std::optional<FileError> Expect(const Value& v);
    std::optional<FileError> Hidden(const Value& v);
    std::optional<FileError> Points(const Value& v);

    // Must be set before the first call of Line, since NoteBlank subtracts it. It points at the
    // text as the caller gave it, byte order mark included, so that offsets fit the caller's text.
    const char* base = nullptr; // the whole text, for the places of blanks

private:
    // caseLine_ is 0 until the first case and never returns to 0, so the head cannot be resumed
    // once a case has begun.
    bool InCase() const { return caseLine_ != 0; }
    // Lets one handler serve `switches`, `memory` and `set` in both places. With CurrentSeen it
    // also lets a case repeat what the head sets, since the two keep separate records.
    Setting& CurrentSetting() { return InCase() ? task.cases.back().setting : task.common; }
    Seen& CurrentSeen() { return InCase() ? caseSeen_ : headSeen_; }

    std::optional<FileError> Rules(const Value& v, RuleKind kind);
    std::optional<FileError> CloseCase();
    std::optional<FileError> NeedsHead(const Field& field, std::size_t at);

    // Refusals that point into the line, as data: the column of the byte
    // `at`, and why.
    FileError Refuse(std::size_t at, Why why) const {
        // Called for the place alone: it turns the byte offset into a line and column, and
        // TaskError attaches the reason to them.
        const FileError place = line_.Refuse(at, {});
        return TaskError(place.line, place.column, why.problem, std::move(why.piece),
                         std::move(why.names), std::move(why.numbers));
    }
    // The character at `at` that no reader takes.
    FileError Unreadable(std::size_t at) const {
        return Refuse(at, {P::Unreadable, std::string(line_.text.substr(at))});
    }
    // A word refused: at its first character that cannot be shown, or else
    // at `at` with `why`.
    FileError BadWord(const Word& w, std::size_t at, Why why) const;
    // Points just behind the field's name, where the value should have begun.
    FileError Needs(const Value& v, TaskForm form) const {
        return Refuse(v.restAt, {P::Needs, std::string(v.name), {}, {FormOf(form)}});
    }
    std::optional<FileError> NoMoreAfter(const Value& v, std::size_t used) const;
    std::optional<FileError> Readable(std::string_view text, std::size_t at) const;

    // Values of words; each refuses the word when it is not one.
    std::optional<FileError> Hex(const Word& w, int most, TaskProblem tooLarge, int& value) const;
    std::optional<FileError> Decimal(const Word& w, int& value) const;
    std::optional<FileError> CellAddress(const Word& w, int& address) const;
    std::optional<FileError> BitsOf(const Word& w, TaskProblem notBits, Bits& bits) const;
    std::optional<FileError> RegisterOf(const Word& w, TaskProblem notRegister,
                                        Register& reg) const;
    // An address and the bytes after it, each on a memory cell.
    // `blanks`, where given, takes "?" for a byte and notes it.
    std::optional<FileError> Cells(const Value& v, std::size_t first, std::map<int, int>& seen,
                                   TaskProblem twice, CellBytes& cells,
                                   std::vector<bool>* blanks = nullptr);

    std::optional<FileError> ExpectRegister(const Value& v, Register reg);
    std::optional<FileError> RegisterValue(const Value& v, Register reg, int& seen,
                                           TaskProblem twice, int16_t& value);
    std::optional<FileError> ExpectMemory(const Value& v);
    std::optional<FileError> ExpectOnce(const Value& v, std::string_view what);
    std::optional<FileError> ExpectTrace(const Value& v, Watched& w);
    FileError RefuseAt(std::size_t at, TaskProblem problem, std::string piece = {},
                       std::vector<std::string> names = {},
                       std::vector<long long> numbers = {}) const {
        return Refuse(at, {problem, std::move(piece), std::move(names), std::move(numbers)});
    }
    // A "?" standing for a value: noted where it stands, for filling.
    bool IsBlankWord(const Word& w) const { return w.text == "?"; }
    void NoteBlank(const Word& w, int cell);

    // Every offset handed to Refuse counts within this line's text, so Line sets it before
    // anything can be refused.
    LineBeingRead line_;
    std::size_t indent_ = 0;
    int caseLine_ = 0;
    Seen headSeen_;
    Seen caseSeen_;
    // Lasts for the whole text, unlike caseSeen_, which starts afresh with each case.
    std::map<std::string, int> caseNames_;
    // One record for both kinds of rule, so an instruction cannot be required and forbidden at
    // once.
    std::map<std::string, int> ruleLines_;
};

// clang-format off
constexpr Field kFields[] = {
    {"title",        Place::Head,   true,  TaskForm::Title,       &Reader::Title},
    {"text",         Place::Head,   false, TaskForm::None,        &Reader::Text},
    {"hint",         Place::Head,   false, TaskForm::Hint,        &Reader::Hint},
    {"start",        Place::Head,   true,  TaskForm::Start,       &Reader::Start},
    {"stop",         Place::Head,   true,  TaskForm::Stop,        &Reader::Stop},
    {"limit",        Place::Head,   true,  TaskForm::Limit,       &Reader::Limit},
    {"require",      Place::Head,   false, TaskForm::Rule,        &Reader::Require},
    {"forbid",       Place::Head,   false, TaskForm::Rule,        &Reader::Forbid},
    {"hidden-cases", Place::Head,   true,  TaskForm::HiddenCases, &Reader::HiddenCases},
    {"case",         Place::Either, false, TaskForm::Case,        &Reader::Case},
    {"switches",     Place::Either, true,  TaskForm::Switches,    &Reader::Switches},
    {"memory",       Place::Either, false, TaskForm::Memory,      &Reader::Memory},
    {"set",          Place::Either, false, TaskForm::Set,         &Reader::Set},
    {"expect",       Place::Case,   false, TaskForm::Expect,      &Reader::Expect},
    {"hidden",       Place::Case,   true,  TaskForm::None,        &Reader::Hidden},
    {"points",       Place::Case,   true,  TaskForm::Points,      &Reader::Points},
};
// clang-format on

const Field* FieldNamed(std::string_view name) {
    // A null result means an unknown name. Callers that dereference it directly pass only names
    // that stand in the table.
    for (const Field& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

long long FormOf(const Field& f) {
    return FormOf(f.form);
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// ---- one line ------------------------------------------------------------

std::optional<FileError> Reader::Line(int number, std::string_view raw) {
    // Trimming the end leaves all offsets from the start of the line unchanged.
    const std::string_view line = files::TrimEnd(raw);
    line_ = {number, line};
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    // Only a "#" that comes first makes a comment; further on in a line it belongs to the value.
    if (i == line.size() || line[i] == '#') return std::nullopt;
    indent_ = i;
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    const std::string_view name = line.substr(i, end - i);
    const Field* field = FieldNamed(name);
    if (field == nullptr) return BadWord({name, i}, i, {P::UnknownField, std::string(name)});
    // The refusal carries the open case's name and line, since the cure may be to move this field
    // above it.
    if (field->place == Place::Head && InCase()) {
        return Refuse(
            i, {P::HeadFieldInCase, task.cases.back().name, {std::string(name)}, {caseLine_}});
    }
    if (field->place == Place::Case && !InCase())
        return Refuse(i, {P::CaseFieldInHead, {}, {std::string(name)}});
    if (field->once) {
        // A reference into the map, so the assignment below records the line. The record depends
        // on the place: `switches` may stand once in the head and once more in each case.
        int& seen = CurrentSeen().fields[std::string(name)];
        if (seen != 0) return Refuse(i, {P::Twice, {}, {std::string(name)}, {seen}});
        seen = number;
    }
    Value v;
    v.name = name;
    v.nameAt = i;
    // Skips exactly one separator. In "text   hi" the name ends at 4, so the rest starts at 5 and
    // is "  hi" with two blanks. Without a value it is the line's length, where substr still gives
    // an empty view.
    v.restAt = end < line.size() ? end + 1 : end;
    v.rest = line.substr(v.restAt);
    v.words = WordsOf(line, end);
    // The table's member pointer picks the handler; line_ and the records it uses have been set
    // above.
    return (this->*field->read)(v);
}

// ---- refusals ------------------------------------------------------------

FileError Reader::BadWord(const Word& w, std::size_t at, Why why) const {
    // An unshowable byte takes precedence over `why`, whose quoted piece would otherwise contain
    // it.
    const std::size_t bad = files::FirstUnreadable(w.text);
    if (bad != npos) return Unreadable(w.at + bad);
    return Refuse(at, std::move(why));
}

std::optional<FileError> Reader::NoMoreAfter(const Value& v, std::size_t used) const {
    // `used` counts the words the handler took, the register's name among them: in "set B 3E x"
    // two are used and "x" is refused.
    if (v.words.size() <= used) return std::nullopt;
    const Word& extra = v.words[used];
    return BadWord(extra, extra.at, {P::Extra, std::string(extra.text)});
}

std::optional<FileError> Reader::Readable(std::string_view text, std::size_t at) const {
    const std::size_t bad = files::FirstUnreadable(text);
    if (bad == npos) return std::nullopt;
    return Unreadable(at + bad);
}

// ---- values --------------------------------------------------------------

std::optional<FileError> Reader::Hex(const Word& w, int most, TaskProblem tooLarge,
                                     int& value) const {
    value = 0;
    for (std::size_t k = 0; k < w.text.size(); ++k) {
        const char c = w.text[k];
        const int digit = files::HexValue(c);
        if (digit >= 0) {
            // The cap keeps a long run of digits from overflowing an int: even 0x100000 * 16 + 15
            // fits, and the capped value is above both limits used here, FFFF and FF. Digits
            // "0900" go through 0, 9, 90h to 900h.
            value = std::min(value * 16 + digit, kBeyondEveryValue);
            continue;
        }
        // A closing "h", as in "0900h", gets a refusal of its own. A lone "h" does not, as no
        // digit stands before it.
        if ((c == 'h' || c == 'H') && k > 0 && k + 1 == w.text.size())
            return Refuse(w.at + k, {P::SuffixH, std::string(w.text)});
        return BadWord(
            w, w.at + k,
            {P::NotHexDigit, std::string(w.text), {std::string(line_.text.substr(w.at + k))}});
    }
    // The value is judged and not the number of digits, so "003E" is accepted as a byte.
    if (value > most) return Refuse(w.at, {tooLarge, std::string(w.text)});
    return std::nullopt;
}

std::optional<FileError> Reader::Decimal(const Word& w, int& value) const {
    value = 0;
    for (const char c : w.text) {
        // A sign is refused as well, so the value is never negative.
        if (c < '0' || c > '9') return BadWord(w, w.at, {P::NotDecimal, std::string(w.text)});
        value = std::min(value * 10 + (c - '0'), kBeyondEveryValue);
    }
    return std::nullopt;
}

std::optional<FileError> Reader::CellAddress(const Word& w, int& address) const {
    // `address` is written even when the word is refused; callers must look at the error first.
    if (auto error = Hex(w, 0xFFFF, P::AddressTooLarge, address)) return error;
    if (!MemoryCells::HasCell(address)) return Refuse(w.at, {P::NoCell, {}, {}, {address}});
    return std::nullopt;
}

std::optional<FileError> Reader::BitsOf(const Word& w, TaskProblem notBits, Bits& bits) const {
    // Exactly eight digits, so a picture cannot be given with its leading zeros left out.
    const bool ok = w.text.size() == 8 && w.text.find_first_not_of("01") == npos;
    if (!ok) return BadWord(w, w.at, {notBits, std::string(w.text)});
    int value = 0;
    // The leftmost digit ends up as bit 7: "10100000" becomes A0h.
    for (const char c : w.text)
        value = value * 2 + (c == '1' ? 1 : 0);
    bits = static_cast<Bits>(value);
    return std::nullopt;
}

std::optional<FileError> Reader::RegisterOf(const Word& w, TaskProblem notRegister,
                                            Register& reg) const {
    if (w.text.size() == 1) {
        // Takes lower case too: "b" names register B.
        const char c = w.text[0] >= 'a' && w.text[0] <= 'z'
                           ? static_cast<char>(w.text[0] - 'a' + 'A')
                           : w.text[0];
        for (const RegisterFacts& r : kRegisters) {
            if (r.name != c) continue;
            reg = r.reg;
            return std::nullopt;
        }
    }
    // The caller supplies the reason, because after `expect` more words than register names are
    // possible.
    return BadWord(w, w.at, {notRegister, std::string(w.text)});
}

std::optional<FileError> Reader::Cells(const Value& v, std::size_t first, std::map<int, int>& seen,
                                       TaskProblem twice, CellBytes& cells,
                                       std::vector<bool>* blanks) {
    // `first` is the index of the address among the words: 0 after `memory`, 1 after `expect
    // memory`.
    if (v.words.size() <= first) return Needs(v, TaskForm::Memory);
    if (auto error = CellAddress(v.words[first], cells.address)) return error;
    // An address without bytes is refused at the end of the line, where the first byte was due.
    if (v.words.size() == first + 1) {
        return Refuse(line_.text.size(),
                      {P::Needs, std::string(v.words[first].text), {}, {FormOf(TaskForm::Bytes)}});
    }
    // The word at k belongs to the address plus k - first - 1. In "memory 0900 3E 05" `first` is
    // 0, so 3E at k = 1 goes to 0900 and 05 at k = 2 to 0901.
    for (std::size_t k = first + 1; k < v.words.size(); ++k) {
        const Word& w = v.words[k];
        int byte = 0;
        const bool blank = blanks != nullptr && IsBlankWord(w);
        // A blank leaves `byte` at 0, which is still stored below to keep the later bytes at their
        // addresses. Without a `blanks` list "?" falls through to Hex and is refused.
        if (blank)
            NoteBlank(w, static_cast<int>(k - first - 1));
        else if (auto error = Hex(w, 0xFF, P::ByteTooLarge, byte))
            return error;
        // One flag for each byte, so the two lists keep the same length.
        if (blanks != nullptr) blanks->push_back(blank);
        const int address = cells.address + static_cast<int>(k - first - 1);
        // Checked for each byte, since a run may begin on a cell and continue past the last one.
        if (!MemoryCells::HasCell(address)) return Refuse(w.at, {P::NoCell, {}, {}, {address}});
        int& line = seen[address];
        // Finds overlaps between lines: after "memory 0900 01 02" a line "memory 0901 05" in the
        // same place is refused, naming the cell and the earlier line.
        if (line != 0) return Refuse(w.at, {twice, {}, {}, {address, line}});
        line = line_.number;
        cells.bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    return std::nullopt;
}

// ---- the head ------------------------------------------------------------

std::optional<FileError> Reader::Title(const Value& v) {
    const std::string_view title = TrimStart(v.rest);
    if (title.empty()) return Needs(v, TaskForm::Title);
    // The title reaches to the end of the line, so the difference of the lengths is the offset at
    // which it begins.
    if (auto error = Readable(title, line_.text.size() - title.size())) return error;
    task.title = title;
    return std::nullopt;
}

std::optional<FileError> Reader::Text(const Value& v) {
    // No check for an empty value: a bare `text` adds an empty line to the task's text.
    if (auto error = Readable(v.rest, v.restAt)) return error;
    task.text.emplace_back(v.rest);
    return std::nullopt;
}

std::optional<FileError> Reader::Hint(const Value& v) {
    const std::string_view hint = TrimStart(v.rest);
    if (hint.empty()) return Needs(v, TaskForm::Hint);
    if (auto error = Readable(hint, line_.text.size() - hint.size())) return error;
    task.hints.emplace_back(hint);
    return std::nullopt;
}

std::optional<FileError> Reader::Start(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::Start);
    const Word& w = v.words[0];
    int address = 0;
    if (auto error = Hex(w, 0xFFFF, P::AddressTooLarge, address)) return error;
    // "ПУСК" fetches three cells, so the last two cells start nothing.
    if (!MemoryCells::HasCell(address) || !MemoryCells::HasCell(address + 2)) {
        return Refuse(w.at, {P::NotStartable, {}, {}, {address}});
    }
    task.start = address;
    return NoMoreAfter(v, 1);
}

std::optional<FileError> Reader::Stop(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::Stop);
    int address = 0;
    // One existing cell is enough here, unlike for the start: the address only has to be reached
    // and nothing is fetched from it.
    if (auto error = CellAddress(v.words[0], address)) return error;
    task.stop = address;
    return NoMoreAfter(v, 1);
}

std::optional<FileError> Reader::Limit(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::Limit);
    const Word& w = v.words[0];
    int limit = 0;
    if (auto error = Decimal(w, limit)) return error;
    // Zero is refused, so a limit given in a file allows at least one press. As `limit` belongs to
    // the head, its value is final when ExpectTrace measures a trace against it.
    if (limit < 1 || limit > kLargestLimit) {
        return Refuse(w.at, {P::LimitOutOfRange, std::string(w.text), {}, {kLargestLimit}});
    }
    task.limit = limit;
    return NoMoreAfter(v, 1);
}

std::optional<FileError> Reader::HiddenCases(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::HiddenCases);
    const Word& w = v.words[0];
    int count = 0;
    if (auto error = Decimal(w, count)) return error;
    if (count < 1 || count > kMostHiddenCases) {
        return Refuse(w.at,
                      {P::HiddenCasesOutOfRange, std::string(w.text), {}, {kMostHiddenCases}});
    }
    task.hiddenElsewhere = count;
    // Noted so that StudentCopy can replace this line in place.
    layout.hiddenCasesLine = line_.number;
    return NoMoreAfter(v, 1);
}

// Names of instructions: a word that begins an instruction's name starts a
// name, the words after it (registers) belong to it. Commas separate words
// too, so "MOV A,B" and "MOV A, B" are one name.
std::optional<FileError> Reader::Rules(const Value& v, RuleKind kind) {
    // `at` and `end` bound the name as it was written, commas and blanks included, for quoting it
    // in a refusal.
    struct Name {
        std::vector<std::string> words;
        std::size_t at = 0;
        std::size_t end = 0;
    };
    std::vector<Name> names;
    // Scans the line itself and not v.words, which do not split at commas.
    const std::string_view line = line_.text;
    std::size_t i = v.restAt;
    while (i < line.size()) {
        while (i < line.size() && (IsBlank(line[i]) || line[i] == ','))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && !IsBlank(line[i]) && line[i] != ',')
            ++i;
        // Reached when only separators were left at the end of the line.
        if (i == begin) break;
        const Word w{line.substr(begin, i - begin), begin};
        const std::vector<std::string> word = NameWords(w.text);
        if (IsMnemonic(word[0])) {
            names.push_back({word, begin, i});
            continue;
        }
        // Operands can only follow an instruction, so the first word has to be one.
        if (names.empty()) return BadWord(w, w.at, {P::NotInstruction, std::string(w.text)});
        names.back().words.push_back(word[0]);
        names.back().end = i;
    }
    if (names.empty()) return Needs(v, TaskForm::Rule);
    // A second pass, because a name is complete only when the next one begins or the line ends.
    for (const Name& name : names) {
        const std::string spelled = SpelledName(name.words);
        // The words may each be known and still form no instruction together.
        if (OpcodesNamed(name.words).none()) {
            const std::string_view written = line.substr(name.at, name.end - name.at);
            if (auto error = Readable(written, name.at)) return error;
            return Refuse(name.at, {P::NoSuchInstruction, std::string(written)});
        }
        int& seen = ruleLines_[spelled];
        // Also catches a name given twice in one line, since `seen` is set as the loop goes.
        if (seen != 0) return Refuse(name.at, {P::InstructionTwice, {}, {spelled}, {seen}});
        seen = line_.number;
        task.rules.push_back({kind, spelled});
    }
    return std::nullopt;
}

// ---- cases ---------------------------------------------------------------

std::optional<FileError> Reader::NeedsHead(const Field& field, std::size_t at) {
    // Works only for fields marked `once` in the table, as Line records no others.
    if (headSeen_.fields.contains(std::string(field.name))) return std::nullopt;
    return Refuse(at, {P::MissingField, {}, {std::string(field.name)}, {FormOf(field)}});
}

std::optional<FileError> Reader::Case(const Value& v) {
    // Has to come first: the last entry of task.cases and caseSeen_ still describe the case that
    // ends here.
    if (auto error = CloseCase()) return error;
    // Asked at the first case only, because from then on the head fields can no longer be given.
    if (task.cases.empty()) {
        if (auto error = NeedsHead(*FieldNamed("title"), v.nameAt)) return error;
        if (auto error = NeedsHead(*FieldNamed("start"), v.nameAt)) return error;
    }
    const std::string_view name = TrimStart(v.rest);
    if (name.empty()) return Needs(v, TaskForm::Case);
    const std::size_t nameAt = line_.text.size() - name.size();
    if (auto error = Readable(name, nameAt)) return error;
    // The names are compared as written, so two that differ only in letter case are different.
    int& seen = caseNames_[std::string(name)];
    if (seen != 0) return Refuse(nameAt, {P::CaseTwice, std::string(name), {}, {seen}});
    seen = line_.number;
    // From here on InCase holds and values go to the new case. The record is emptied with it, so
    // the case may watch and set what an earlier one did.
    caseLine_ = line_.number;
    caseSeen_ = Seen{};
    task.cases.push_back({std::string(name), false, {}, {}, kDefaultPoints});
    layout.cases.push_back({line_.number, false});
    return std::nullopt;
}

// What only a whole case tells: that it expects something, and that "ЗП"
// keys all its cells in.
std::optional<FileError> Reader::CloseCase() {
    // Nothing to close at the first case line, or at the end of a text without cases.
    if (!InCase()) return std::nullopt;
    const TaskCase& c = task.cases.back();
    // Column 0, as the refusal concerns the whole case and no word of its line.
    if (c.expected.empty()) return TaskError(caseLine_, 0, P::CaseWithoutExpect, c.name);
    // The trace ends on the LEDs the run leaves: dark when it never changed.
    const Watched* trace = nullptr;
    const Watched* leds = nullptr;
    for (const Watched& w : c.expected) {
        // A blank has no value yet that could contradict the other expectation.
        if (w.blank) continue;
        if (w.watch == Watch::Trace) trace = &w;
        if (w.watch == Watch::Leds) leds = &w;
    }
    if (trace != nullptr && leds != nullptr) {
        // With the trace 10000000 10100000 the LEDs must be expected as 10100000; with an empty
        // trace, as 00000000.
        const Bits last = trace->trace.empty() ? Bits{0} : trace->trace.back();
        if (last != leds->bits) {
            // The two expectations may come in either order. The refusal is placed on the later
            // line and names the earlier one.
            const int later = std::max(caseSeen_.traceLine, caseSeen_.ledsLine);
            const int earlier = std::min(caseSeen_.traceLine, caseSeen_.ledsLine);
            if (trace->trace.empty()) {
                return TaskError(later, 0, TaskProblem::LedsNeverLit, {}, {BitsWord(leds->bits)},
                                 {earlier});
            }
            return TaskError(later, 0, TaskProblem::TraceEndsElsewhere, BitsWord(last),
                             {BitsWord(leds->bits)}, {earlier});
        }
    }
    // One bit for each 16-bit address, so a cell set by both the head and the case counts once,
    // just as SettingOf merges them: 0900: 01 02 and the case's 0901: 05 make two cells. At 8 KB
    // it is kept off the stack.
    const auto keyed = std::make_unique<std::bitset<0x10000>>();
    for (const Setting* setting : std::initializer_list<const Setting*>{&task.common, &c.setting})
        for (const CellBytes& cells : setting->memory)
            for (std::size_t k = 0; k < cells.bytes.size(); ++k)
                keyed->set(static_cast<std::size_t>(cells.address) + k);
    const int count = static_cast<int>(keyed->count());
    if (count > kMostCellsKeyed) {
        return TaskError(caseLine_, 0, P::TooManyCells, c.name, {}, {count, kMostCellsKeyed});
    }
    return std::nullopt;
}

std::optional<FileError> Reader::Hidden(const Value& v) {
    if (!v.words.empty()) {
        return BadWord(v.words[0], v.words[0].at, {P::NothingAfter, {}, {std::string(v.name)}});
    }
    // Both marks are needed: the check reads the task's, StudentCopy the layout's.
    task.cases.back().hidden = true;
    layout.cases.back().hidden = true;
    return std::nullopt;
}

std::optional<FileError> Reader::Switches(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::Switches);
    Bits bits = 0;
    if (auto error = BitsOf(v.words[0], P::SwitchBits, bits)) return error;
    CurrentSetting().switches = bits;
    return NoMoreAfter(v, 1);
}

std::optional<FileError> Reader::Memory(const Value& v) {
    CellBytes cells;
    if (auto error = Cells(v, 0, CurrentSeen().cells, P::CellSetTwice, cells)) return error;
    // Reached only when the whole line was accepted, so no partial run is added.
    CurrentSetting().memory.push_back(std::move(cells));
    return std::nullopt;
}

std::optional<FileError> Reader::Set(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::Set);
    Register reg = Register::A;
    if (auto error = RegisterOf(v.words[0], P::NotRegister, reg)) return error;
    int16_t value = 0;
    // Held by reference: RegisterValue both tests it and fills in the line number.
    int& seen = CurrentSeen().registers[static_cast<std::size_t>(reg)];
    if (auto error = RegisterValue(v, reg, seen, P::RegisterSetTwice, value)) return error;
    CurrentSetting().registers.push_back({reg, value});
    return NoMoreAfter(v, 2);
}

// "B 3E" after set or expect: the register named once in its place (`seen`
// holds the line that named it, 0 for none) and its value.
std::optional<FileError> Reader::RegisterValue(const Value& v, Register reg, int& seen,
                                               TaskProblem twice, int16_t& value) {
    const char letter = FactsOf(reg).name;
    // Tested before the value, so a repeated register is reported as such even when no value
    // follows.
    if (seen != 0) return Refuse(v.words[0].at, {twice, {}, {std::string(1, letter)}, {seen}});
    seen = line_.number;
    if (v.words.size() < 2) {
        return Refuse(line_.text.size(),
                      {P::Needs, std::string(v.words[0].text), {}, {FormOf(TaskForm::Value)}});
    }
    int read = 0;
    if (auto error = Hex(v.words[1], 0xFFFF, P::ValueTooLarge, read)) return error;
    // Keeps the 16 bits as they are: FFFF is stored as -1 and 8000 as -32768.
    value = static_cast<int16_t>(read);
    return std::nullopt;
}

// ---- expectations --------------------------------------------------------

std::optional<FileError> Reader::Expect(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::Expect);
    const Word& what = v.words[0];
    // These words are tried before the registers; a register's name is a single letter, so they
    // cannot clash.
    if (what.text == "memory") return ExpectMemory(v);
    if (what.text == "leds" || what.text == "address" || what.text == "trace")
        return ExpectOnce(v, what.text);
    Register reg = Register::A;
    if (auto error = RegisterOf(what, P::NotWatch, reg)) return error;
    return ExpectRegister(v, reg);
}

std::optional<FileError> Reader::ExpectRegister(const Value& v, Register reg) {
    int16_t value = 0;
    int& seen = caseSeen_.watchedRegisters[static_cast<std::size_t>(reg)];
    Watched w;
    // Only the first mention may be a blank. A repeated register with "?" goes on to
    // RegisterValue, which refuses the repetition.
    if (seen == 0 && v.words.size() >= 2 && IsBlankWord(v.words[1])) {
        seen = line_.number;
        // Must precede the push_back below, since NoteBlank takes the current number of
        // expectations as this one's index. -1 says that the blank is no memory cell.
        NoteBlank(v.words[1], -1);
        w.blank = true;
    } else if (auto error = RegisterValue(v, reg, seen, P::RegisterWatchedTwice, value)) {
        return error;
    }
    w.watch = Watch::Register;
    w.reg = reg;
    w.value = value;
    task.cases.back().expected.push_back(std::move(w));
    return NoMoreAfter(v, 2);
}

std::optional<FileError> Reader::ExpectMemory(const Value& v) {
    CellBytes cells;
    if (v.words.size() < 2) {
        return Refuse(line_.text.size(),
                      {P::Needs, std::string(v.words[0].text), {}, {FormOf(TaskForm::Memory)}});
    }
    std::vector<bool> blanks;
    // Cells notes any blanks while the expectation is not yet in the list, which gives them the
    // right index.
    if (auto error = Cells(v, 1, caseSeen_.watchedCells, P::CellWatchedTwice, cells, &blanks))
        return error;
    Watched w;
    w.watch = Watch::Memory;
    w.address = cells.address;
    w.cells.assign(cells.bytes.begin(), cells.bytes.end());
    // Left empty when the line has no blank, which Meets takes as a sign to compare the whole
    // expectation.
    if (std::find(blanks.begin(), blanks.end(), true) != blanks.end()) w.blankCells = blanks;
    task.cases.back().expected.push_back(std::move(w));
    return std::nullopt;
}

// expect leds, expect address, expect trace: once each in a case.
std::optional<FileError> Reader::ExpectOnce(const Value& v, std::string_view what) {
    // The blank in this key keeps it apart from the field names Line records in the same map, as
    // those end at the first blank.
    const std::string field = "expect " + std::string(what);
    int& seen = caseSeen_.fields[field];
    if (seen != 0) return Refuse(v.nameAt, {P::Twice, {}, {field}, {seen}});
    seen = line_.number;
    Watched w;
    // Handled apart because a trace takes any number of words, even none, where the others need
    // exactly one.
    if (what == "trace") {
        caseSeen_.traceLine = line_.number;
        if (auto error = ExpectTrace(v, w)) return error;
        task.cases.back().expected.push_back(std::move(w));
        return std::nullopt;
    }
    if (v.words.size() < 2) {
        const TaskForm form = what == "leds" ? TaskForm::Leds : TaskForm::Address;
        return Refuse(line_.text.size(), {P::Needs, field, {}, {FormOf(form)}});
    }
    // CloseCase uses this line, with the trace's, to place a refusal when the two disagree.
    if (what == "leds") caseSeen_.ledsLine = line_.number;
    if (IsBlankWord(v.words[1])) {
        w.watch = what == "leds" ? Watch::Leds : Watch::Address;
        w.blank = true;
        NoteBlank(v.words[1], -1);
    } else if (what == "leds") {
        w.watch = Watch::Leds;
        if (auto error = BitsOf(v.words[1], P::LedBits, w.bits)) return error;
    } else {
        w.watch = Watch::Address;
        if (auto error = CellAddress(v.words[1], w.address)) return error;
        // A case that ran to its stop address shows that address.
        if (task.stop && w.address != *task.stop) {
            return RefuseAt(v.words[1].at, TaskProblem::AddressNotStop,
                            std::string(v.words[1].text), {std::to_string(*task.stop)});
        }
    }
    task.cases.back().expected.push_back(std::move(w));
    return NoMoreAfter(v, 2);
}

// The pictures of a trace, or one "?" for all of them: each a change of the
// lit LEDs from the dark after "СБРОС", at most one a press.
std::optional<FileError> Reader::ExpectTrace(const Value& v, Watched& w) {
    w.watch = Watch::Trace;
    if (v.words.size() >= 2 && IsBlankWord(v.words[1])) {
        // A blank covers the whole trace, so nothing may follow it.
        if (v.words.size() > 2)
            return RefuseAt(v.words[2].at, TaskProblem::BlankNotAlone,
                            std::string(v.words[2].text));
        w.blank = true;
        NoteBlank(v.words[1], -1);
        return std::nullopt;
    }
    // Starts at 1 because the word at 0 is "trace" itself. With no pictures the loop does nothing,
    // and the empty trace expects LEDs that never change.
    for (std::size_t k = 1; k < v.words.size(); ++k) {
        const Word& word = v.words[k];
        if (IsBlankWord(word)) return RefuseAt(word.at, TaskProblem::BlankNotAlone, "?");
        Bits bits = 0;
        if (auto error = BitsOf(word, P::LedBits, bits)) return error;
        const std::string picture(word.text);
        // The run begins dark and only changes are recorded, so a first picture of 00000000 could
        // never be met.
        if (w.trace.empty() && bits == 0)
            return RefuseAt(word.at, TaskProblem::TraceStartsDark, picture);
        // Two equal neighbours are no change and would never be recorded. As the word at 0 is
        // "trace", k is the picture's place counted from 1.
        if (!w.trace.empty() && w.trace.back() == bits) {
            return RefuseAt(word.at, TaskProblem::TraceRepeats, picture, {},
                            {static_cast<long long>(k)});
        }
        w.trace.push_back(bits);
    }
    // One press adds at most one picture, so with a limit of 3 a trace of four could never be met.
    // cmp_greater compares the unsigned size with the signed limit by value.
    if (std::cmp_greater(w.trace.size(), task.limit)) {
        return RefuseAt(v.words.back().at, TaskProblem::TraceTooLong, {}, {},
                        {static_cast<long long>(w.trace.size()), task.limit});
    }
    return std::nullopt;
}

void Reader::NoteBlank(const Word& w, int cell) {
    BlankPlace place;
    // The line is a view into the text that `base` points at, so the difference of the pointers is
    // where the line begins; adding w.at gives the place of the "?".
    place.offset = static_cast<std::size_t>(line_.text.data() - base) + w.at;
    place.line = line_.number;
    place.caseIndex = task.cases.size() - 1;
    // The index the expectation will have once it is added, which is why callers note a blank
    // before they push.
    place.watchIndex = task.cases.back().expected.size();
    place.cell = cell;
    layout.blanks.push_back(place);
}

std::optional<FileError> Reader::Points(const Value& v) {
    if (v.words.empty()) return Needs(v, TaskForm::Points);
    const Word& w = v.words[0];
    int points = 0;
    if (auto error = Decimal(w, points)) return error;
    // The cap in Decimal makes a very long number arrive here as a large one and not as a wrapped
    // one.
    if (points < 1 || points > kMostPoints) {
        return RefuseAt(w.at, TaskProblem::PointsOutOfRange, std::string(w.text), {},
                        {kMostPoints});
    }
    task.cases.back().points = points;
    return NoMoreAfter(v, 1);
}

// ---- the whole text ------------------------------------------------------

std::optional<FileError> Reader::Finish(int lastLine) {
    // The last case has no later case line to close it.
    if (auto error = CloseCase()) return error;
    // A text without cases is accepted only when `hidden-cases` says that some are kept elsewhere.
    if (task.cases.empty() && task.hiddenElsewhere == 0) return TaskError(lastLine, 0, P::NoCases);
    if (task.cases.empty()) {
        // A copy whose cases the teacher keeps: still a task to read.
        for (const char* name : {"title", "start"}) {
            const Field& f = *FieldNamed(name);
            if (!headSeen_.fields.contains(std::string(f.name)))
                return TaskError(lastLine, 0, P::MissingField, {}, {std::string(f.name)},
                                 {FormOf(f)});
        }
    }
    return std::nullopt;
}

files::OrError<Task> Read(std::string_view text, Layout* layout) {
    if (auto error = files::RefusalOfLength(text)) return *error;
    // Kept before the byte order mark is cut off, so that the offsets of blanks count from the
    // caller's first byte.
    const std::string_view whole = text;
    text = files::WithoutByteOrderMark(text);
    const std::string magic = MagicLine();
    files::LineCursor cursor(text);
    if (!cursor.Next()) return TaskError(0, 0, P::Empty, {}, {magic});
    const std::string_view first = files::TrimEnd(cursor.Line());
    if (first != magic) {
        const std::string prefix = std::string(kTaskMagic) + " ";
        // The min keeps substr within a first line that is shorter than the prefix; `version` is
        // then empty.
        const std::string_view version = first.substr(std::min(first.size(), prefix.size()));
        // Tells a task of another version from a text that is no task: the prefix must match and
        // be followed by digits alone.
        const bool ours = first.starts_with(prefix) && !version.empty() &&
                          version.find_first_not_of("0123456789") == npos;
        if (ours) {
            return TaskError(1, static_cast<int>(prefix.size()) + 1, P::OtherVersion,
                             std::string(version), {}, {kTaskVersion});
        }
        return TaskError(1, 1, P::NotATask, {}, {magic});
    }
    Reader reader;
    reader.base = whole.data();
    // Stays 1 when nothing follows the first line, so Finish still has a line to name.
    int last = 1;
    while (cursor.Next()) {
        last = cursor.Number();
        if (auto error = reader.Line(cursor.Number(), cursor.Line())) return *error;
    }
    if (auto error = reader.Finish(last)) return *error;
    // Written only on success; after a refusal the caller's layout stays as it was.
    if (layout != nullptr) *layout = std::move(reader.layout);
    return std::move(reader.task);
}

} // namespace

files::OrError<Task> ReadTaskFile(std::string_view text) {
    return Read(text, nullptr);
}

files::OrError<Task> ReadTaskFile(std::string_view text, std::vector<BlankPlace>& blanks) {
    Layout layout;
    files::OrError<Task> read = Read(text, &layout);
    // Replaces what the caller's list held. After a refusal the layout is untouched, so the list
    // becomes empty.
    blanks = std::move(layout.blanks);
    return read;
}

files::OrError<Task> ReadFilledTask(std::string_view text) {
    std::vector<BlankPlace> blanks;
    files::OrError<Task> read = ReadTaskFile(text, blanks);
    // Blanks are accepted by the plain reading and refused only here, where a task must be
    // complete.
    if (std::holds_alternative<Task>(read) && !blanks.empty()) {
        const BlankPlace& first = blanks.front();
        const std::string_view line = LineAround(text, first.offset);
        // Both views share one buffer, so the subtraction gives the offset within the line: a line
        // starting at byte 40 with its "?" at byte 49 gives 9.
        const auto column = static_cast<std::size_t>(first.offset) -
                            static_cast<std::size_t>(line.data() - text.data());
        const FileError place = files::LineBeingRead{first.line, line}.Refuse(column, {});
        return TaskError(place.line, place.column, TaskProblem::Blank, "?");
    }
    return read;
}

files::OrError<std::string> StudentCopy(std::string_view text, const CopyComment& comment) {
    Layout layout;
    files::OrError<Task> read = Read(text, &layout);
    // A text that cannot be read gives no copy, only the refusal.
    if (const FileError* error = std::get_if<FileError>(&read)) return *error;
    const Task& task = std::get<Task>(read);

    const int hidden = task.HiddenCount();
    const std::string count = "hidden-cases " + std::to_string(hidden);
    const int firstCase = layout.cases.empty() ? 0 : layout.cases.front().line;

    std::string copy = MagicLine() + "\n";
    files::LineCursor cursor(files::WithoutByteOrderMark(text));
    // Skips the old first line, which has already been written anew above.
    cursor.Next();
    std::size_t nextCase = 0;
    // True from a hidden case's line up to the next case line.
    bool dropping = false;
    // Comments and blank lines wait for the line after them: those just
    // above a hidden case go with it, as a note of its answer would.
    std::vector<std::string_view> waiting;
    const auto put = [&](std::string_view line) { copy.append(line).push_back('\n'); };
    // Writes the waiting lines in their order once it is known that the line after them stays.
    const auto release = [&] {
        for (const std::string_view line : waiting)
            put(line);
        waiting.clear();
    };
    while (cursor.Next()) {
        const int number = cursor.Number();
        const std::string_view line = cursor.Line();
        const std::string_view trimmed = TrimStart(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            // Inside a hidden case they are dropped at once, and so are those between it and the
            // next case line.
            if (!dropping) waiting.push_back(line);
            continue;
        }
        // The layout lists the cases in the order of the text, so comparing with the next one is
        // enough.
        const bool caseLine =
            nextCase < layout.cases.size() && layout.cases[nextCase].line == number;
        if (caseLine) {
            // Set anew at each case line, so a visible case after a hidden one is copied again.
            dropping = layout.cases[nextCase++].hidden;
            if (dropping) waiting.clear();
        }
        if (number == layout.hiddenCasesLine) {
            // The comment this writer put before the old count goes with it.
            if (!waiting.empty() && files::TrimEnd(waiting.back()) == comment(task.hiddenElsewhere))
                waiting.pop_back();
            release();
            put(comment(hidden));
            put(count);
            continue;
        }
        release();
        // Without an old count line the new one goes just before the first case, still in the
        // head, where the field is allowed. This does not depend on `dropping`, as the first case
        // may itself be hidden.
        if (layout.hiddenCasesLine == 0 && hidden > 0 && number == firstCase) {
            put(comment(hidden));
            put(count);
        }
        if (!dropping) put(line);
    }
    // Comments at the end of the text are still waiting here; they are kept unless the last case
    // was hidden.
    if (!dropping) release();
    return copy;
}

std::string BitsWord(Bits bits) {
    std::string text;
    // Bit 7 comes first, the reverse of BitsOf: A0h gives "10100000".
    for (int bit = 7; bit >= 0; --bit)
        text += ((bits >> bit) & 1) != 0 ? '1' : '0';
    return text;
}

} // namespace board::tasks
