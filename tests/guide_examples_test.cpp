// The worked examples of the students' guide (docs/guide.ru.md), run on the
// board: each example is keyed in and stepped exactly as the guide tells the
// student, and the panel must show what the guide's tables say.
//
// An example in the guide lies between two marker lines and holds a program
// table and one or more tables of key presses:
//
//   <!-- example: switches-on-leds -->
//   | Адрес | Байты | Команда | Пояснение |      one instruction a row; the
//   |---|---|---|---|                            bytes have the opcode's length
//   | 0800 | 3E 89 | MVI A,89h | ... |           and the name the board gives
//                                                them; further columns are prose
//   | Нажмите | Индикатор | A | N | РУС ПВВ | Светодиоды |
//   |---|---|---|---|---|---|
//   | 0 8 0 0 УСТ.АД | 0800 0800 | 0 | 0 | 0 | ○○○○○○○○ |
//   | ПУСК ×3 | ... |                            keys, then the panel after them
//   <!-- example end -->
//
// A key cell holds one key per word: "0" to "F", "УСТ.АД", "ЗП", "ПУСК",
// "СБРОС", "Xn=1" or "Xn=0" to set switch Xn, "×n" to repeat the word before
// it n times in all, or "—" for no key. Every press must be done, not refused.
// Value columns: "Индикатор" (always there), the registers "A" to "L", "N",
// "РУС ПВВ" and "Светодиоды" (● lit, ○ dark, bit 7 first). A column that a
// table leaves out must show 0 (all LEDs dark) after each of its rows. After
// the last row memory must hold every byte of the program: the keys of the
// example are the ones that key it in.
//
// Each example with a program table also has its program as a file,
// docs/examples/NAME.hex: read, loaded by pressing the board's keys, it must
// leave memory as the table says and then run as the tables say.
#include "board_driver.h"
#include "guide_text.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "files/intel_hex.h"
#include "words/file_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using boardtest::Board;
using guidetext::Cells;
using guidetext::GuideText;
using guidetext::HexNumber;
using guidetext::IsSeparatorRow;
using guidetext::Trim;

constexpr std::string_view kBeginPrefix = "<!-- example: ";
constexpr std::string_view kBeginSuffix = " -->";
constexpr std::string_view kEndMarker = "<!-- example end -->";
constexpr std::string_view kLit = "●";
constexpr std::string_view kDark = "○";

// Value columns of a key table, and where the driver shows each.
constexpr std::string_view kDisplayColumn = "Индикатор";
constexpr std::string_view kLedColumn = "Светодиоды";
// Register-panel columns: the guide's name and the driver's (Registers()).
const std::vector<std::pair<std::string_view, std::string_view>> kPanelColumns = {
    {"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"},       {"E", "E"},
    {"H", "H"}, {"L", "L"}, {"N", "N"}, {"РУС ПВВ", "CW"}};

struct ProgramRow {
    int line = 0;
    int address = 0;
    std::vector<int> bytes;
    std::string mnemonic;
};

struct KeyRow {
    int line = 0;
    std::vector<std::string> cells; // one per column of its table
};

struct KeyTable {
    std::vector<std::string> columns; // "Нажмите" first
    std::vector<KeyRow> rows;
};

struct Example {
    std::string name;
    int line = 0;
    std::vector<ProgramRow> program;
    std::vector<KeyTable> keyTables;
    std::vector<std::string> problems; // what the reading found wrong
};

struct Guide {
    std::vector<Example> examples;
    std::vector<std::string> problems; // outside any example
};

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string At(int line) {
    return "line " + std::to_string(line) + ": ";
}

void ReadProgramTable(const std::vector<std::pair<int, std::vector<std::string>>>& rows,
                      Example& example) {
    const std::vector<std::string>& header = rows.front().second;
    if (header.size() < 3 || header[1] != "Байты" || header[2] != "Команда") {
        example.problems.push_back(At(rows.front().first) +
                                   "a program table begins | Адрес | Байты | Команда |");
        return;
    }
    for (std::size_t i = 2; i < rows.size(); ++i) {
        const auto& [line, cells] = rows[i];
        ProgramRow row;
        row.line = line;
        row.address = HexNumber(cells[0], 4);
        if (row.address < 0) {
            example.problems.push_back(At(line) + "address \"" + cells[0] +
                                       "\" is not four hex digits");
        }
        for (const std::string& word : Words(cells.size() > 1 ? cells[1] : "")) {
            const int byte = HexNumber(word, 2);
            if (byte < 0) example.problems.push_back(At(line) + "byte \"" + word + "\" is not hex");
            row.bytes.push_back(byte);
        }
        if (row.bytes.empty())
            example.problems.push_back(At(line) + "an instruction without bytes");
        row.mnemonic = cells.size() > 2 ? cells[2] : "";
        example.program.push_back(row);
    }
}

