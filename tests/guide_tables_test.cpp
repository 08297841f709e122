// The tables of the students' guide (docs/guide.ru.md) that state the board's
// facts in prose, outside the worked examples, checked against what the board
// does:
//
//   "Порты: светодиоды и переключатели"   each port command's codes and what
//                                          it does; which control words open
//                                          the LEDs and the switches
//   "Ячейки-зеркала регистров"             which register each mirror cell
//                                          holds after a step
//   "Когда плата отказывается"             the addresses where "ЗП" and "ПУСК"
//                                          are refused, the listing's length
//
// Each check runs the board itself, so a table that gains, loses or moves a
// fact fails here with the line of the guide to correct.
#include "board_driver.h"
#include "guide_text.h"

#include "cpu/instruction_set.h"
#include "ppi/ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using boardtest::Board;
using boardtest::I16;
using guidetext::HexNumber;
using guidetext::Table;

constexpr int kOut = 0xD3;
constexpr int kIn = 0xDB;

std::string At(int line) {
    return "docs/guide.ru.md, line " + std::to_string(line) + ": ";
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems)
        text += "\n  " + p;
    return text;
}

// The one table of a section whose header begins with `first`.
std::optional<Table> TableOf(std::string_view heading, std::string_view first) {
    for (const Table& table : guidetext::TablesUnder(guidetext::GuideText(), heading))
        if (!table.header.empty() && table.header.front() == first) return table;
    return std::nullopt;
}

// --- Ports ---------------------------------------------------------------

constexpr std::string_view kPortsHeading = "### Порты: светодиоды и переключатели";

enum class PortEffect { None, ControlWord, Leds, Switches, Several };

std::string_view NameOf(PortEffect effect) {
    switch (effect) {
    case PortEffect::None: return "nothing";
    case PortEffect::ControlWord: return "A to the control word";
    case PortEffect::Leds: return "A on the LEDs";
    case PortEffect::Switches: return "the switches to A";
    case PortEffect::Several: return "more than one thing";
    }
    return {};
}

// What one port instruction does on a board whose control word opens both
// ports: A goes to the control word, A shows on the LEDs, or the switches go
// to A.
PortEffect EffectOf(int opcode, int port) {
    Board b;
    b.Press("X7=1 X5=1 X2=1 X0=1"); // A5h
    b.m.ControlWord = 0x89;
    b.m.RegA = 0x5A;
    board::ExecutePortInstruction(b.m, b.panel, I16(opcode), I16(port));
    const bool word = b.m.ControlWord != 0x89;
    const bool leds = b.Leds() != "00000000";
    const bool switches = b.m.RegA == 0xA5;
    if (word + leds + switches > 1) return PortEffect::Several;
    if (word) return PortEffect::ControlWord;
    if (leds) return PortEffect::Leds;
    if (switches) return PortEffect::Switches;
    return PortEffect::None;
}

// The effect a row's prose names first: "записывает A в управляющее слово",
// "показывает A на светодиодах", "загружает в A положение переключателей".
PortEffect EffectNamed(const std::string& prose) {
    const std::pair<std::string_view, PortEffect> names[] = {
        {"управляющее слово", PortEffect::ControlWord},
        {"на светодиодах", PortEffect::Leds},
        {"переключател", PortEffect::Switches},
    };
    PortEffect named = PortEffect::None;
    std::size_t first = std::string::npos;
    for (const auto& [words, effect] : names) {
        const std::size_t at = prose.find(words);
        if (at < first) {
            first = at;
            named = effect;
        }
    }
    return named;
}

// The codes of a port command as the board writes it ("OUT 0F9h" is D3 F9).
std::optional<std::pair<int, int>> CodesOf(std::string_view command) {
    for (int opcode : {kOut, kIn})
        for (int port = 0; port <= 0xFF; ++port)
            if (board::Disassemble(I16(opcode), I16(port), 0) == command)
                return std::pair(opcode, port);
    return std::nullopt;
}

