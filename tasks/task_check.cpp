/*
 * Checks a student's board by playing a task's cases on a copy of it. CheckTask hands each chosen
 * case to CheckCase, which merges its setting with the common one, turns that into key presses,
 * runs the program and compares what is left with what was expected. One scratch board serves all
 * cases and is overwritten at the start of each, while one set of executed opcodes grows through
 * all of them. The rules are therefore judged only after the last case, and a broken one takes the
 * whole score.
 */
#include "tasks/task_check.h"

#include "machine/hex_text.h"
#include "monitor/hex_keypad.h"
#include "ppi/ports.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace board::tasks {

namespace {

// Whether what a run left meets what the case expects; a blank is met by
// anything, and so is a blank cell.
bool Meets(const Watched& expected, const Watched& got) {
    if (expected.blank) return true;
    // Comparing the whole struct works because Observe fills in the watched fields alone and
    // leaves the others at their defaults.
    if (expected.blankCells.empty()) return got == expected;
    // Observe reads one cell for each expected cell, so both lists have the same length here.
    for (std::size_t k = 0; k < expected.cells.size(); ++k)
        if (!expected.blankCells[k] && got.cells.at(k) != expected.cells[k]) return false;
    return true;
}

// ---- one case ------------------------------------------------------------

Watched Observe(const Watched& expected, const Board& board, const std::vector<Bits>& trace) {
    Watched got;
    got.watch = expected.watch;
    switch (expected.watch) {
    case Watch::Register:
        got.reg = expected.reg;
        got.value = board.machine.*FactsOf(expected.reg).field;
        break;
    case Watch::Memory:
        got.address = expected.address;
        for (std::size_t k = 0; k < expected.cells.size(); ++k)
            got.cells.push_back(board.machine.Memory.Read(expected.address + static_cast<int>(k)));
        break;
    case Watch::Leds: got.bits = LitLeds(board.panel.State()); break;
    // -1 stands for a field that shows no address. Addresses read from a task file are never
    // negative, so it meets only a blank.
    case Watch::Address: got.address = ShownAddress(board.panel).value_or(-1); break;
    case Watch::Trace: got.trace = trace; break;
    }
    return got;
}

// The run of "ПУСК" on a board its start was put on: how it ended, the lit
// patterns in order, and the opcodes executed added to `executed`.
RunStop Run(const Task& task, Board& board, std::vector<Bits>& trace, OpcodeSet& executed) {
    StepRun run(RunRule{task.limit, task.stop, nullptr, false});
    // Taken after the start's keys, so the trace holds only the changes that "ПУСК" makes.
    Bits lit = LitLeds(board.panel.State());
    const auto press = [&](Board& b, Press p) {
        const Outcome outcome = PressKey(b, p);
        // A press that was refused or gave a notice adds no opcode, so it can neither satisfy a
        // require rule nor break a forbid rule.
        if (outcome.Done() && outcome.notice == Notice::None)
            executed.set(static_cast<std::size_t>(b.machine.Opcode & 0xFF));
        const Bits now = LitLeds(b.panel.State());
        // Only changes are kept: from dark, presses that leave 01, 01, 03, 03 give the trace 01,
        // 03.
        if (now != lit) {
            trace.push_back(now);
            lit = now;
        }
        return outcome;
    };
    for (;;) {
        if (const std::optional<RunStop> stop = run.Go(board, task.limit, press)) return *stop;
    }
}

CaseResult CheckCase(const Task& task, const TaskCase& c, const Board& student, Board& copy,
                     OpcodeSet& executed) {
    CaseResult r;
    r.name = c.name;
    r.hidden = c.hidden;
    r.setting = SettingOf(task, c);
    const Setting& setting = r.setting;

    // Wipes out what the previous case left; without it the cells and registers of one case would
    // carry over into the next.
    copy = student;
    std::vector<Bits> trace;
    const Outcome put = PutStart(copy, StartOf(task, setting));
    // After a refused start nothing is run, yet the expectations are still observed below, on the
    // board as the start left it.
    if (!put.Done()) {
        r.ending = Ending::Refused;
        r.stop = {StopReason::Refused, 0, put, ShownAddress(copy.panel).value_or(-1)};
    } else {
        r.stop = Run(task, copy, trace, executed);
        // Refused and Hint are tested first: in a task with a stop address they too differ from
        // Target and would otherwise be reported as StopMissed.
        if (r.stop.reason == StopReason::Refused)
            r.ending = Ending::Refused;
        else if (r.stop.reason == StopReason::Hint)
            r.ending = Ending::Hint;
        else if (task.stop && r.stop.reason != StopReason::Target)
            r.ending = Ending::StopMissed;
    }

    // The loop goes on after an expectation that is not met, so the result holds what was found
    // for each of them.
    bool allMet = true;
    for (const Watched& expected : c.expected) {
        WatchResult w;
        w.expected = expected;
        w.got = Observe(expected, copy, trace);
        w.passed = Meets(w.expected, w.got);
        allMet = allMet && w.passed;
        r.watches.push_back(std::move(w));
    }
    // The address field as it stands, for an address that is no number.
    for (auto digit = kAddressField.rbegin(); digit != kAddressField.rend(); ++digit)
        r.addressShown += copy.panel.Caption(*digit);
    r.passed = r.ending == Ending::Ran && allMet;
    return r;
}

RuleResult CheckRule(const InstructionRule& rule, const OpcodeSet& executed) {
    RuleResult r;
    r.rule = rule;
    r.executed = OpcodesNamed(NameWords(rule.name)) & executed;
    // Where a name covers several opcodes, one of them executed is enough to keep a require rule
    // and enough to break a forbid rule.
    r.kept = rule.kind == RuleKind::Require ? r.executed.any() : r.executed.none();
    return r;
}

} // namespace

