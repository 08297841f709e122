#include "files/board_file.h"

#include "cpu/instruction_set.h"
#include "files/text_lines.h"
#include "keypad/step_run.h"
#include "machine/board_fields.h"
#include "machine/hex_text.h"
#include "monitor/memory_write.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <optional>

namespace board::files {

namespace {

using P = BoardProblem;
using Field = BoardField;
using Form = FieldForm;
using Place = FieldPlace;
constexpr const auto& kFields = kBoardFields;
constexpr int kMaxRows = kLastListingRow + 1;

constexpr std::string_view kRow = "Row";
constexpr std::string_view kMemory = "Memory";
constexpr std::string_view kKeyed = "Keyed";
constexpr std::string_view kBreakpoints = "Breakpoints";
constexpr int kBreakpointsPerLine = 16;
constexpr std::string_view kEnd = "End";

constexpr int kCellsPerLine = 16;
constexpr int kRangesPerLine = 8;

// The comments the writer puts in a board file, for a teacher who opens it in
// an editor. They are part of the format, as the field names are: a board
// saves to the same bytes whatever language the window speaks, and the reader
// skips them. The file's own after its first line, one before each group of
// fields by the group's first field, and the memory's, the keyed cells' and
// the breakpoints'.
constexpr std::string_view kFileComment = "# Плата «Прамитон-580»: каждая строка — поле и его "
                                          "значение";
struct GroupComment {
    std::string_view firstField;
    std::string_view text;
};
constexpr GroupComment kGroupComments[] = {
    {"Check1", "# «Авто»: 1 — галочка стоит"},
    {"ClearRow",
     "# Состояние машины: номера строк листинга десятичные, остальное шестнадцатеричное,\n"
     "# как на панели (FFFF — это -1)"},
    {"Label8", "# Индикатор: Label8..Label5 — поле адреса, Label4..Label1 — поле данных"},
    {"Label9", "# Панель регистров: A, B, C, D, E, H, L, «N», «РУС ПВВ»"},
    {"Image1(1)", "# Светодиоды: 1 — картинка Image1(n) видна и светодиод не горит, 0 — горит"},
    {"Check2", "# Переключатели X7..X0 (Check2..Check9): 1 — включён"},
    {"Rows", "# Листинг «Программа»: число строк, затем строки по порядку"},
};
// The memory's comment names kCellsPerLine.
constexpr std::string_view kMemoryComment = "# Память: адрес и до 16 значений подряд; ячейки, "
                                            "которых здесь нет, хранят 0";
static_assert(kCellsPerLine == 16, "the memory's comment names the cells a line");
constexpr std::string_view kKeyedComment = "# Ячейки, записанные клавишей «ЗП»";
constexpr std::string_view kBreakpointsComment = "# Точки останова: адреса, на которых "
                                                 "останавливается «Выполнить до останова»";

std::string_view GroupCommentBefore(std::string_view field) {
    for (const GroupComment& c : kGroupComments)
        if (c.firstField == field) return c.text;
    return {};
}

// A refusal about a field: its name, the word refused and the numbers.
Details OfField(std::string_view field, std::string_view word = {},
                std::vector<long long> numbers = {}) {
    return {std::string(word), std::move(numbers), {std::string(field)}};
}

const Field* FieldNamed(std::string_view name) {
    return BoardFieldNamed(name);
}

std::size_t IndexOf(const Field& field) {
    return static_cast<std::size_t>(&field - kFields);
}

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A register value label as the panel writes it: "0", "89", "FFFF".
bool IsValueCaption(std::string_view text) {
    if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) return false;
    for (char c : text)
        if (!IsUpperHex(c)) return false;
    return true;
}

// ---- writing ----------------------------------------------------------

// A cell's value: two digits for a byte, four for anything else (3E, 0100, FFFF).
void AppendCellValue(std::string& text, int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    AppendHex(text, bits, bits <= 0xFF ? 2 : 4);
}

std::string ValueOf(const Field& f, const Board& board) {
    if (f.place == Place::Caption)
        return board.panel.State().captions[static_cast<std::size_t>(f.index)];
    const int32_t value = NumberOf(f, board);
    switch (f.form) {
    case Form::Flag:
    case Form::Decimal: return std::to_string(value);
    case Form::Address: {
        std::string text;
        AppendHex(text, static_cast<unsigned>(value), 4);
        return text;
    }
    case Form::Hex:
    case Form::DisplayDigit:
    case Form::ValueCaption: break;
    }
    return std::string(std::string_view(HexText(static_cast<int16_t>(value))));
}

void WriteRows(std::string& text, const Board& board) {
    for (const std::string& row : board.panel.State().rows) {
        text += kRow;
        if (!row.empty()) {
            text += ' ';
            text += row;
        }
        text += '\n';
    }
}

// Each 16-cell block of addresses that holds something other than 0, from
// its first such cell to its last.
void WriteMemory(std::string& text, const MemoryCells& memory) {
    text += kMemoryComment;
    text += '\n';
    for (int block = 0; block <= MemoryCells::kLast; block += kCellsPerLine) {
        int first = 0;
        int last = 0;
        for (int cell = std::max(block, MemoryCells::kFirst);
             cell < block + kCellsPerLine && cell <= MemoryCells::kLast; ++cell) {
            if (memory.Read(cell) == 0) continue;
            if (first == 0) first = cell;
            last = cell;
        }
        if (first == 0) continue;
        text += kMemory;
        text += ' ';
        AppendHex(text, static_cast<unsigned>(first), 4);
        for (int cell = first; cell <= last; ++cell) {
            text += ' ';
            AppendCellValue(text, memory.Read(cell));
        }
        text += '\n';
    }
}

// The keyed cells as ranges, several a line: "0800-080A 0900-0902 0A00".
void WriteKeyed(std::string& text, const MemoryCells& memory) {
    text += kKeyedComment;
    text += '\n';
    int onLine = 0;
    for (int cell = MemoryCells::kFirst; cell <= MemoryCells::kLast; ++cell) {
        if (!memory.Keyed(cell)) continue;
        int last = cell;
        while (last < MemoryCells::kLast && memory.Keyed(last + 1))
            ++last;
        if (onLine == 0) text += kKeyed;
        text += ' ';
        AppendHex(text, static_cast<unsigned>(cell), 4);
        if (last > cell) {
            text += '-';
            AppendHex(text, static_cast<unsigned>(last), 4);
        }
        if (++onLine == kRangesPerLine) {
            text += '\n';
            onLine = 0;
        }
        cell = last;
    }
    if (onLine != 0) text += '\n';
}

// The breakpoints, several a line: "Breakpoints 0804 0810". None, no line.
void WriteBreakpoints(std::string& text, const Breakpoints& breakpoints) {
    if (breakpoints.none()) return;
    text += kBreakpointsComment;
    text += '\n';
    int onLine = 0;
    for (std::size_t address = 0; address < breakpoints.size(); ++address) {
        if (!breakpoints.test(address)) continue;
        if (onLine == 0) text += kBreakpoints;
        text += ' ';
        AppendHex(text, static_cast<unsigned>(address), 4);
        if (++onLine == kBreakpointsPerLine) {
            text += '\n';
            onLine = 0;
        }
    }
    if (onLine != 0) text += '\n';
}

// ---- reading ----------------------------------------------------------

// The reader of one file: the board being filled in, and where each field
// was seen.
class BoardReader {
public:
    BoardReader() : board_(std::make_unique<Board>()) {}

