#include "ui/tasks/result_rows.h"

#include "tasks/instruction_rules.h"
#include "ui/board/panel_look.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/task_panel_words.h"
#include "words/task_words.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace board::ui {

namespace {

using words::Fill;
namespace says = words::task_panel;

QString YesNo(bool passed) {
    return Utf8(passed ? says::kYes : says::kNo);
}

// Why a run ended before the task's stop, in a few words; empty when it ran
// as the task asks.
QString StoppedWords(const tasks::Task& task, const tasks::CaseResult& c) {
    switch (c.ending) {
    case tasks::Ending::Ran: return {};
    case tasks::Ending::Refused: return Utf8(says::kRunRefused);
    case tasks::Ending::Hint: return Utf8(says::kRunHint);
    case tasks::Ending::StopMissed:
        return Utf8(Fill(says::kStopNotReached, {words::task::PressCount(task.limit),
                                                 words::HexAddress(task.stop.value_or(0))}));
    }
    return {};
}

ResultRow CaseRow(const tasks::Task& task, const tasks::CaseResult& c) {
    ResultRow row;
    // The last case of that name, as the task's list holds it.
    const auto found = std::find_if(task.cases.rbegin(), task.cases.rend(),
                                    [&c](const auto& each) { return each.name == c.name; });
    if (found != task.cases.rend())
        row.caseIndex = static_cast<int>(std::distance(found, task.cases.rend())) - 1;
    row.passed = c.passed;
    row.name = Utf8(c.name);
    row.set = Utf8(c.setWords);
    QStringList expected;
    QStringList got;
    if (!StoppedWords(task, c).isEmpty()) got << Utf8(says::kRunCut);
    for (const tasks::WatchResult& w : c.watches) {
        expected << Utf8(Fill(says::kWatchLine, {w.what, w.expectedWords}));
        // After the full stop of "Запуск прерван." a line begins with a capital.
        QString line = Utf8(Fill(says::kWatchLine, {w.what, w.gotWords}));
        if (!got.isEmpty() && got.back().endsWith(u'.') && !line.isEmpty())
            line[0] = line[0].toUpper();
        got << line;
    }
    row.expected = expected.join(u'\n');
    row.got = got.join(u'\n');
    row.passedWords = YesNo(c.passed);
    row.failure = Utf8(c.failure);
    return row;
}

ResultRow RuleRow(const tasks::RuleResult& r) {
    ResultRow row;
    const bool require = r.rule.kind == tasks::RuleKind::Require;
    row.passed = r.kept;
    row.name = Utf8(Fill(require ? says::kRequireRow : says::kForbidRow, {r.rule.name}));
    row.set = Utf8(says::kRulesSet);
    row.expected = Utf8(require ? says::kRequireExpected : says::kForbidExpected);
    row.got = r.executed.any() ? Utf8(Fill(says::kExecuted, {tasks::NamesOf(r.executed)}))
                               : Utf8(says::kNeverExecuted);
    row.passedWords = YesNo(r.kept);
    row.failure = Utf8(r.failure);
    return row;
}

} // namespace

std::vector<ResultRow> ResultRows(const tasks::Task& task, const tasks::TaskCheck& check) {
    std::vector<ResultRow> failed;
    std::vector<ResultRow> broken;
    std::vector<ResultRow> passed;
    std::vector<ResultRow> kept;
    for (const tasks::CaseResult& c : check.cases)
        (c.passed ? passed : failed).push_back(CaseRow(task, c));
    // With no case run, nothing was executed to judge the rules by, and the
    // check's sentence says only that the teacher checks the cases.
    if (check.Run() > 0)
        for (const tasks::RuleResult& r : check.rules)
            (r.kept ? kept : broken).push_back(RuleRow(r));
    std::vector<ResultRow> rows;
    for (auto* part : {&failed, &broken, &passed, &kept})
        rows.insert(rows.end(), part->begin(), part->end());
    return rows;
}

} // namespace board::ui
