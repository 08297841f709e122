#include "tasks/task_check.h"

#include "machine/hex_text.h"
#include "monitor/hex_keypad.h"
#include "ppi/ports.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/press_words.h"
#include "words/task_words.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace board::tasks {

namespace {

using words::Fill;
namespace says = words::task;

std::string_view Letter(Register reg) {
    return {&FactsOf(reg).name, 1};
}

// ---- words ---------------------------------------------------------------

std::string SetWords(const Setting& s) {
    std::vector<std::string> parts;
    parts.push_back(Fill(says::kSwitchesSet, {says::BitsText(s.switches.value_or(0))}));
    for (const CellBytes& cells : s.memory) {
        const std::vector<int16_t> values(cells.bytes.begin(), cells.bytes.end());
        parts.push_back(
            Fill(says::kCellsSet, {words::HexAddress(cells.address), says::CellsText(values)}));
    }
    for (const RegisterValue& r : s.registers)
        parts.push_back(Fill(says::kRegisterSet, {Letter(r.reg), says::RegisterWords(r.value)}));
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += says::kListSeparator;
        text += part;
    }
    return text;
}

// The patterns in order; a long trace is cut after `most`.
std::string TraceWords(const std::vector<Bits>& trace, std::size_t most) {
    if (trace.empty()) return std::string(says::kNoTrace);
    std::string text;
    const std::size_t shown = std::min(trace.size(), most);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += says::kTraceStep;
        text += says::BitsText(trace[i]);
    }
    if (shown == trace.size()) return text;
    return Fill(says::kTraceCut, {text, std::to_string(trace.size())});
}

// The address field's words: the address, or its captions as they stand
// when one is not a hex digit.
std::string AddressWords(int address, const PanelState& panel) {
    if (address >= 0) return words::HexAddress(address);
    std::string text;
    for (auto digit = kAddressField.rbegin(); digit != kAddressField.rend(); ++digit)
        text += panel.Caption(*digit);
    return text;
}

// The watch's column words and, when it failed, its sentence.
void Describe(WatchResult& r, const PanelState& panel, std::string& failed) {
    const Watched& e = r.expected;
    const Watched& g = r.got;
    switch (e.watch) {
    case Watch::Register:
        r.what = Fill(says::kRegisterWatch, {Letter(e.reg)});
        r.expectedWords = says::RegisterWords(e.value);
        r.gotWords = says::RegisterWords(g.value);
        failed = Fill(says::kRegisterFailed, {Letter(e.reg), r.gotWords, r.expectedWords});
        break;
    case Watch::Memory: {
        const std::string address = words::HexAddress(e.address);
        r.what = Fill(says::kCellsWatch, {address});
        r.expectedWords = says::CellsText(e.cells);
        r.gotWords = says::CellsText(g.cells);
        failed = Fill(says::kCellsFailed, {address, r.gotWords, r.expectedWords});
        break;
    }
    case Watch::Leds:
        r.what = says::kLedsWatch;
        r.expectedWords = says::BitsText(e.bits);
        r.gotWords = says::BitsText(g.bits);
        failed = Fill(says::kLedsFailed, {r.gotWords, r.expectedWords});
        break;
    case Watch::Address:
        r.what = says::kAddressWatch;
        r.expectedWords = words::HexAddress(e.address);
        r.gotWords = AddressWords(g.address, panel);
        failed = Fill(says::kAddressFailed, {r.gotWords, r.expectedWords});
        break;
    case Watch::Trace:
        r.what = says::kTraceWatch;
        r.expectedWords = TraceWords(e.trace, e.trace.size());
        // Enough of a long trace to show where it parts from the expected.
        r.gotWords = TraceWords(g.trace, std::max<std::size_t>(16, e.trace.size() + 2));
        if (g.trace.empty())
            failed = Fill(says::kTraceNeverChanged, {r.expectedWords});
        else if (e.trace.empty())
            failed = Fill(says::kTraceShouldStay, {r.gotWords});
        else
            failed = Fill(says::kTraceFailed, {r.gotWords, r.expectedWords});
        break;
    }
    if (r.passed) failed.clear();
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
    case Watch::Address: got.address = ShownAddress(board.panel).value_or(-1); break;
    case Watch::Trace: got.trace = trace; break;
    }
    return got;
}