    std::optional<FileError> Line(int number, std::string_view line) {
        line_ = {number, line};
        if (endLine_ != 0) {
            return line_.Refuse(0, P::TextAfterEndLine, WithNumbers({endLine_}));
        }
        if (line == kEnd) {
            endLine_ = number;
            return std::nullopt;
        }
        const std::size_t space = line.find(' ');
        const std::string_view name = line.substr(0, space);
        const std::size_t valueAt = space == std::string_view::npos ? line.size() : space + 1;
        const std::string_view value = line.substr(valueAt);
        if (name == kEnd) return line_.Refuse(valueAt, P::MoreAfterEnd);
        if (name == kRow) return Row(value, valueAt);
        if (name == kMemory) return Memory(value, valueAt);
        if (name == kKeyed) return Keyed(value, valueAt);
        if (name == kBreakpoints) return BreakpointLine(value, valueAt);
        const Field* field = FieldNamed(name);
        if (field == nullptr) {
            return line_.RefuseWord(name, 0, P::UnknownField, Quoting(name));
        }
        int& seen = seenAt_[IndexOf(*field)];
        if (seen != 0) {
            return line_.Refuse(0, P::FieldTwice, OfField(name, {}, {seen}));
        }
        seen = number;
        return Store(*field, value, valueAt);
    }

