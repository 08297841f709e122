// Reading the students' guide (docs/guide.ru.md) for the tests that check it
// against the board: the text itself, and its Markdown tables cell by cell.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace guidetext {

inline std::string GuideText() {
    std::ifstream in(std::string(BOARD_SOURCE_DIR) + "/docs/guide.ru.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The cells of one Markdown table row, trimmed and without code backticks.
inline std::vector<std::string> Cells(std::string_view row) {
    row = Trim(row);
    if (!row.empty() && row.front() == '|') row.remove_prefix(1);
    if (!row.empty() && row.back() == '|') row.remove_suffix(1);
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (start <= row.size()) {
        std::size_t end = row.find('|', start);
        if (end == std::string_view::npos) end = row.size();
        std::string_view cell = Trim(row.substr(start, end - start));
        if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') {
            cell = Trim(cell.substr(1, cell.size() - 2));
        }
        cells.emplace_back(cell);
        start = end + 1;
    }
    return cells;
}

// A number of exactly `digits` upper-case hex digits ("FB", "0800", "83E4"),
// or -1.
inline int HexNumber(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return -1;
    int value = 0;
    for (char c : text) {
        const auto at = std::string_view("0123456789ABCDEF").find(c);
        if (at == std::string_view::npos) return -1;
        value = value * 16 + static_cast<int>(at);
    }
    return value;
}

inline bool IsSeparatorRow(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
        return !cell.empty() && cell.find_first_not_of("-: ") == std::string::npos;
    });
}

// One table of the guide: its header, and its rows with their line numbers.
struct Table {
    int line = 0; // of the header
    std::vector<std::string> header;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
};

// The tables of the section whose heading line is `heading` ("### Порты:
// светодиоды и переключатели"), down to the next heading of any level.
inline std::vector<Table> TablesUnder(std::string_view text, std::string_view heading) {
    std::vector<Table> tables;
    std::istringstream in{std::string(text)};
    bool inside = false;
    bool inTable = false;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string_view line = Trim(raw);
        if (line.starts_with('#')) {
            inside = line == heading;
            inTable = false;
            continue;
        }
        if (!inside) continue;
        if (!line.starts_with('|')) {
            inTable = false;
            continue;
        }
        std::vector<std::string> cells = Cells(line);
        if (!inTable) {
            tables.push_back({number, std::move(cells), {}});
            inTable = true;
        } else if (!IsSeparatorRow(cells)) {
            tables.back().rows.emplace_back(number, std::move(cells));
        }
    }
    return tables;
}

} // namespace guidetext