TEST(GuideTables, PortCommandsDoWhatTheGuideSays) {
    const std::optional<Table> table = TableOf(kPortsHeading, "Команда");
    ASSERT_TRUE(table) << "no table | Команда | Коды | Что делает | under " << kPortsHeading;
    std::vector<std::string> problems;
    std::set<PortEffect> described;
    for (const auto& [line, cells] : table->rows) {
        if (cells.size() < 3) {
            problems.push_back(At(line) + "a row of three cells");
            continue;
        }
        const std::string& codes = cells[1];
        const int opcode = HexNumber(codes.substr(0, 2), 2);
        const int port = codes.size() == 5 && codes[2] == ' ' ? HexNumber(codes.substr(3), 2) : -1;
        if (opcode < 0 || port < 0) {
            problems.push_back(At(line) + "codes \"" + codes + "\" are not two hex bytes");
            continue;
        }
        const std::string name = board::Disassemble(I16(opcode), I16(port), 0);
        if (name != cells[0]) {
            problems.push_back(At(line) + "the board writes " + codes + " as \"" + name +
                               "\", the guide says \"" + cells[0] + "\"");
        }
        const PortEffect effect = EffectOf(opcode, port);
        if (effect != EffectNamed(cells[2])) {
            problems.push_back(At(line) + codes + " puts " + std::string(NameOf(effect)) +
                               ", not what \"" + cells[2] + "\" says");
        }
        if (!described.insert(effect).second)
            problems.push_back(At(line) + "a second command that puts " +
                               std::string(NameOf(effect)));
    }
    for (PortEffect port : {PortEffect::ControlWord, PortEffect::Leds, PortEffect::Switches})
        if (!described.contains(port))
            problems.push_back(At(table->line) + "no command that puts " +
                               std::string(NameOf(port)));
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Whether OUT to the LED port shows A, and IN from the switch port reads the
// switches, under a control word.
bool OpensLeds(int controlWord, int ledPort) {
    Board b;
    b.m.ControlWord = I16(controlWord);
    b.m.RegA = 0xFF;
    board::ExecutePortInstruction(b.m, b.panel, kOut, I16(ledPort));
    return b.Leds() == "11111111";
}

bool OpensSwitches(int controlWord, int switchPort) {
    Board b;
    b.Press("X0=1");
    b.m.ControlWord = I16(controlWord);
    board::ExecutePortInstruction(b.m, b.panel, kIn, I16(switchPort));
    return b.m.RegA == 1;
}

// | Управляющее слово | Светодиоды, OUT 0F9h | Переключатели, IN 0FAh |: the
// words of each row, the last row "любое другое" for every other word, and
// "да" where the word opens the port. Checked for every byte and for words
// beyond a byte, which the board compares as a whole.
TEST(GuideTables, ControlWordsOpenThePortsTheGuideSays) {
    const std::optional<Table> table = TableOf(kPortsHeading, "Управляющее слово");
    ASSERT_TRUE(table) << "no table | Управляющее слово | ... | under " << kPortsHeading;
    ASSERT_EQ(table->header.size(), 3u) << At(table->line) << "three columns";
    // The two commands the columns name, "OUT 0F9h" and "IN 0FAh".
    std::optional<std::pair<int, int>> columns[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& title = table->header[static_cast<std::size_t>(i) + 1];
        const std::size_t comma = title.find(", ");
        if (comma != std::string::npos) columns[i] = CodesOf(title.substr(comma + 2));
        ASSERT_TRUE(columns[i]) << At(table->line) << "no port command in \"" << title << "\"";
    }
    ASSERT_EQ(columns[0]->first, kOut) << At(table->line) << "the LEDs are an output";
    ASSERT_EQ(columns[1]->first, kIn) << At(table->line) << "the switches are an input";

    std::vector<std::string> problems;
    struct Opens {
        bool leds;
        bool switches;
        int line; // where the guide says so
    };
    std::map<int, Opens> listed;
    std::optional<Opens> others;
    for (const auto& [line, cells] : table->rows) {
        if (cells.size() != 3 || (cells[1] != "да" && cells[1] != "нет") ||
            (cells[2] != "да" && cells[2] != "нет")) {
            problems.push_back(At(line) + "a row: words | да or нет | да or нет");
            continue;
        }
        const Opens opens{cells[1] == "да", cells[2] == "да", line};
        if (cells[0].starts_with("любое другое")) {
            if (others) problems.push_back(At(line) + "a second row for every other word");
            others = opens;
            continue;
        }
        std::string words = cells[0];
        std::replace(words.begin(), words.end(), ',', ' ');
        std::istringstream in(words);
        for (std::string word; in >> word;) {
            const int value = HexNumber(word, 2);
            if (value < 0) {
                problems.push_back(At(line) + "\"" + word + "\" is not two hex digits");
            } else if (!listed.emplace(value, opens).second) {
                problems.push_back(At(line) + word + " is listed twice");
            }
        }
    }
    ASSERT_TRUE(others) << At(table->line) << "no row for every other word";

    std::vector<int> words;
    for (int w = 0; w <= 0xFF; ++w)
        words.push_back(w);
    for (int w : {0x100, 0x189, 0x199, 0x18B, -1, -0x77, 32767, -32768})
        words.push_back(w);
    auto yes = [](bool b) { return std::string(b ? "да" : "нет"); };
    for (int w : words) {
        const auto found = listed.find(w);
        const Opens guide = found != listed.end() ? found->second : *others;
        const bool leds = OpensLeds(w, columns[0]->second);
        const bool switches = OpensSwitches(w, columns[1]->second);
        if (guide.leds != leds || guide.switches != switches) {
            problems.push_back(At(guide.line) + "control word " + boardtest::Hex(w) +
                               ": the board opens LEDs " + yes(leds) + ", switches " +
                               yes(switches) + "; the guide says " + yes(guide.leds) + ", " +
                               yes(guide.switches));
        }
    }
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// --- Mirror cells --------------------------------------------------------

// | Адрес | 83E4 | ... |, then | Регистр | L | ... | with "—" for the cell of no
// register: after a step that changes no register, each cell holds its
// register's value, and the cell of none holds none of them.
TEST(GuideTables, MirrorCellsHoldTheRegistersTheGuideSays) {
    const std::optional<Table> table =
        TableOf("### Ячейки-зеркала регистров 83E4h … 83EBh", "Адрес");
    ASSERT_TRUE(table) << "no table of the mirror cells";
    ASSERT_EQ(table->rows.size(), 1u) << At(table->line) << "one row of registers";
    const std::vector<std::string>& registers = table->rows.front().second;
    ASSERT_EQ(registers.size(), table->header.size()) << At(table->line);
    ASSERT_EQ(registers.front(), "Регистр") << At(table->line);

    // Each register a value of its own; a step of MOV B,B keeps them all.
    const std::map<std::string, int> values = {{"A", 0x1A}, {"B", 0x1B}, {"C", 0x1C}, {"D", 0x1D},
                                               {"E", 0x1E}, {"H", 0x11}, {"L", 0x12}};
    Board b;
    b.KeyIn("0800: 40");
    for (std::size_t i = 0; i < board::kRegisters.size(); ++i)
        b.m.*board::kRegisters[i].field = I16(values.at(std::string(1, board::kRegisters[i].name)));
    ASSERT_TRUE(boardtest::IsDone(b.Press("0 8 0 0 УСТ.АД ПУСК")));

    std::vector<std::string> problems;
    std::set<std::string> named;
    for (std::size_t i = 1; i < registers.size(); ++i) {
        const int address = HexNumber(table->header[i], 4);
        const std::string& reg = registers[i];
        if (address < 0 || !board::MemoryCells::HasCell(address)) {
            problems.push_back(At(table->line) + "\"" + table->header[i] + "\" is no address");
            continue;
        }
        const int held = b.Cell(address);
        if (reg == "—") {
            for (const auto& [name, value] : values)
                if (held == value)
                    problems.push_back(At(table->line) + table->header[i] + " holds register " +
                                       name + ", the guide says none");
            continue;
        }
        if (!values.contains(reg)) {
            problems.push_back(At(table->line) + "\"" + reg + "\" is no register");
            continue;
        }
        if (!named.insert(reg).second)
            problems.push_back(At(table->line) + reg + " is named twice");
        if (held != values.at(reg))
            problems.push_back(At(table->line) + table->header[i] + " holds " +
                               boardtest::Hex(held) + " after a step, not register " + reg);
    }
    EXPECT_EQ(named.size(), values.size()) << At(table->line) << "every register has its cell";
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// --- Refusals ------------------------------------------------------------

struct Range {
    int first;
    int last;
};

// The runs of Latin letters and digits in a text, each with what follows it
// up to the next run: "0FA01h" then "…", "0000" then " (сразу ...".
struct Word {
    std::string text;
    std::string after;
};

std::vector<Word> LatinWords(std::string_view text) {
    const auto latin = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        while (at < text.size() && latin(text[at]))
            ++at;
        const std::size_t end = at;
        while (at < text.size() && !latin(text[at]))
            ++at;
        if (end > start)
            words.push_back({std::string(text.substr(start, end - start)),
                             std::string(text.substr(end, at - end))});
    }
    return words;
}

// "0FA01h…0FFFFh" as ranges, and four-digit addresses on their own ("0000").
void AddressesIn(std::string_view text, std::vector<Range>& ranges, std::vector<int>& single) {
    // "0FA01h" or "F9FEh": an address with the suffix h.
    const auto suffixed = [](const std::string& word) {
        if (!word.ends_with('h')) return -1;
        const std::string digits = word.substr(0, word.size() - 1);
        return HexNumber(digits.size() == 5 && digits.front() == '0' ? digits.substr(1) : digits,
                         4);
    };
    const std::vector<Word> words = LatinWords(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int first = suffixed(words[i].text);
        if (first >= 0 && words[i].after == "…" && i + 1 < words.size() &&
            suffixed(words[i + 1].text) >= 0) {
            ranges.push_back({first, suffixed(words[i + 1].text)});
            ++i;
        } else if (const int address = HexNumber(words[i].text, 4); address >= 0) {
            single.push_back(address);
        }
    }
}

// "32768 строк" as 32768; -1 when the text counts no rows.
int RowsIn(std::string_view text) {
    for (const Word& word : LatinWords(text))
        if (word.after.starts_with(" строк") &&
            word.text.find_first_not_of("0123456789") == std::string::npos)
            return std::stoi(word.text);
    return -1;
}

bool WriteRefusedAt(int address) {
    Board b;
    b.Press(boardtest::Hex4(address) + " УСТ.АД");
    return b.Press("ЗП").refusal == board::Refusal::NoMemoryCell;
}

bool StepRefusedAt(int address) {
    Board b;
    b.Press(boardtest::Hex4(address) + " УСТ.АД");
    return b.Press("ПУСК").refusal == board::Refusal::NotExecutable;
}

// | Нажатие | Отказ, когда | Почему |: the addresses each row names are
// refused, and the ones just beside them are not; "вне" names the addresses
// that are not refused. The count of listing rows is the board's.
TEST(GuideTables, RefusalsHappenWhereTheGuideSays) {
    const std::optional<Table> table = TableOf("### Когда плата отказывается", "Нажатие");
    ASSERT_TRUE(table) << "no table of refusals";
    std::vector<std::string> problems;
    int addressRows = 0;
    bool listingRow = false;
    for (const auto& [line, cells] : table->rows) {
        if (cells.size() < 3) {
            problems.push_back(At(line) + "a row of three cells");
            continue;
        }
        const std::string& key = cells[0];
        const std::string& when = cells[1];
        if (const int rows = RowsIn(when); rows >= 0) {
            listingRow = true;
            if (rows != board::kLastListingRow + 1)
                problems.push_back(At(line) + "the listing holds " +
                                   std::to_string(board::kLastListingRow + 1) + " rows");
        }
        std::vector<Range> ranges;
        std::vector<int> single;
        AddressesIn(when, ranges, single);
        if (ranges.empty() && single.empty()) continue;
        ++addressRows;
        bool (*refused)(int) = nullptr;
        if (key == "«ЗП»") refused = WriteRefusedAt;
        if (key == "«ПУСК»") refused = StepRefusedAt;
        if (refused == nullptr) {
            problems.push_back(At(line) + "addresses for a key that reads none: " + key);
            continue;
        }
        const bool outside = when.find("вне ") != std::string::npos;
        auto expect = [&](int address, bool refusal) {
            if (address < 0 || address > 0xFFFF) return;
            if (refused(address) != refusal)
                problems.push_back(At(line) + key + " at " + boardtest::Hex4(address) +
                                   (refusal ? " is done" : " is refused") + ", the guide says " +
                                   (refusal ? "refused" : "done"));
        };
        for (const Range& r : ranges) {
            // The range itself, and the addresses just outside it.
            expect(r.first, !outside);
            expect(r.last, !outside);
            expect(r.first - 1, outside);
            expect(r.last + 1, outside);
        }
        for (int address : single)
            expect(address, true);
    }
    EXPECT_EQ(addressRows, 2) << "a row of addresses for «ЗП» and one for «ПУСК»";
    EXPECT_TRUE(listingRow) << "a row for the full listing";
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

} // namespace