    // What only the whole file can tell: End, every field, the row count.
    std::optional<FileError> Finish(int lastLine) {
        if (endLine_ == 0) {
            return Refusal(P::NoEndLine, lastLine, 0);
        }
        for (const Field& f : kFields) {
            if (f.Saved() && seenAt_[IndexOf(f)] == 0) {
                return Refusal(P::MissingField, endLine_, 0, OfField(f.name));
            }
        }
        const int rowsLine = seenAt_[IndexOf(*FieldNamed("Rows"))];
        const int rows = board_->panel.RowCount();
        if (rows != rowsCount_) {
            return Refusal(P::RowsDiffer, rowsLine, 0, WithNumbers({rowsCount_, rows}));
        }
        const int rowIndex = board_->machine.RowIndex;
        if (rowIndex >= rows) {
            return Refusal(P::RowIndexBeyond, seenAt_[IndexOf(*FieldNamed("RowIndex"))], 0,
                           WithNumbers({rowIndex, rows}));
        }
        board_->panel.State().shownRow = rowIndex;
        return std::nullopt;
    }

    std::unique_ptr<Board> Read() && { return std::move(board_); }

private:
    // 1 to 4 hex digits, upper or lower case, as a 16-bit pattern.
    static std::optional<int> HexWord(std::string_view text) {
        if (text.empty() || text.size() > 4) return std::nullopt;
        return HexNumber(text, text.size());
    }

    std::optional<FileError> Store(const Field& f, std::string_view value, std::size_t at) {
        const std::string name(f.name);
        PanelState& panel = board_->panel.State();
        switch (f.form) {
        case Form::DisplayDigit:
            if (value.size() != 1 || !IsUpperHex(value[0])) {
                return line_.RefuseWord(value, at, P::NotDisplayDigit, OfField(name, value));
            }
            panel.captions[static_cast<std::size_t>(f.index)] = std::string(value);
            return std::nullopt;
        case Form::ValueCaption:
            if (!IsValueCaption(value)) {
                return line_.RefuseWord(value, at, P::NotValueCaption, OfField(name, value));
            }
            panel.captions[static_cast<std::size_t>(f.index)] = std::string(value);
            return std::nullopt;
        case Form::Flag:
            if (value != "0" && value != "1") {
                return line_.RefuseWord(value, at, P::NotFlag, OfField(name, value));
            }
            Set(f, value == "1" ? 1 : 0);
            return std::nullopt;
        case Form::Decimal: {
            long long number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            const bool plain =
                !value.empty() && (value[0] == '-' || (value[0] >= '0' && value[0] <= '9'));
            if (!plain || stop != end ||
                (error != std::errc() && error != std::errc::result_out_of_range)) {
                return line_.RefuseWord(value, at, P::NotDecimal, OfField(name, value));
            }
            if (error == std::errc::result_out_of_range || number < f.min || number > f.max) {
                return line_.Refuse(at, P::DecimalOutOfRange, OfField(name, value, {f.min, f.max}));
            }
            Set(f, static_cast<int>(number));
            return std::nullopt;
        }
        case Form::Hex:
        case Form::Address: {
            const std::optional<int> bits = HexWord(value);
            if (!bits) {
                return line_.RefuseWord(value, at, P::NotHexWord, OfField(name, value));
            }
            const int number = f.form == Form::Address ? *bits : static_cast<int16_t>(*bits);
            if (number < f.min || number > f.max) {
                return line_.Refuse(at, P::HexOutOfRange, OfField(name, value, {f.min, f.max}));
            }
            Set(f, number);
            return std::nullopt;
        }
        }
        return std::nullopt;
    }

