/*
 * Turns the data of a finished check into the sentences stored beside it. SayCheck walks the
 * cases, then the rules, then builds the result and the summary; ResultOf quotes the failure texts
 * that SayCase and SayRule have just written, so that order matters. Within a case, SayCase has
 * Describe fill in each watch and keeps the first failed watch's sentence. Checked and CheckedFile
 * run the check itself first and then pass it to SayCheck, which changes the check in place.
 */
#include "words/check_words.h"

#include "words/file_words.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/press_words.h"
#include "words/task_words.h"

#include <algorithm>
#include <utility>

namespace board::words::task {

namespace {

using tasks::Bits;
using tasks::CaseResult;
using tasks::CellBytes;
using tasks::Ending;
using tasks::RegisterValue;
using tasks::RuleKind;
using tasks::RuleResult;
using tasks::Setting;
using tasks::TaskCheck;
using tasks::Watch;
using tasks::Watched;
using tasks::WatchResult;
namespace says = words::task;

// The view points straight at the one-character name inside the facts, so it is valid only as long
// as the object FactsOf refers to. Its length of 1 is given because a single character has no
// terminator.
std::string_view Letter(Register reg) {
    return {&FactsOf(reg).name, 1};
}

// The address field's words: the address, or its captions as they stand
// when one is not a hex digit.
std::string AddressWords(int address, std::string_view shown) {
    if (address >= 0) return words::HexAddress(address);
    return std::string(shown);
}

// The parts come in a fixed order: switches, memory cells, registers. The switches are named even
// when the setting leaves them out, and are then shown as 0.
std::string SetWords(const Setting& s) {
    std::vector<std::string> parts;
    parts.push_back(Fill(says::kSwitchesSet, {says::BitsText(s.switches.value_or(0))}));
    for (const CellBytes& cells : s.memory) {
        // The bytes are widened to int16_t, the element type of the list handed to CellsText.
        const std::vector<int16_t> values(cells.bytes.begin(), cells.bytes.end());
        parts.push_back(
            Fill(says::kCellsSet, {words::HexAddress(cells.address), says::CellsText(values)}));
    }
    for (const RegisterValue& r : s.registers)
        parts.push_back(Fill(says::kRegisterSet, {Letter(r.reg), says::RegisterWords(r.value)}));
    std::string text;
    for (const std::string& part : parts) {
        // Text is still empty only before the first part, so the separator lands between parts and
        // not at either end.
        if (!text.empty()) text += says::kListSeparator;
        text += part;
    }
    return text;
}

// The patterns in order from `from`; a long trace is cut after `most`.
std::string TraceWords(const std::vector<Bits>& trace, std::size_t most, std::size_t from = 0) {
    if (trace.empty()) return std::string(says::kNoTrace);
    std::vector<std::string> pictures;
    // Clamping keeps the subtraction on the next line from wrapping round when `from` lies past
    // the end.
    from = std::min(from, trace.size());
    const std::size_t shown = std::min(trace.size() - from, most);
    for (std::size_t i = from; i < from + shown; ++i)
        pictures.push_back(says::BitsText(trace[i]));
    std::string text;
    for (const std::string& picture : pictures) {
        if (!text.empty()) text.append(says::kTraceStep);
        text.append(picture);
    }
    // The two ends are marked separately. With 20 pictures, from 2 and most 7, indexes 2 to 8 are
    // shown: the start is marked as cut, and since 2 + 7 is not 20 the end is marked too, with the
    // full count of 20.
    const std::string cut = from > 0 ? Fill(says::kTraceCutStart, {text}) : text;
    if (from + shown == trace.size()) return cut;
    return Fill(says::kTraceCut, {cut, std::to_string(trace.size())});
}

// A failure's words for two traces: whole when short, else around the first
// picture where they part, a few pictures either side.
constexpr std::size_t kShortTrace = 8;
constexpr std::size_t kAroundDifference = 3;
std::pair<std::string, std::string> PartingWords(const std::vector<Bits>& expected,
                                                 const std::vector<Bits>& got) {
    // Ends at the first index where the traces differ, or at the length of the shorter one when it
    // is the beginning of the other.
    std::size_t parting = 0;
    while (parting < expected.size() && parting < got.size() && expected[parting] == got[parting])
        ++parting;
    // Each trace is judged by its own length, so one may appear whole and the other cut. If they
    // part at 10, a long trace starts at 7 and shows 10 + 3 + 1 - 7 = 7 pictures, indexes 7 to 13.
    // If they part at 2, it starts at 0 and shows six.
    const auto words = [&](const std::vector<Bits>& trace) {
        if (trace.size() <= kShortTrace) return TraceWords(trace, trace.size());
        const std::size_t from = parting > kAroundDifference ? parting - kAroundDifference : 0;
        return TraceWords(trace, parting + kAroundDifference + 1 - from, from);
    };
    return {words(expected), words(got)};
}

// The watch's column words and, when it failed, its sentence; `shown` is
// the address field's captions after the run.
void Describe(tasks::WatchResult& r, std::string_view shown, std::string& failed) {
    // Both are references into `r`, and the kind of watch is read from the expected side alone.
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
        // A negative address means the captions gave no number, so the captions themselves are
        // shown. The expected address needs no such fallback.
        r.gotWords = AddressWords(g.address, shown);
        failed = Fill(says::kAddressFailed, {r.gotWords, r.expectedWords});
        break;
    case Watch::Trace: {
        r.what = says::kTraceWatch;
        // The table's columns start at the first picture. Only the failure sentence below uses the
        // shortened windows around the difference.
        r.expectedWords = TraceWords(e.trace, e.trace.size());
        // Enough of a long trace to show where it parts from the expected.
        r.gotWords = TraceWords(g.trace, std::max<std::size_t>(16, e.trace.size() + 2));
        const auto [expectedWords, gotWords] = PartingWords(e.trace, g.trace);
        if (g.trace.empty())
            failed = Fill(says::kTraceNeverChanged, {expectedWords});
        else if (e.trace.empty())
            failed = Fill(says::kTraceShouldStay, {gotWords});
        else
            failed = Fill(says::kTraceFailed, {gotWords, expectedWords});
        break;
    }
    }
    // Has to follow the switch, which has just written expectedWords for every kind of watch.
    if (e.IsBlank()) r.expectedWords.assign(1, says::kBlank.front());
    // The switch writes a sentence whether or not the watch passed. An empty one is how SayCase
    // recognises a watch that has nothing to report.
    if (r.passed) failed.clear();
}

void SayCase(CaseResult& r, const tasks::Task& task) {
    r.setWords = SetWords(r.setting);
    std::string firstFailed;
    for (WatchResult& w : r.watches) {
        std::string failed;
        Describe(w, r.addressShown, failed);
        // A passed watch hands over an empty string, so the search goes on to the next; later
        // failures are dropped from the sentence but keep their own words in the table.
        if (firstFailed.empty()) firstFailed = std::move(failed);
    }
    // Both are emptied first because some endings below leave one or both unset, and words from an
    // earlier call would otherwise remain.
    r.boardSays.clear();
    r.failure.clear();
    // Only a run that ended as Ran is explained by its failed watch. For the other endings the way
    // the run stopped is the reason given, even if watches failed as well.
    switch (r.ending) {
    case Ending::Refused:
        r.boardSays = words::RefusalSentence(r.stop.last);
        r.failure = Fill(says::kCaseStopped, {r.name, r.boardSays});
        break;
    case Ending::Hint:
        r.boardSays = words::HintSentence(r.stop.last);
        r.failure = Fill(says::kCaseStopped, {r.name, r.boardSays});
        break;
    case Ending::StopMissed:
        r.failure = Fill(says::kStopMissed, {r.name, says::PressCount(task.limit),
                                             words::HexAddress(task.stop.value_or(0)),
                                             AddressWords(r.stop.address, r.addressShown)});
        break;
    case Ending::Ran:
        if (!firstFailed.empty()) r.failure = Fill(says::kCaseFailed, {r.name, firstFailed});
        break;
    }
}

// A kept rule has an empty failure. A broken Require names just the rule, while a broken Forbid
// also names what was executed.
void SayRule(RuleResult& r) {
    r.failure.clear();
    if (r.kept) return;
    if (r.rule.kind == RuleKind::Require)
        r.failure = Fill(says::kRequireBroken, {r.rule.name});
    else
        r.failure = Fill(says::kForbidBroken, {r.rule.name, tasks::NamesOf(r.executed)});
}

std::string ResultOf(const TaskCheck& check) {
    const std::string passed = std::to_string(check.passed);
    const std::string run = std::to_string(check.Run());
    if (check.cases.empty()) return Fill(says::kOnlyHidden, {says::CaseCount(check.hiddenNotRun)});
    // Cases are searched before rules, so a broken rule is mentioned only when every case that ran
    // has passed.
    for (const CaseResult& c : check.cases)
        if (!c.passed) return Fill(says::kPassedThen, {passed, run, c.failure});
    for (const RuleResult& rule : check.rules)
        if (!rule.kept) return Fill(says::kPassedThen, {passed, run, rule.failure});
    // This narrower test must precede the next one, which would also match: here all cases were
    // asked for and some hidden ones still did not run.
    if (check.hiddenNotRun > 0 && check.which == tasks::Cases::All)
        return Fill(says::kSolvedNotInFile, {passed, run, says::CaseCount(check.hiddenNotRun)});
    if (check.hiddenNotRun > 0)
        return Fill(says::kSolvedHidden, {passed, run, says::CaseCount(check.hiddenNotRun)});
    return Fill(says::kSolved, {passed, run});
}

} // namespace

void SayCheck(TaskCheck& check, const tasks::Task& task) {
    for (CaseResult& c : check.cases)
        SayCase(c, task);
    for (RuleResult& r : check.rules)
        SayRule(r);
    check.result = ResultOf(check);
    check.summary = Fill(says::kSummary, {check.result});
}

TaskCheck Checked(const tasks::Task& task, const Board& student, tasks::Cases which) {
    TaskCheck check = tasks::CheckTask(task, student, which);
    SayCheck(check, task);
    return check;
}

tasks::FileCheck CheckedFile(const tasks::Task& task, std::string_view name,
                             std::string_view text) {
    tasks::FileCheck file = tasks::CheckFile(task, name, text);
    // A file that gave no check is returned without these words.
    if (file.check) SayCheck(*file.check, task);
    return file;
}

} // namespace board::words::task
