// The table of instructions in the students' guide (docs/guide.ru.md),
// printed from the board's own tables: the name and handler of each opcode
// (board::InstructionOf) and its length (board::Module9::OpcodeLength), one
// row per opcode of the length table, in opcode order.
//
//   instruction_table                 prints the block that belongs between
//                                     the guide's two marker lines
//   instruction_table --check GUIDE   exit status 1, with a line diff and the
//                                     command that regenerates it, when the
//                                     guide's block differs from the tables
//   instruction_table --update GUIDE  rewrites the guide's block in place
//
// The markers are whole lines of the guide:
//
//   <!-- instruction-table:begin -->
//   ...the block, exactly as this program prints it...
//   <!-- instruction-table:end -->
#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using board::Handler;

constexpr std::string_view kBegin = "<!-- instruction-table:begin -->";
constexpr std::string_view kEnd = "<!-- instruction-table:end -->";
constexpr std::string_view kRegenerate = "tools/instruction-table/update";

std::string_view GroupOf(Handler handler) {
    switch (handler) {
    case Handler::Data: return "регистры";
    case Handler::Port: return "порты";
    case Handler::Control: return "переходы";
    case Handler::None: break;
    }
    return "ничего не делает";
}

// What the student keys after the opcode, from the handler and the length.
std::string_view OperandOf(Handler handler, int length) {
    if (length == 2) return handler == Handler::Port ? "номер порта" : "байт данных";
    if (length == 3) {
        return handler == Handler::Control ? "адрес: младший байт, старший байт"
                                           : "данные: младший байт, старший байт";
    }
    return "—";
}

std::string TwoHexDigits(int value) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {kDigits[static_cast<std::size_t>(value / 16)],
            kDigits[static_cast<std::size_t>(value % 16)]};
}

// The lines between the markers: a blank line, the table, a blank line, the
// counts, a blank line.
std::vector<std::string> TableLines() {
    std::vector<std::string> lines = {
        "", "| Код | Команда | Длина | Что набрать после кода | Группа |", "|---|---|---|---|---|"};
    int named = 0;
    int executed = 0;
    std::string idle;
    for (int value = 0; value <= 255; ++value) {
        const auto opcode = static_cast<int16_t>(value);
        const int length = board::Module9::OpcodeLength(opcode);
        const board::Instruction instruction = board::InstructionOf(opcode);
        if (length == 0) continue;
        ++named;
        if (instruction.handler == Handler::None) {
            if (!idle.empty()) idle += ", ";
            idle += instruction.mnemonic;
        } else {
            ++executed;
        }
        std::string row = "| " + TwoHexDigits(value) + " | " + std::string(instruction.mnemonic) +
                          " | " + std::to_string(length) + " | " +
                          std::string(OperandOf(instruction.handler, length)) + " | " +
                          std::string(GroupOf(instruction.handler)) + " |";
        lines.push_back(std::move(row));
    }
    lines.emplace_back();
    lines.push_back("Кодов в таблице: " + std::to_string(named) +
                    ". Выполняются: " + std::to_string(executed) +
                    ". Ничего не делают: " + std::to_string(named - executed) + " (" + idle + ").");
    lines.emplace_back();
    return lines;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The guide split at its markers: the lines before the block (begin marker
// included), the block, and the lines after it (end marker included).
struct Guide {
    std::vector<std::string> before, block, after;
};

std::optional<Guide> SplitGuide(const std::vector<std::string>& lines, std::string& problem) {
    std::size_t begin = lines.size();
    std::size_t end = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == kBegin) {
            if (begin != lines.size()) {
                problem = "the begin marker occurs twice";
                return std::nullopt;
            }
            begin = i;
        } else if (lines[i] == kEnd) {
            if (end != lines.size()) {
                problem = "the end marker occurs twice";
                return std::nullopt;
            }
            end = i;
        }
    }
    if (begin == lines.size() || end == lines.size() || end < begin) {
        problem = "no line \"" + std::string(kBegin) + "\" followed by a line \"" +
                  std::string(kEnd) + "\"";
        return std::nullopt;
    }
    Guide guide;
    guide.before.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(begin) + 1);
    guide.block.assign(lines.begin() + static_cast<std::ptrdiff_t>(begin) + 1,
                       lines.begin() + static_cast<std::ptrdiff_t>(end));
    guide.after.assign(lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
    return guide;
}

// A line diff from the longest common subsequence: "-" for a line only in the
// guide, "+" for a line only in the table the board's tables give.
void PrintDiff(const std::vector<std::string>& guide, const std::vector<std::string>& tables,
               std::ostream& out) {
    const std::size_t n = guide.size();
    const std::size_t m = tables.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = guide[i] == tables[j] ? common[i + 1][j + 1] + 1
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && guide[i] == tables[j]) {
            ++i;
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            out << "-" << guide[i++] << '\n';
        } else {
            out << "+" << tables[j++] << '\n';
        }
    }
}

int Check(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    std::string problem;
    const std::optional<Guide> guide = SplitGuide(SplitLines(*text), problem);
    if (!guide) {
        std::cerr << path << ": " << problem << '\n';
        return 1;
    }
    const std::vector<std::string> tables = TableLines();
    if (guide->block == tables) return 0;
    std::cerr << path << ": the instruction table differs from the board's tables\n"
              << "(- in the guide, + from the tables):\n";
    PrintDiff(guide->block, tables, std::cerr);
    std::cerr << "To regenerate it, run " << kRegenerate << " from the repository root.\n";
    return 1;
}

int Update(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    std::string problem;
    std::optional<Guide> guide = SplitGuide(SplitLines(*text), problem);
    if (!guide) {
        std::cerr << path << ": " << problem << '\n';
        return 1;
    }
    guide->block = TableLines();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto* part : {&guide->before, &guide->block, &guide->after}) {
        for (const std::string& line : *part)
            out << line << '\n';
    }
    if (!out) {
        std::cerr << path << ": cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        for (const std::string& line : TableLines())
            std::cout << line << '\n';
        return 0;
    }
    if (args.size() == 2 && args[0] == "--check") return Check(std::string(args[1]));
    if (args.size() == 2 && args[0] == "--update") return Update(std::string(args[1]));
    std::cerr << "usage: instruction_table [--check GUIDE | --update GUIDE]\n";
    return 2;
}