    // Puts a number in its field's place.
    void Set(const Field& f, int value) {
        if (f.place == Place::Rows)
            rowsCount_ = value;
        else
            SetNumber(f, *board_, value);
    }

    std::optional<FileError> Row(std::string_view text, std::size_t at) {
        std::vector<std::string>& rows = board_->panel.State().rows;
        if (static_cast<int>(rows.size()) == kMaxRows) {
            return line_.Refuse(0, P::TooManyRows);
        }
        if (!text.empty() && !ReadListingLine(text)) {
            return line_.RefuseWord(text, at, P::NotListingRow, Quoting(text));
        }
        rows.emplace_back(text);
        return std::nullopt;
    }

    // A four-digit address of a memory cell, upper or lower case.
    std::optional<FileError> Cell(std::string_view word, std::size_t at, int& cell) const {
        const std::optional<int> address =
            word.size() == 4 ? HexNumber(word, 4) : std::optional<int>();
        if (!address) {
            return line_.RefuseWord(word, at, P::NotCellAddress, Quoting(word));
        }
        if (!MemoryCells::HasCell(*address)) {
            return line_.Refuse(at, TextProblem::NoCellAt, WithNumbers({*address}));
        }
        cell = *address;
        return std::nullopt;
    }

    // The words of a value, separated by single spaces, each with its offset.
    std::vector<std::pair<std::string_view, std::size_t>> Words(std::string_view value,
                                                                std::size_t at) const {
        std::vector<std::pair<std::string_view, std::size_t>> words;
        std::size_t start = 0;
        while (start <= value.size()) {
            std::size_t end = value.find(' ', start);
            if (end == std::string_view::npos) end = value.size();
            words.emplace_back(value.substr(start, end - start), at + start);
            start = end + 1;
        }
        return words;
    }

    // "Memory 0800 3E 89 ...": the cells from the address on.
    std::optional<FileError> Memory(std::string_view value, std::size_t at) {
        const auto words = Words(value, at);
        int cell = 0;
        if (auto refusal = Cell(words[0].first, words[0].second, cell)) return refusal;
        if (words.size() == 1) return line_.Refuse(line_.text.size(), P::NoCellValues);
        MemoryCells& memory = board_->machine.Memory;
        for (std::size_t i = 1; i < words.size(); ++i, ++cell) {
            const auto [word, offset] = words[i];
            const std::optional<int> bits = HexWord(word);
            if (!bits) {
                return line_.RefuseWord(word, offset, P::NotCellValue, Quoting(word));
            }
            if (!MemoryCells::HasCell(cell)) {
                return line_.Refuse(offset, TextProblem::NoCellAt, WithNumbers({cell}));
            }
            if (cellSeen_.test(static_cast<std::size_t>(cell))) {
                return line_.Refuse(offset, P::CellTwice, WithNumbers({cell}));
            }
            cellSeen_.set(static_cast<std::size_t>(cell));
            memory.Write(cell, static_cast<int16_t>(*bits));
        }
        return std::nullopt;
    }

    // "Keyed 0800-080A 0900": cells and ranges of cells "ЗП" wrote.
    std::optional<FileError> Keyed(std::string_view value, std::size_t at) {
        MemoryCells& memory = board_->machine.Memory;
        for (const auto& [word, offset] : Words(value, at)) {
            const std::size_t dash = word.find('-');
            int first = 0;
            int last = 0;
            if (auto refusal = Cell(word.substr(0, dash), offset, first)) return refusal;
            last = first;
            if (dash != std::string_view::npos) {
                if (auto refusal = Cell(word.substr(dash + 1), offset + dash + 1, last))
                    return refusal;
                if (last < first) {
                    return line_.Refuse(offset, P::RangeBackwards, Quoting(word));
                }
            }
            for (int cell = first; cell <= last; ++cell) {
                if (memory.Keyed(cell)) {
                    return line_.Refuse(offset, P::KeyedTwice, WithNumbers({cell}));
                }
                memory.SetKeyed(cell, true);
            }
        }
        return std::nullopt;
    }