Setting SettingOf(const Task& task, const TaskCase& c) {
    Setting s;
    s.switches = c.setting.switches ? c.setting.switches : task.common.switches;
    std::map<int, std::uint8_t> cells;
    std::array<std::optional<int16_t>, kRegisters.size()> registers;
    // The common setting goes first so that the case's values overwrite it.
    for (const Setting* from : {&task.common, &c.setting}) {
        for (const CellBytes& run : from->memory)
            for (std::size_t k = 0; k < run.bytes.size(); ++k)
                cells[run.address + static_cast<int>(k)] = run.bytes[k];
        for (const RegisterValue& r : from->registers)
            registers[static_cast<std::size_t>(r.reg)] = r.value;
    }
    // The map yields ascending addresses, so neighbours join into one run. Common 0900: 01 02 with
    // the case's 0901: 05 06 becomes the single run 0900: 01 05 06; a gap starts a new run.
    for (const auto& [address, byte] : cells) {
        if (s.memory.empty() ||
            s.memory.back().address + static_cast<int>(s.memory.back().bytes.size()) != address)
            s.memory.push_back({address, {}});
        s.memory.back().bytes.push_back(byte);
    }
    for (const RegisterFacts& r : kRegisters)
        if (const auto value = registers[static_cast<std::size_t>(r.reg)])
            s.registers.push_back({r.reg, *value});
    return s;
}

CaseStart StartOf(const Task& task, const TaskCase& c) {
    return StartOf(task, SettingOf(task, c));
}

CaseStart StartOf(const Task& task, const Setting& s) {
    CaseStart start;
    start.presses.push_back(Press::Of(Key::Reset));
    for (const CellBytes& run : s.memory) {
        AppendAddressPresses(start.presses, run.address);
        for (const std::uint8_t byte : run.bytes)
            AppendBytePresses(start.presses, byte);
    }
    // Comes after the cells, since keying them in moves the address field away from the start
    // address.
    AppendAddressPresses(start.presses, task.start);
    const Bits switches = s.switches.value_or(0);
    for (int bit = 0; bit < kSwitchCount; ++bit)
        start.switches[static_cast<std::size_t>(SwitchOfBit(bit))] = (switches >> bit) & 1;
    start.registers = s.registers;
    return start;
}

void SetRegister(Board& board, Register reg, int16_t value) {
    const RegisterFacts& facts = FactsOf(reg);
    board.machine.*facts.field = value;
    board.panel.SetCaption(facts.valueLabel, HexText(value));
}

Outcome PutStart(Board& board, const CaseStart& start) {
    for (int i = 0; i < kSwitchCount; ++i)
        board.panel.SetSwitch(static_cast<Switch>(i), start.switches[static_cast<std::size_t>(i)]);
    for (const Press& press : start.presses) {
        const Outcome outcome = PressKey(board, press);
        // The switches are already set at this point, but the registers are not touched.
        if (!outcome.Done()) return outcome;
    }
    for (const RegisterValue& r : start.registers)
        SetRegister(board, r.reg, r.value);
    return Outcome::Ok();
}

Bits LitLeds(const PanelState& panel) {
    int bits = 0;
    // A LED is lit when its picture is hidden. With only the pictures of LEDs 7 and 0 hidden the
    // result is 10000001, 81h.
    for (int bit = 7; bit >= 0; --bit)
        bits = bits * 2 + (panel.PictureVisible(LedPicture(bit)) ? 0 : 1);
    return static_cast<Bits>(bits);
}

bool TaskCheck::RulesKept() const {
    return std::all_of(rules.begin(), rules.end(), [](const RuleResult& r) { return r.kept; });
}

TaskCheck CheckTask(const Task& task, const Board& student, Cases which) {
    // Dereferencing is sound because this callback never returns false, the one case in which the
    // other overload returns nothing.
    return *CheckTask(task, student, which, [](int, int) { return true; });
}

std::optional<TaskCheck> CheckTask(const Task& task, const Board& student, Cases which,
                                   const CheckProgress& progress) {
    TaskCheck check;
    const auto copy = std::make_unique<Board>();
    OpcodeSet executed;
    check.which = which;
    // Must count by the same condition as the skip in the loop below, or progress would never
    // reach its total.
    const int total = static_cast<int>(
        std::count_if(task.cases.begin(), task.cases.end(),
                      [which](const TaskCase& c) { return which == Cases::All || !c.hidden; }));
    for (const TaskCase& c : task.cases) {
        if (which == Cases::Visible && c.hidden) continue;
        check.cases.push_back(CheckCase(task, c, student, *copy, executed));
        check.cases.back().points = c.points;
        check.maxScore += c.points;
        if (check.cases.back().passed) {
            ++check.passed;
            check.score += c.points;
        }
        // Stopping drops the results gathered so far, and the rules are not judged.
        if (!progress(check.Run(), total)) return std::nullopt;
    }
    for (const InstructionRule& rule : task.rules)
        check.rules.push_back(CheckRule(rule, executed));
    // Only the score is lost; `passed` and the results of the cases stay as they were.
    if (!check.RulesKept()) check.score = 0;
    check.hiddenNotRun = which == Cases::Visible ? task.HiddenCount() : task.hiddenElsewhere;
    return check;
}

} // namespace board::tasks
