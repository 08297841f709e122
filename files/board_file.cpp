/*
 * Writes a whole board state as a text file of named fields, listing rows, memory cells, keyed
 * ranges and breakpoints, and reads such a text back into a new board. Both directions walk the
 * same field table, so a field's form decides how its value is printed and how it is checked.
 * Reading passes the header check first, then hands each line that is neither blank nor a comment
 * to a reader object, which fills its own board and remembers where things were seen. The checks
 * that need the whole file come after the last line, and only then is the board handed out. The
 * first fault ends the reading with its place, and the partly filled board is dropped.
 */
#include "files/board_file.h"

#include "cpu/instruction_set.h"
#include "files/text_lines.h"
#include "keypad/step_run.h"
#include "machine/board_fields.h"
#include "machine/hex_text.h"
#include "monitor/memory_write.h"
#include "words/file_words.h"
#include "words/run_words.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <optional>

namespace board::files {

namespace {

namespace run = words::run;
namespace says = words::file;
using Field = BoardField;
using Form = FieldForm;
using Place = FieldPlace;
// A reference to the table itself, not a copy, because IndexOf subtracts its start from a field's
// address.
constexpr const auto& kFields = kBoardFields;
// Rows are numbered from 0, so the count is one more than the last number.
constexpr int kMaxRows = kLastListingRow + 1;

// The writer and the reader share these line words, so changing one changes both the files written
// and the files accepted.
constexpr std::string_view kRow = "Row";
constexpr std::string_view kMemory = "Memory";
constexpr std::string_view kKeyed = "Keyed";
constexpr std::string_view kBreakpoints = "Breakpoints";
constexpr int kBreakpointsPerLine = 16;
constexpr std::string_view kEnd = "End";

// The per-line limits shape only what is written; the reader takes a line with more cells, ranges
// or breakpoints.
constexpr int kCellsPerLine = 16;
constexpr int kRangesPerLine = 8;

const Field* FieldNamed(std::string_view name) {
    return BoardFieldNamed(name);
}

// Works by pointer subtraction, so the field must be an element of kFields; a reference to a copy
// would give a meaningless index into seenAt_.
std::size_t IndexOf(const Field& field) {
    return static_cast<std::size_t>(&field - kFields);
}

// Lower case is left out on purpose: captions are kept as text exactly as read, whereas numbers go
// through HexWord, which takes both cases.
bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A register value label as the panel writes it: "0", "89", "FFFF".
bool IsValueCaption(std::string_view text) {
    // A leading zero is allowed only when it is the whole text: "0" and "89" pass, "089" does not.
    if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) return false;
    for (char c : text)
        if (!IsUpperHex(c)) return false;
    return true;
}

// ---- writing ----------------------------------------------------------

// A cell's value: two digits for a byte, four for anything else (3E, 0100, FFFF).
void AppendCellValue(std::string& text, int16_t value) {
    // The unsigned cast keeps a negative cell to its 16-bit pattern: -1 becomes 0xFFFF and prints
    // as FFFF, while 0x3E fits a byte and prints as 3E. Memory() turns the pattern back with a
    // cast to int16_t.
    const auto bits = static_cast<std::uint16_t>(value);
    AppendHex(text, bits, bits <= 0xFF ? 2 : 4);
}

std::string ValueOf(const Field& f, const Board& board) {
    // Captions are text held by the panel, so they are returned before anything asks for a number.
    if (f.place == Place::Caption)
        return board.panel.State().captions[static_cast<std::size_t>(f.index)];
    const int32_t value = NumberOf(f, board);
    switch (f.form) {
    case Form::Flag:
    case Form::Decimal: return std::to_string(value);
    // An address is always four digits with its leading zeros, and is never narrowed to a signed
    // 16-bit value as the hex forms below are.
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
        // An empty row still gets its line, as the bare word without a trailing space. Dropping it
        // would make the row count differ from the Rows field, which Finish refuses.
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
    text += says::MemoryComment(kCellsPerLine) + '\n';
    // Blocks start at multiples of 16, and the inner loop trims the first and last block to cells
    // that exist. With 3E in 0803, 89 in 0805 and zeros in the rest of the block, the line is
    // "Memory 0803 3E 00 89": zeros between are written, zeros outside are left out.
    for (int block = 0; block <= MemoryCells::kLast; block += kCellsPerLine) {
        int first = 0;
        int last = 0;
        for (int cell = std::max(block, MemoryCells::kFirst);
             cell < block + kCellsPerLine && cell <= MemoryCells::kLast; ++cell) {
            if (memory.Read(cell) == 0) continue;
            // 0 stands for "none found yet", which works because memory has no cell at address 0.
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
    text += says::KeyedComment() + '\n';
    int onLine = 0;
    for (int cell = MemoryCells::kFirst; cell <= MemoryCells::kLast; ++cell) {
        if (!memory.Keyed(cell)) continue;
        int last = cell;
        // Stretches the range while the next cell is keyed too; the bound is tested first so that
        // no cell past the last is asked for.
        while (last < MemoryCells::kLast && memory.Keyed(last + 1))
            ++last;
        // The line word is written only when a range follows it. A bare "Keyed" would be refused
        // on reading, since its empty value counts as one bad address.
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
        // Jumps to the end of the range; the loop's own step then moves past it, so no cell is
        // written twice.
        cell = last;
    }
    if (onLine != 0) text += '\n';
}

// The breakpoints, several a line: "Breakpoints 0804 0810". None, no line.
void WriteBreakpoints(std::string& text, const Breakpoints& breakpoints) {
    if (breakpoints.none()) return;
    text += words::run::kBreakpointsComment;
    text += '\n';
    int onLine = 0;
    // Starts at address 0 and covers the whole set, since a breakpoint need not lie on a memory
    // cell.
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
    // One reader serves one file: Line for each statement in file order, then Finish, then Read.
    // After a refusal the board may be half filled, so it must not be taken.
    BoardReader() : board_(std::make_unique<Board>()) {}

    // Expects a line already trimmed, neither empty nor a comment. The line is split at its first
    // space: "Rows 12" gives the name "Rows" and the value "12" at offset 5.
    std::optional<FileError> Line(int number, std::string_view line) {
        // Set before any check, because the refusals made here and in the helpers quote this line
        // and its number.
        line_ = {number, line};
        // Line numbers start at 1, so 0 means End has not come yet; the number also lets the
        // refusal say where End stood.
        if (endLine_ != 0) {
            return line_.Refuse(0, says::TextAfterEndLine(endLine_));
        }
        if (line == kEnd) {
            endLine_ = number;
            return std::nullopt;
        }
        const std::size_t space = line.find(' ');
        const std::string_view name = line.substr(0, space);
        // Without a space the value starts at the end of the line, which makes it an empty view;
        // substr would throw for a position beyond that.
        const std::size_t valueAt = space == std::string_view::npos ? line.size() : space + 1;
        const std::string_view value = line.substr(valueAt);
        if (name == kEnd) return line_.Refuse(valueAt, says::MoreAfterEnd());
        // Row, Memory, Keyed and Breakpoints lines may repeat, so they are handled before the
        // once-only check on fields; the last three refuse repeats cell by cell or address by
        // address.
        if (name == kRow) return Row(value, valueAt);
        if (name == kMemory) return Memory(value, valueAt);
        if (name == kKeyed) return Keyed(value, valueAt);
        if (name == kBreakpoints) return BreakpointLine(value, valueAt);
        const Field* field = FieldNamed(name);
        if (field == nullptr) {
            return line_.RefuseWord(name, 0, says::UnknownField(Quoted(name)));
        }
        // Holds the line of the field's first appearance, 0 while there is none; Finish uses it
        // both to find missing fields and to place its refusals.
        int& seen = seenAt_[IndexOf(*field)];
        if (seen != 0) {
            return line_.Refuse(0, says::FieldTwice(name, seen));
        }
        seen = number;
        return Store(*field, value, valueAt);
    }

    // What only the whole file can tell: End, every field, the row count.
    std::optional<FileError> Finish(int lastLine) {
        // Tested first, so that a file cut short is reported as lacking its end and not as lacking
        // some field.
        if (endLine_ == 0) {
            return ErrorInLine(lastLine, says::NoEndLine());
        }
        for (const Field& f : kFields) {
            if (f.Saved() && seenAt_[IndexOf(f)] == 0) {
                return ErrorInLine(endLine_, says::MissingField(f.name));
            }
        }
        // "Rows" and "RowIndex" must stay names in the field table, as the pointers found for them
        // are used without a test.
        const int rowsLine = seenAt_[IndexOf(*FieldNamed("Rows"))];
        const int rows = board_->panel.RowCount();
        // The count can be compared only now, since Row lines may stand before or after the Rows
        // field. Three Row lines under "Rows 4" are refused at the line of the Rows field.
        if (rows != rowsCount_) {
            return ErrorInLine(rowsLine, says::RowsDiffer(rowsCount_, rows));
        }
        const int rowIndex = board_->machine.RowIndex;
        // With 3 rows the indexes up to 2 pass. A file without rows fails here even with RowIndex
        // 0.
        if (rowIndex >= rows) {
            return ErrorInLine(seenAt_[IndexOf(*FieldNamed("RowIndex"))],
                               says::RowIndexBeyond(rowIndex, rows));
        }
        // The panel shows the row the machine stands at; it is set only once that row is known to
        // exist.
        board_->panel.State().shownRow = rowIndex;
        return std::nullopt;
    }

    // Gives the board away, so it can be called only on a reader that is being given up, and only
    // once.
    std::unique_ptr<Board> Read() && { return std::move(board_); }

private:
    // 1 to 4 hex digits, upper or lower case, as a 16-bit pattern.
    static std::optional<int> HexWord(std::string_view text) {
        // Four digits at most keep the result within 0 to 65535; callers decide whether the
        // pattern is signed.
        if (text.empty() || text.size() > 4) return std::nullopt;
        return HexNumber(text, text.size());
    }

    // Checks the value against the field's form and stores it only if it passes. The offset of the
    // value in its line is passed along so that a refusal can point at it.
    std::optional<FileError> Store(const Field& f, std::string_view value, std::size_t at) {
        const std::string name(f.name);
        PanelState& panel = board_->panel.State();
        switch (f.form) {
        case Form::DisplayDigit:
            if (value.size() != 1 || !IsUpperHex(value[0])) {
                return line_.RefuseWord(value, at, says::NotDisplayDigit(name, Quoted(value)));
            }
            panel.captions[static_cast<std::size_t>(f.index)] = std::string(value);
            return std::nullopt;
        case Form::ValueCaption:
            if (!IsValueCaption(value)) {
                return line_.RefuseWord(value, at, says::NotValueCaption(name, Quoted(value)));
            }
            panel.captions[static_cast<std::size_t>(f.index)] = std::string(value);
            return std::nullopt;
        case Form::Flag:
            if (value != "0" && value != "1") {
                return line_.RefuseWord(value, at, says::NotFlag(name, Quoted(value)));
            }
            Set(f, value == "1" ? 1 : 0);
            return std::nullopt;
        case Form::Decimal: {
            long long number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            // Limits the start to a digit or a minus sign; a lone "-" still fails, because
            // from_chars then stops at the beginning and not at the end.
            const bool plain =
                !value.empty() && (value[0] == '-' || (value[0] >= '0' && value[0] <= '9'));
            // On overflow from_chars still consumes every digit, so a twenty-digit number gets
            // past this test and is refused below as out of range, while "12x" stops at the x and
            // is refused here as no decimal.
            if (!plain || stop != end ||
                (error != std::errc() && error != std::errc::result_out_of_range)) {
                return line_.RefuseWord(value, at, says::NotDecimal(name, Quoted(value)));
            }
            // The error comes into the condition because number keeps its initial 0 on overflow,
            // which could lie within the field's range.
            if (error == std::errc::result_out_of_range || number < f.min || number > f.max) {
                return line_.Refuse(at,
                                    says::DecimalOutOfRange(name, Excerpt(value), f.min, f.max));
            }
            Set(f, static_cast<int>(number));
            return std::nullopt;
        }
        case Form::Hex:
        case Form::Address: {
            const std::optional<int> bits = HexWord(value);
            if (!bits) {
                return line_.RefuseWord(value, at, says::NotHexWord(name, Quoted(value)));
            }
            // The same digits mean different numbers: FFFF is 65535 for an address and -1 for a
            // hex field. The conversion must come before the comparison with min and max.
            const int number = f.form == Form::Address ? *bits : static_cast<int16_t>(*bits);
            if (number < f.min || number > f.max) {
                return line_.Refuse(at, says::HexOutOfRange(name, Excerpt(value), f.min, f.max));
            }
            Set(f, number);
            return std::nullopt;
        }
        }
        return std::nullopt;
    }

    // Puts a number in its field's place.
    void Set(const Field& f, int value) {
        // The declared row count has no place on the board, whose count is that of its rows; it
        // waits in rowsCount_ for Finish to compare.
        if (f.place == Place::Rows)
            rowsCount_ = value;
        else
            SetNumber(f, *board_, value);
    }

    std::optional<FileError> Row(std::string_view text, std::size_t at) {
        std::vector<std::string>& rows = board_->panel.State().rows;
        // Tested before adding, so the list never grows past kMaxRows however many Row lines the
        // file has.
        if (static_cast<int>(rows.size()) == kMaxRows) {
            return line_.Refuse(0, says::TooManyRows());
        }
        // An empty row is valid. Any other must read as a listing line, but the text is kept as
        // written, not what was read from it.
        if (!text.empty() && !ReadListingLine(text)) {
            return line_.RefuseWord(text, at, says::NotListingRow(Quoted(text)));
        }
        rows.emplace_back(text);
        return std::nullopt;
    }

    // A four-digit address of a memory cell, upper or lower case.
    std::optional<FileError> Cell(std::string_view word, std::size_t at, int& cell) const {
        // Exactly four digits, unlike a cell's value: "0800" is an address, "800" is refused. The
        // output argument is set only on success.
        const std::optional<int> address =
            word.size() == 4 ? HexNumber(word, 4) : std::optional<int>();
        if (!address) {
            return line_.RefuseWord(word, at, says::NotCellAddress(Quoted(word)));
        }
        if (!MemoryCells::HasCell(*address)) {
            return line_.Refuse(at, says::NoCellAt(*address));
        }
        cell = *address;
        return std::nullopt;
    }

    // The words of a value, separated by single spaces, each with its offset.
    std::vector<std::pair<std::string_view, std::size_t>> Words(std::string_view value,
                                                                std::size_t at) const {
        std::vector<std::pair<std::string_view, std::size_t>> words;
        std::size_t start = 0;
        // The bound is inclusive, so even an empty value gives one empty word and words[0] exists
        // for Memory(). Two spaces in a row also give an empty word, which every caller refuses.
        // For "0800 3E" at offset 7 the words get offsets 7 and 12.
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
        // An address with no values is refused at the end of the line, where the first value would
        // stand.
        if (words.size() == 1) return line_.Refuse(line_.text.size(), says::NoCellValues());
        MemoryCells& memory = board_->machine.Memory;
        // The cell moves on with the word: "Memory 0800 3E 89" puts 3E in 0800 and 89 in 0801.
        for (std::size_t i = 1; i < words.size(); ++i, ++cell) {
            const auto [word, offset] = words[i];
            const std::optional<int> bits = HexWord(word);
            if (!bits) {
                return line_.RefuseWord(word, offset, says::NotCellValue(Quoted(word)));
            }
            // Cell() has checked only the first address; later values may run past the last cell.
            // This must precede the cellSeen_ test, which throws for an index beyond its size.
            if (!MemoryCells::HasCell(cell)) {
                return line_.Refuse(offset, says::NoCellAt(cell));
            }
            // A separate record is needed because a cell given the value 0 cannot be told from one
            // not yet given by its content.
            if (cellSeen_.test(static_cast<std::size_t>(cell))) {
                return line_.Refuse(offset, says::CellTwice(cell));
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
            // Without a dash the position is npos, so the first address is the whole word and the
            // range is that one cell.
            const std::size_t dash = word.find('-');
            int first = 0;
            int last = 0;
            if (auto refusal = Cell(word.substr(0, dash), offset, first)) return refusal;
            last = first;
            if (dash != std::string_view::npos) {
                // For "0800-080A" at offset 6 the dash is at 4, so the second address is placed at
                // offset 11.
                if (auto refusal = Cell(word.substr(dash + 1), offset + dash + 1, last))
                    return refusal;
                // Equal ends are accepted as a range of one cell.
                if (last < first) {
                    return line_.Refuse(offset, says::RangeBackwards(word));
                }
            }
            for (int cell = first; cell <= last; ++cell) {
                // The keyed marks themselves serve as the record of what was seen, so overlaps are
                // caught across words and lines: "0800-080A 0805" is refused at 0805.
                if (memory.Keyed(cell)) {
                    return line_.Refuse(offset, says::KeyedTwice(cell));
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
            // Only the four digits are required; there is no HasCell test here, so an address
            // without a memory cell is accepted.
            const std::optional<int> address =
                word.size() == 4 ? HexNumber(word, 4) : std::optional<int>();
            if (!address) return line_.RefuseWord(word, offset, run::BreakpointNotAnAddress(word));
            if (breakpoints.test(static_cast<std::size_t>(*address)))
                return line_.Refuse(offset, run::BreakpointTwice(*address));
            breakpoints.set(static_cast<std::size_t>(*address));
        }
        return std::nullopt;
    }

    std::unique_ptr<Board> board_;
    // One line number for each field, in the order of the table; 0 means not seen.
    std::array<int, std::size(kFields)> seenAt_{};
    // One more than the last cell's address, so that an address is its own index.
    std::bitset<MemoryCells::kLast + 1> cellSeen_;
    int rowsCount_ = 0;
    int endLine_ = 0;
    LineBeingRead line_;
};

// The first line: the magic and the version.
std::optional<FileError> CheckFirstLine(std::string_view line) {
    // The whole line must match. A line with the right magic but another version gets a refusal
    // that quotes the version; anything else is refused as not a board file.
    const std::string expected =
        std::string(kBoardFileMagic) + " " + std::to_string(kBoardFileVersion);
    if (line == expected) return std::nullopt;
    const std::string prefix = std::string(kBoardFileMagic) + " ";
    if (line.starts_with(prefix)) {
        const std::string_view version = line.substr(prefix.size());
        return LineBeingRead{1, line}.RefuseWord(
            version, prefix.size(), says::OtherBoardVersion(Quoted(version), kBoardFileVersion));
    }
    return ErrorAt(1, 1, says::NotABoardFile(expected));
}

} // namespace

std::string WriteBoardFile(const Board& board) {
    std::string text;
    // Only a first guess at the size to save reallocations; a longer text still grows as needed.
    text.reserve(4096 + board.panel.State().rows.size() * 16);
    text += kBoardFileMagic;
    text += ' ';
    text += std::to_string(kBoardFileVersion);
    // The reader skips only lines that begin with '#', so each line of the comments written here
    // and below must begin with it.
    text += '\n' + says::BoardFileComment() + '\n';
    for (const Field& f : kFields) {
        if (!f.Saved()) continue;
        if (const std::string heading = says::FieldGroupComment(f.name); !heading.empty()) {
            text += heading;
            text += '\n';
        }
        text += f.name;
        text += ' ';
        text += ValueOf(f, board);
        text += '\n';
        // The Row lines go straight after their count, ahead of the remaining fields.
        if (f.place == Place::Rows) WriteRows(text, board);
    }
    WriteMemory(text, board.machine.Memory);
    WriteKeyed(text, board.machine.Memory);
    WriteBreakpoints(text, board.panel.State().breakpoints);
    // Must come last: the reader refuses any statement after it, and takes a file without it as
    // incomplete.
    text += kEnd;
    text += '\n';
    return text;
}

OrError<std::unique_ptr<Board>> ReadBoardFile(std::string_view text) {
    if (auto refusal = RefusalOfLength(text)) return *refusal;
    LineCursor lines(WithoutByteOrderMark(text));
    if (!lines.Next()) return ErrorOfText(says::NoBoard());
    // The header is checked before the loop that skips blanks and comments, so neither may stand
    // above it.
    if (auto refusal = CheckFirstLine(TrimEnd(lines.Line()))) return *refusal;
    BoardReader reader;
    while (lines.Next()) {
        const std::string_view line = TrimEnd(lines.Line());
        // Applies after End as well, so blank lines and comments may follow it.
        if (line.empty() || line.starts_with('#')) continue;
        if (auto refusal = reader.Line(lines.Number(), line)) return *refusal;
    }
    if (auto refusal = reader.Finish(lines.Number())) return *refusal;
    return std::move(reader).Read();
}

} // namespace board::files
