#include "ui/tasks/result_rows.h"

#include "tasks/instruction_rules.h"
#include "ui/board/panel_look.h"
#include "words/numbers.h"
#include "words/phrase.h"
#include "words/task_panel_words.h"
#include "words/task_words.h"

#include <QStringList>

namespace board::ui {

namespace {

using words::Fill;
namespace says = words::task_panel;

QString FromWords(const std::string& text) {
    return QString::fromStdString(text);
}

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
        return FromWords(Fill(says::kStopNotReached, {words::task::PressCount(task.limit),
                                                      words::HexAddress(task.stop.value_or(0))}));
    }
    return {};
}

ResultRow CaseRow(const tasks::Task& task, const tasks::CaseResult& c) {
    ResultRow row;
    row.kind = ResultRow::Kind::Case;
    for (std::size_t i = 0; i < task.cases.size(); ++i)
        if (task.cases[i].name == c.name) row.caseIndex = static_cast<int>(i);
    row.passed = c.passed;
    row.name = FromWords(c.name);
    row.set = FromWords(c.setWords);
    QStringList expected;
    QStringList got;
    if (const QString stopped = StoppedWords(task, c); !stopped.isEmpty()) got << stopped;
    for (const tasks::WatchResult& w : c.watches) {
        expected << FromWords(Fill(says::kWatchLine, {w.what, w.expectedWords}));
        got << FromWords(Fill(says::kWatchLine, {w.what, w.gotWords}));
    }
    row.expected = expected.join(u'\n');
    row.got = got.join(u'\n');
    row.passedWords = YesNo(c.passed);
    row.failure = FromWords(c.failure);
    return row;
}

ResultRow RuleRow(const tasks::RuleResult& r) {
    ResultRow row;
    row.kind = ResultRow::Kind::Rule;
    const bool require = r.rule.kind == tasks::RuleKind::Require;
    row.passed = r.kept;
    row.name = FromWords(Fill(require ? says::kRequireRow : says::kForbidRow, {r.rule.name}));
    row.set = Utf8(says::kRulesSet);
    row.expected = Utf8(require ? says::kRequireExpected : says::kForbidExpected);
    row.got = r.executed.any() ? FromWords(Fill(says::kExecuted, {tasks::NamesOf(r.executed)}))
                               : Utf8(says::kNeverExecuted);
    row.passedWords = YesNo(r.kept);
    row.failure = FromWords(r.failure);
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