bool KnownValueColumn(std::string_view column) {
    if (column == kDisplayColumn || column == kLedColumn) return true;
    return std::any_of(kPanelColumns.begin(), kPanelColumns.end(),
                       [&](const auto& c) { return c.first == column; });
}

void ReadKeyTable(const std::vector<std::pair<int, std::vector<std::string>>>& rows,
                  Example& example) {
    KeyTable table;
    table.columns = rows.front().second;
    for (std::size_t i = 1; i < table.columns.size(); ++i) {
        if (!KnownValueColumn(table.columns[i])) {
            example.problems.push_back(At(rows.front().first) + "unknown column \"" +
                                       table.columns[i] + "\"");
        }
    }
    if (std::find(table.columns.begin(), table.columns.end(), kDisplayColumn) ==
        table.columns.end()) {
        example.problems.push_back(At(rows.front().first) + "a key table without \"Индикатор\"");
    }
    for (std::size_t i = 2; i < rows.size(); ++i) {
        const auto& [line, cells] = rows[i];
        if (cells.size() != table.columns.size()) {
            example.problems.push_back(At(line) + "the row has " + std::to_string(cells.size()) +
                                       " cells, the header " +
                                       std::to_string(table.columns.size()));
            continue;
        }
        table.rows.push_back({line, cells});
    }
    example.keyTables.push_back(std::move(table));
}

void ReadTable(const std::vector<std::pair<int, std::vector<std::string>>>& rows,
               Example& example) {
    if (rows.size() < 2 || !IsSeparatorRow(rows[1].second)) {
        example.problems.push_back(At(rows.front().first) +
                                   "a table needs a header and a separator row");
        return;
    }
    const std::string& first = rows.front().second.front();
    if (first == "Адрес") {
        ReadProgramTable(rows, example);
    } else if (first == "Нажмите") {
        ReadKeyTable(rows, example);
    } else {
        example.problems.push_back(At(rows.front().first) + "a table in an example begins " +
                                   "with \"Адрес\" (the program) or \"Нажмите\" (the keys)");
    }
}

Guide ReadGuide(std::string_view text) {
    Guide guide;
    Example* open = nullptr;
    std::vector<std::pair<int, std::vector<std::string>>> table;
    auto endTable = [&] {
        if (!table.empty() && open != nullptr) ReadTable(table, *open);
        table.clear();
    };
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string_view line = Trim(raw);
        if (line.starts_with(kBeginPrefix) && line.ends_with(kBeginSuffix)) {
            endTable();
            if (open != nullptr) {
                open->problems.push_back(At(number) + "the example is not closed before the next");
            }
            guide.examples.push_back({});
            open = &guide.examples.back();
            open->line = number;
            open->name = std::string(line.substr(
                kBeginPrefix.size(), line.size() - kBeginPrefix.size() - kBeginSuffix.size()));
            continue;
        }
        if (line == kEndMarker) {
            endTable();
            if (open == nullptr) guide.problems.push_back(At(number) + "an end without a begin");
            open = nullptr;
            continue;
        }
        if (open != nullptr && line.starts_with('|')) {
            table.emplace_back(number, Cells(line));
        } else {
            endTable();
        }
    }
    endTable();
    if (open != nullptr) open->problems.push_back(At(open->line) + "the example is not closed");
    return guide;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems)
        text += "\n  " + p;
    return text;
}

// The program rows against the board's own names and lengths.
std::vector<std::string> ProgramProblems(const Example& example) {
    std::vector<std::string> problems;
    if (example.program.empty()) problems.push_back(At(example.line) + "no program table");
    for (const ProgramRow& row : example.program) {
        if (row.bytes.empty()) continue;
        const auto byte = [&](std::size_t i) {
            return static_cast<int16_t>(i < row.bytes.size() ? row.bytes[i] : 0);
        };
        const int length = board::Module9::OpcodeLength(byte(0));
        if (length != static_cast<int>(row.bytes.size())) {
            problems.push_back(At(row.line) + std::to_string(row.bytes.size()) +
                               " bytes, but the opcode's length is " + std::to_string(length));
        }
        const std::string name = board::Disassemble(byte(0), byte(1), byte(2));
        if (name != row.mnemonic) {
            problems.push_back(At(row.line) + "\"" + row.mnemonic +
                               "\", but the board writes these bytes as \"" + name + "\"");
        }
    }
    return problems;
}