// The run of "ПУСК" on a board its start was put on: how it ended, the lit
// patterns in order, and the opcodes executed added to `executed`.
RunStop Run(const Task& task, Board& board, std::vector<Bits>& trace, OpcodeSet& executed) {
    StepRun run(RunRule{task.limit, task.stop, nullptr, false});
    Bits lit = LitLeds(board.panel.State());
    const auto press = [&](Board& b, Press p) {
        const Outcome outcome = PressKey(b, p);
        if (outcome.Done() && outcome.notice == Notice::None)
            executed.set(static_cast<std::size_t>(b.machine.Opcode & 0xFF));
        const Bits now = LitLeds(b.panel.State());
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
    const Setting setting = SettingOf(task, c);
    r.setWords = SetWords(setting);

    copy = student;
    std::vector<Bits> trace;
    const Outcome put = PutStart(copy, StartOf(task, setting));
    if (!put.Done()) {
        r.ending = Ending::Refused;
        r.stop = {StopReason::Refused, 0, put, ShownAddress(copy.panel).value_or(-1)};
    } else {
        r.stop = Run(task, copy, trace, executed);
        if (r.stop.reason == StopReason::Refused)
            r.ending = Ending::Refused;
        else if (r.stop.reason == StopReason::Hint)
            r.ending = Ending::Hint;
        else if (task.stop && r.stop.reason != StopReason::Target)
            r.ending = Ending::StopMissed;
    }

    std::string firstFailed;
    for (const Watched& expected : c.expected) {
        WatchResult w;
        w.expected = expected;
        w.got = Observe(expected, copy, trace);
        w.passed = w.got == w.expected;
        std::string failed;
        Describe(w, copy.panel.State(), failed);
        if (firstFailed.empty()) firstFailed = std::move(failed);
        r.watches.push_back(std::move(w));
    }

    switch (r.ending) {
    case Ending::Refused:
        r.boardSays = words::RefusalSentence(r.stop.last);
        r.failure = Fill(says::kCaseStopped, {c.name, r.boardSays});
        break;
    case Ending::Hint:
        r.boardSays = words::HintSentence(r.stop.last);
        r.failure = Fill(says::kCaseStopped, {c.name, r.boardSays});
        break;
    case Ending::StopMissed:
        r.failure = Fill(says::kStopMissed,
                         {c.name, says::PressCount(task.limit), words::HexAddress(*task.stop),
                          AddressWords(r.stop.address, copy.panel.State())});
        break;
    case Ending::Ran:
        if (!firstFailed.empty()) r.failure = Fill(says::kCaseFailed, {c.name, firstFailed});
        break;
    }
    r.passed = r.failure.empty();
    return r;
}

RuleResult CheckRule(const InstructionRule& rule, const OpcodeSet& executed) {
    RuleResult r;
    r.rule = rule;
    r.executed = OpcodesNamed(NameWords(rule.name)) & executed;
    if (rule.kind == RuleKind::Require && r.executed.none()) {
        r.kept = false;
        r.failure = Fill(says::kRequireBroken, {rule.name});
    } else if (rule.kind == RuleKind::Forbid && r.executed.any()) {
        r.kept = false;
        r.failure = Fill(says::kForbidBroken, {rule.name, NamesOf(r.executed)});
    }
    return r;
}

std::string ResultOf(const TaskCheck& check) {
    const std::string passed = std::to_string(check.passed);
    const std::string run = std::to_string(check.Run());
    if (check.cases.empty()) return Fill(says::kOnlyHidden, {says::CaseCount(check.hiddenNotRun)});
    for (const CaseResult& c : check.cases)
        if (!c.passed) return Fill(says::kPassedThen, {passed, run, c.failure});
    for (const RuleResult& rule : check.rules)
        if (!rule.kept) return Fill(says::kPassedThen, {passed, run, rule.failure});
    if (check.hiddenNotRun > 0)
        return Fill(says::kSolvedHidden, {passed, run, says::CaseCount(check.hiddenNotRun)});
    return Fill(says::kSolved, {passed, run});
}

} // namespace

Setting SettingOf(const Task& task, const TaskCase& c) {
    Setting s;
    s.switches = c.setting.switches ? c.setting.switches : task.common.switches;
    std::map<int, std::uint8_t> cells;
    std::array<std::optional<int16_t>, kRegisters.size()> registers;
    for (const Setting* from : {&task.common, &c.setting}) {
        for (const CellBytes& run : from->memory)
            for (std::size_t k = 0; k < run.bytes.size(); ++k)
                cells[run.address + static_cast<int>(k)] = run.bytes[k];
        for (const RegisterValue& r : from->registers)
            registers[static_cast<std::size_t>(r.reg)] = r.value;
    }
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
        if (!outcome.Done()) return outcome;
    }
    for (const RegisterValue& r : start.registers)
        SetRegister(board, r.reg, r.value);
    return Outcome::Ok();
}

Bits LitLeds(const PanelState& panel) {
    int bits = 0;
    for (int bit = 7; bit >= 0; --bit)
        bits = bits * 2 + (panel.PictureVisible(LedPicture(bit)) ? 0 : 1);
    return static_cast<Bits>(bits);
}

bool TaskCheck::RulesKept() const {
    return std::all_of(rules.begin(), rules.end(), [](const RuleResult& r) { return r.kept; });
}

TaskCheck CheckTask(const Task& task, const Board& student, Cases which) {
    return *CheckTask(task, student, which, [](int, int) { return true; });
}

std::optional<TaskCheck> CheckTask(const Task& task, const Board& student, Cases which,
                                   const CheckProgress& progress) {
    TaskCheck check;
    const auto copy = std::make_unique<Board>();
    OpcodeSet executed;
    const int total = static_cast<int>(
        std::count_if(task.cases.begin(), task.cases.end(),
                      [which](const TaskCase& c) { return which == Cases::All || !c.hidden; }));
    for (const TaskCase& c : task.cases) {
        if (which == Cases::Visible && c.hidden) continue;
        check.cases.push_back(CheckCase(task, c, student, *copy, executed));
        if (check.cases.back().passed) ++check.passed;
        if (!progress(check.Run(), total)) return std::nullopt;
    }
    for (const InstructionRule& rule : task.rules)
        check.rules.push_back(CheckRule(rule, executed));
    check.hiddenNotRun = which == Cases::Visible ? task.HiddenCount() : task.hiddenElsewhere;
    check.result = ResultOf(check);
    check.summary = Fill(says::kSummary, {check.result});
    return check;
}

} // namespace board::tasks
