/*
 * Fills the "?" blanks of a task's text with the values a solution's run leaves. The whole check
 * comes first: a failed case, then a broken rule, refuses the fill before any text is built. The
 * blanks are then replaced in one pass, the text between them copied byte for byte. The result is
 * either the filled text or a refusal that carries the check with it.
 */
#include "tasks/task_fill.h"

#include "files/text_lines.h"
#include "tasks/task_file.h"

#include <algorithm>

namespace board::tasks {

namespace {

std::string Hex(unsigned value, int digits) {
    std::string text;
    files::AppendHex(text, value, digits);
    return text;
}

// What a blank is replaced by: the value the run left, as the file writes it.
std::string Written(const Watched& got, int cell) {
    switch (got.watch) {
    case Watch::Register: {
        // The cast keeps the low 16 bits, so a negative value prints as its bit pattern: 3E gives
        // "3E", 0900 gives "0900", -1 gives "FFFF".
        const auto bits = static_cast<std::uint16_t>(got.value);
        return Hex(bits, bits <= 0xFF ? 2 : 4);
    }
    case Watch::Memory:
        // The cell must be 0 or more here: -1 would turn into a huge index and at() would throw.
        return Hex(static_cast<std::uint16_t>(got.cells.at(static_cast<std::size_t>(cell))), 2);
    case Watch::Leds: return BitsWord(got.bits);
    case Watch::Address: return Hex(static_cast<unsigned>(got.address), 4);
    case Watch::Trace: {
        std::string text;
        for (const Bits picture : got.trace) {
            if (!text.empty()) text += ' ';
            text += BitsWord(picture);
        }
        return text;
    }
    }
    return {};
}

} // namespace

std::variant<std::string, FillRefusal> FillTask(std::string_view text, const Task& task,
                                                const std::vector<BlankPlace>& blanks,
                                                const Board& solution) {
    FillRefusal refusal;
    refusal.check = CheckTask(task, solution, Cases::All);
    const TaskCheck& check = refusal.check;
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        if (check.cases[i].passed) continue;
        refusal.problem = FillProblem::CaseFailed;
        refusal.item = i;
        return refusal;
    }
    for (std::size_t i = 0; i < check.rules.size(); ++i) {
        if (check.rules[i].kept) continue;
        refusal.problem = FillProblem::RuleBroken;
        refusal.item = i;
        return refusal;
    }
    // Every case ran, so the check's cases stand in the task's order.
    std::string filled;
    // Offsets count in the original text, not in the filled one, so the blanks must come in
    // ascending order.
    std::size_t from = 0;
    for (const BlankPlace& blank : blanks) {
        const WatchResult& watch = check.cases.at(blank.caseIndex).watches.at(blank.watchIndex);
        if (watch.got.watch == Watch::Memory) {
            const int16_t cell = watch.got.cells.at(static_cast<std::size_t>(blank.cell));
            // A cell is written as two hex digits, so only 0..FF fits; a cell of -1 is reported as
            // FFFF.
            if (cell < 0 || cell > 0xFF) {
                refusal.problem = FillProblem::CellNotByte;
                refusal.item = blank.caseIndex;
                refusal.address = watch.got.address + blank.cell;
                refusal.value = static_cast<std::uint16_t>(cell);
                return refusal;
            }
        }
        // Must precede Written, whose cast to unsigned would turn a negative address into a huge
        // number.
        if (watch.got.watch == Watch::Address && watch.got.address < 0) {
            refusal.problem = FillProblem::NoAddress;
            refusal.item = blank.caseIndex;
            return refusal;
        }
        filled.append(text.substr(from, blank.offset - from));
        filled.append(Written(watch.got, blank.cell));
        // Steps over the one-byte "?": in "expect A ?" it stands at 9, so copying resumes at 10.
        from = blank.offset + 1;
    }
    filled.append(text.substr(std::min(from, text.size())));
    return filled;
}

} // namespace board::tasks