// The keys of one cell as driver tokens; a problem for a word it cannot press.
std::vector<std::string> Keys(const std::string& cell, int line,
                              std::vector<std::string>& problems) {
    std::vector<std::string> keys;
    if (cell == "—") return keys;
    for (const std::string& word : Words(cell)) {
        const bool digit = word.size() == 1 && HexNumber(word, 1) >= 0;
        const bool named = word == boardtest::kSetAddress || word == boardtest::kWrite ||
                           word == boardtest::kRun || word == boardtest::kReset;
        const bool toggle = word.size() == 4 && word[0] == 'X' && word[1] >= '0' &&
                            word[1] <= '7' && word[2] == '=' && (word[3] == '0' || word[3] == '1');
        if (digit || named || toggle) {
            keys.push_back(word);
        } else if (word.starts_with("×") && !keys.empty()) {
            const int times = std::atoi(word.c_str() + std::string_view("×").size());
            if (times < 2) problems.push_back(At(line) + "a repeat \"" + word + "\" below 2");
            for (int i = 1; i < times; ++i)
                keys.push_back(keys.back());
        } else {
            problems.push_back(At(line) + "no such key: \"" + word + "\"");
        }
    }
    return keys;
}

// "A=89 B=0 ... N=2 CW=89" as a map from name to caption.
std::map<std::string, std::string> PanelValues(const Board& b) {
    std::map<std::string, std::string> values;
    for (const std::string& word : Words(b.Registers())) {
        const auto eq = word.find('=');
        values[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return values;
}

// True when the text is eight lamps, each ● or ○.
bool AreEightLamps(std::string_view lamps) {
    int count = 0;
    for (; !lamps.empty(); ++count) {
        if (lamps.starts_with(kLit)) {
            lamps.remove_prefix(kLit.size());
        } else if (lamps.starts_with(kDark)) {
            lamps.remove_prefix(kDark.size());
        } else {
            return false;
        }
    }
    return count == 8;
}

// The driver's "10000001" as the guide writes it, "●○○○○○○●".
std::string Lamps(std::string_view bits) {
    std::string lamps;
    for (char bit : bits)
        lamps += bit == '1' ? kLit : kDark;
    return lamps;
}

// Compares the panel after one row with what the row says; a column the
// table leaves out must show 0.
void ComparePanel(const Board& b, const KeyTable& table, const KeyRow& row,
                  std::vector<std::string>& problems) {
    auto stated = [&](std::string_view column) -> const std::string* {
        for (std::size_t i = 1; i < table.columns.size(); ++i)
            if (table.columns[i] == column) return &row.cells[i];
        return nullptr;
    };
    auto compare = [&](std::string_view column, const std::string& guide,
                       const std::string& board) {
        if (guide != board) {
            problems.push_back(At(row.line) + "after \"" + row.cells[0] + "\" " +
                               std::string(column) + " is \"" + board + "\", the guide says \"" +
                               guide + "\"");
        }
    };
    if (const std::string* display = stated(kDisplayColumn)) {
        compare(kDisplayColumn, *display, b.Display());
    }
    const std::map<std::string, std::string> values = PanelValues(b);
    for (const auto& [column, name] : kPanelColumns) {
        const std::string* value = stated(column);
        compare(column, value != nullptr ? *value : "0", values.at(std::string(name)));
    }
    const std::string* lamps = stated(kLedColumn);
    if (lamps != nullptr && !AreEightLamps(*lamps)) {
        problems.push_back(At(row.line) + "\"" + *lamps + "\" is not eight lamps ● or ○");
    } else {
        compare(kLedColumn, lamps != nullptr ? *lamps : Lamps("00000000"), Lamps(b.Leds()));
    }
}

// Presses the keys of one row and compares the panel after them.
void RunRow(const KeyTable& table, const KeyRow& row, Board& b,
            std::vector<std::string>& problems) {
    for (const std::string& key : Keys(row.cells[0], row.line, problems)) {
        const board::Outcome outcome = b.Key(key);
        if (!outcome.Done()) {
            problems.push_back(At(row.line) + "\"" + key +
                               "\" is refused: " + boardtest::Describe(outcome));
        }
    }
    ComparePanel(b, table, row, problems);
}

// Memory against the program table: every byte of it where it belongs.
void CompareMemory(const Example& example, const Board& b, std::vector<std::string>& problems) {
    for (const ProgramRow& row : example.program) {
        for (std::size_t i = 0; i < row.bytes.size(); ++i) {
            const int address = row.address + static_cast<int>(i);
            if (!board::MemoryCells::HasCell(address)) {
                problems.push_back(At(row.line) + "address " + boardtest::Hex4(address) +
                                   " has no memory cell");
            } else if (b.Cell(address) != row.bytes[i]) {
                problems.push_back(At(row.line) + "memory at " + boardtest::Hex4(address) +
                                   " holds " + boardtest::Hex(b.Cell(address)) +
                                   " after the keys, the program says " +
                                   boardtest::Hex(row.bytes[i]));
            }
        }
    }
}

// Presses the example's keys on the board, as the student would.
std::vector<std::string> RunProblems(const Example& example, Board& b) {
    std::vector<std::string> problems;
    int rowsRun = 0;
    for (const KeyTable& table : example.keyTables) {
        for (const KeyRow& row : table.rows) {
            RunRow(table, row, b, problems);
            ++rowsRun;
        }
    }
    if (rowsRun == 0) problems.push_back(At(example.line) + "no key table");
    CompareMemory(example, b, problems);
    return problems;
}

// Everything wrong with one example, from reading it to running it on a
// board started up afresh.
std::vector<std::string> AllProblems(const Example& example) {
    std::vector<std::string> problems = example.problems;
    Board b;
    for (const auto& found : {ProgramProblems(example), RunProblems(example, b)})
        problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

std::string Where(const Example& example) {
    return "docs/guide.ru.md, example " + example.name + ":";
}

TEST(GuideExamples, AtLeastThreeAreFoundAndRead) {
    const Guide guide = ReadGuide(GuideText());
    EXPECT_GE(guide.examples.size(), 3u) << "docs/guide.ru.md holds too few examples";
    EXPECT_TRUE(guide.problems.empty()) << "docs/guide.ru.md:" << Joined(guide.problems);
    for (const Example& example : guide.examples) {
        EXPECT_TRUE(example.problems.empty()) << Where(example) << Joined(example.problems);
    }
}

TEST(GuideExamples, ProgramsAreWrittenAsTheBoardNamesThem) {
    for (const Example& example : ReadGuide(GuideText()).examples) {
        const std::vector<std::string> problems = ProgramProblems(example);
        EXPECT_TRUE(problems.empty()) << Where(example) << Joined(problems);
    }
}

TEST(GuideExamples, TheKeysShowWhatTheGuideSays) {
    for (const Example& example : ReadGuide(GuideText()).examples) {
        Board b;
        const std::vector<std::string> problems = RunProblems(example, b);
        EXPECT_TRUE(problems.empty()) << Where(example) << Joined(problems);
    }
}

// The guide promises the same panel after "СБРОС" with the switches off, in a
// classroom where other programs ran before: memory, the mirror cells and the
// listing keep what they held.
TEST(GuideExamples, TheKeysShowTheSameAfterTheOtherExamplesAndAReset) {
    const Guide guide = ReadGuide(GuideText());
    for (const Example& example : guide.examples) {
        Board b;
        for (const Example& other : guide.examples) {
            if (&other != &example) RunProblems(other, b);
        }
        b.Press("СБРОС X7=0 X6=0 X5=0 X4=0 X3=0 X2=0 X1=0 X0=0");
        const std::vector<std::string> problems = RunProblems(example, b);
        EXPECT_TRUE(problems.empty()) << Where(example) << Joined(problems);
    }
}

// ---- the examples as files -----------------------------------------------

// docs/examples/NAME.hex holds the program of the example NAME as Intel HEX,
// for students to open instead of keying it in. Opened, it is loaded by
// pressing the board's keys and then stands at its first address, as
// "0 8 0 0 УСТ.АД" leaves a board after keying by hand.

const std::string kExamplesFolder = std::string(BOARD_SOURCE_DIR) + "/docs/examples";

std::string ExampleFile(const std::string& name) {
    std::ifstream in(kExamplesFolder + "/" + name + ".hex", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where a run from the loaded program begins: the row after the last one,
// before the first "ПУСК", "СБРОС" or switch, that writes with "ЗП". The rows
// before it key the program in; their display shows each byte's digits in
// the data field and the latch advancing byte by byte, which a loaded board
// never passed through. Loading ends as the first of the remaining rows
// begins ("0 8 0 0 УСТ.АД"), so from there the whole panel, data field
// included, must show what the guide says. In write-after-a-jump that row
// also steps: "0 8 0 0 УСТ.АД ПУСК".
std::vector<std::pair<const KeyTable*, const KeyRow*>> RowsAfterKeyingIn(const Example& example) {
    std::vector<std::pair<const KeyTable*, const KeyRow*>> rows;
    for (const KeyTable& table : example.keyTables)
        for (const KeyRow& row : table.rows)
            rows.emplace_back(&table, &row);
    std::size_t firstRun = 0;
    std::vector<std::string> ignored;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string> keys = Keys(rows[i].second->cells[0], 0, ignored);
        const bool runs = std::any_of(keys.begin(), keys.end(), [](const std::string& key) {
            return key == boardtest::kRun || key == boardtest::kReset || key.starts_with('X');
        });
        if (runs) break;
        if (std::find(keys.begin(), keys.end(), boardtest::kWrite) != keys.end()) firstRun = i + 1;
    }
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(firstRun));
    return rows;
}

// Everything wrong with an example's file: reading it, loading it, the
// memory it leaves, and the run from there.
std::vector<std::string> FileProblems(const Example& example) {
    const std::string where = "docs/examples/" + example.name + ".hex: ";
    const auto read = board::files::ReadIntelHex(ExampleFile(example.name));
    if (const auto* error = std::get_if<board::files::FileError>(&read))
        return {where + board::words::file::Say(*error)};
    const board::files::Program& program = std::get<board::files::Program>(read);

    std::vector<std::string> problems;
    std::size_t tableBytes = 0;
    for (const ProgramRow& row : example.program)
        tableBytes += row.bytes.size();
    if (program.bytes.size() != tableBytes) {
        problems.push_back(where + std::to_string(program.bytes.size()) +
                           " bytes, the program table " + std::to_string(tableBytes));
    }
    Board b;
    b.PressAll(board::files::PressesFor(program));
    if (b.refusedPresses != 0) problems.push_back(where + "a press of the loading was refused");
    const std::string start = boardtest::Hex4(program.FirstAddress());
    if (b.Display() != start + " " + start) {
        problems.push_back(where + "after loading the display shows " + b.Display() + ", not " +
                           start + " " + start);
    }
    CompareMemory(example, b, problems);
    const auto rows = RowsAfterKeyingIn(example);
    if (rows.empty()) problems.push_back(At(example.line) + "no rows to run after keying in");
    for (const auto& [table, row] : rows)
        RunRow(*table, *row, b, problems);
    return problems;
}

TEST(GuideExampleFiles, EachProgramHasItsFileAndEachFileItsExample) {
    std::set<std::string> programs;
    for (const Example& example : ReadGuide(GuideText()).examples) {
        if (example.program.empty()) continue;
        programs.insert(example.name);
        EXPECT_TRUE(std::filesystem::exists(kExamplesFolder + "/" + example.name + ".hex"))
            << Where(example) << " no docs/examples/" << example.name << ".hex";
    }
    EXPECT_GE(programs.size(), 4u);
    for (const auto& entry : std::filesystem::directory_iterator(kExamplesFolder)) {
        const std::filesystem::path& path = entry.path();
        // A program as Intel HEX, or the same program as a source beside it
        // (checked against its HEX file by the assembler's tests).
        EXPECT_TRUE(path.extension() == ".hex" || path.extension() == ".asm") << path;
        EXPECT_TRUE(programs.count(path.stem().string()) == 1)
            << path << " is the program of no example in docs/guide.ru.md";
    }
}

TEST(GuideExampleFiles, LoadedByPressingTheyRunAsTheGuideSays) {
    for (const Example& example : ReadGuide(GuideText()).examples) {
        if (example.program.empty()) continue;
        const std::vector<std::string> problems = FileProblems(example);
        EXPECT_TRUE(problems.empty()) << Where(example) << Joined(problems);
    }
}

// The checker itself, on a small example: as written it passes; each slip a
// writer could make is caught with a problem that names it.
constexpr std::string_view kSample = R"(
<!-- example: sample -->
| Адрес | Байты | Команда | Пояснение |
|---|---|---|---|
| 0800 | 3E 89 | MVI A,89h | control word |
| 0802 | D3 FB | OUT 0FBh | |
| 0804 | 3E 81 | MVI A,81h | |
| 0806 | D3 F9 | OUT 0F9h | |

| Нажмите | Индикатор | A | N | РУС ПВВ | Светодиоды |
|---|---|---|---|---|---|
| 0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП | 0804 FBFB | 0 | 0 | 0 | ○○○○○○○○ |
| 3 E ЗП 8 1 ЗП D 3 ЗП F 9 ЗП | 0808 F9F9 | 0 | 0 | 0 | ○○○○○○○○ |
| 0 8 0 0 УСТ.АД ПУСК ×2 | 0804 0800 | 89 | 2 | 89 | ○○○○○○○○ |
| ПУСК ПУСК | 0808 0800 | 81 | 2 | 89 | ●○○○○○○● |
<!-- example end -->
)";

struct Slip {
    const char* what;
    const char* from; // occurs once in kSample
    const char* to;
    const char* named; // part of the problem reported
};

// clang-format off
const Slip kSlips[] = {
    {"wrong display",        "| 0804 0800 | 89 |",   "| 0806 0800 | 89 |",   "Индикатор is \"0804 0800\""},
    {"wrong register",       "| 81 | 2 | 89 |",      "| 80 | 2 | 89 |",      "A is \"81\""},
    {"wrong length under N", "| 89 | 2 | 89 |",      "| 89 | 3 | 89 |",      "N is \"2\""},
    {"wrong control word",   "| 2 | 89 | ●",         "| 2 | 99 | ●",         "РУС ПВВ is \"89\""},
    {"wrong LEDs",           "●○○○○○○●",             "●○○○○○●○",             "Светодиоды is \"●○○○○○○●\""},
    {"not eight lamps",      "●○○○○○○●",             "●○○○○○○",              "not eight lamps"},
    {"column left out",      "| A | N |",            "| B | N |",            "A is \"89\", the guide says \"0\""},
    {"wrong mnemonic",       "OUT 0F9h",             "OUT 0FAh",             "writes these bytes as \"OUT 0F9h\""},
    {"byte too many",        "| 3E 81 |",            "| 3E 81 00 |",         "opcode's length is 2"},
    {"keys miss a byte",     "8 1 ЗП D 3",           "8 2 ЗП D 3",           "memory at 0805 holds 82"},
    {"refused press",        "| 0 8 0 0 УСТ.АД 3 E", "| ЗП 0 8 0 0 УСТ.АД 3 E", "\"ЗП\" is refused"},
    {"unknown key",          "| ПУСК ПУСК |",        "| ПУСК ПУКС |",        "no such key: \"ПУКС\""},
    {"unknown column",       "| Светодиоды |",       "| Лампы |",            "unknown column \"Лампы\""},
    {"end marker missing",   "<!-- example end -->", "",                     "not closed"},
};
// clang-format on

TEST(GuideExampleChecker, PassesTheSampleAsWritten) {
    const Guide guide = ReadGuide(kSample);
    ASSERT_EQ(guide.examples.size(), 1u);
    EXPECT_TRUE(AllProblems(guide.examples[0]).empty()) << Joined(AllProblems(guide.examples[0]));
}

TEST(GuideExampleChecker, NamesEachSlip) {
    for (const Slip& slip : kSlips) {
        SCOPED_TRACE(slip.what);
        std::string text(kSample);
        const std::size_t at = text.find(slip.from);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(text.find(slip.from, at + 1), std::string::npos);
        text.replace(at, std::string_view(slip.from).size(), slip.to);

        const Guide guide = ReadGuide(text);
        ASSERT_EQ(guide.examples.size(), 1u);
        const std::vector<std::string> problems = AllProblems(guide.examples[0]);
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
            return p.find(slip.named) != std::string::npos;
        });
        EXPECT_TRUE(named) << "expected a problem naming: " << slip.named << Joined(problems);
    }
}

} // namespace