    // "Breakpoints 0804 0810": addresses where a run stops, any of 0000h to
    // 0FFFFh, each once.
    std::optional<FileError> BreakpointLine(std::string_view value, std::size_t at) {
        Breakpoints& breakpoints = board_->panel.State().breakpoints;
        for (const auto& [word, offset] : Words(value, at)) {
            const std::optional<int> address =
                word.size() == 4 ? HexNumber(word, 4) : std::optional<int>();
            if (!address)
                return line_.RefuseWord(word, offset, P::BreakpointNotAnAddress, Quoting(word));
            if (breakpoints.test(static_cast<std::size_t>(*address)))
                return line_.Refuse(offset, P::BreakpointTwice, WithNumbers({*address}));
            breakpoints.set(static_cast<std::size_t>(*address));
        }
        return std::nullopt;
    }

    std::unique_ptr<Board> board_;
    std::array<int, std::size(kFields)> seenAt_{};
    std::bitset<MemoryCells::kLast + 1> cellSeen_;
    int rowsCount_ = 0;
    int endLine_ = 0;
    LineBeingRead line_;
};

// The first line: the magic and the version.
std::optional<FileError> CheckFirstLine(std::string_view line) {
    const std::string expected =
        std::string(kBoardFileMagic) + " " + std::to_string(kBoardFileVersion);
    if (line == expected) return std::nullopt;
    const std::string prefix = std::string(kBoardFileMagic) + " ";
    if (line.starts_with(prefix)) {
        const std::string_view version = line.substr(prefix.size());
        return LineBeingRead{1, line}.RefuseWord(version, prefix.size(), P::OtherBoardVersion,
                                                 {std::string(version), {kBoardFileVersion}, {}});
    }
    return Refusal(P::NotABoardFile, 1, 1);
}

} // namespace

std::string WriteBoardFile(const Board& board) {
    std::string text;
    text.reserve(4096 + board.panel.State().rows.size() * 16);
    text += kBoardFileMagic;
    text += ' ';
    text += std::to_string(kBoardFileVersion);
    text += '\n';
    text += kFileComment;
    text += '\n';
    for (const Field& f : kFields) {
        if (!f.Saved()) continue;
        if (const std::string_view heading = GroupCommentBefore(f.name); !heading.empty()) {
            text += heading;
            text += '\n';
        }
        text += f.name;
        text += ' ';
        text += ValueOf(f, board);
        text += '\n';
        if (f.place == Place::Rows) WriteRows(text, board);
    }
    WriteMemory(text, board.machine.Memory);
    WriteKeyed(text, board.machine.Memory);
    WriteBreakpoints(text, board.panel.State().breakpoints);
    text += kEnd;
    text += '\n';
    return text;
}

OrError<std::unique_ptr<Board>> ReadBoardFile(std::string_view text) {
    if (auto refusal = RefusalOfLength(text)) return *refusal;
    LineCursor lines(WithoutByteOrderMark(text));
    if (!lines.Next()) return Refusal(P::NoBoard, 0, 0);
    if (auto refusal = CheckFirstLine(TrimEnd(lines.Line()))) return *refusal;
    BoardReader reader;
    while (lines.Next()) {
        const std::string_view line = TrimEnd(lines.Line());
        if (line.empty() || line.starts_with('#')) continue;
        if (auto refusal = reader.Line(lines.Number(), line)) return *refusal;
    }
    if (auto refusal = reader.Finish(lines.Number())) return *refusal;
    return std::move(reader).Read();
}

} // namespace board::files
