// The rows of the results table of a check (tasks/task_check.h), in the
// order the student reads them: the cases that failed first, then the
// broken rules of require and forbid, then the cases that passed and the
// rules that held; no rule when no case ran (a student's copy whose cases
// the teacher keeps). Each row is the words of its cells:
//
//   column     a case                           a rule
//   Случай     its name                         "Обязательная команда IN"
//   Задано     switches, cells and registers    "все случаи вместе"
//   Нужно      each expectation, a line each:   "выполнена хотя бы раз"
//              "светодиоды: 10101010"
//   Получено   what the run left, a line each;  the instructions executed
//              first "Запуск прерван." when the
//              run stopped early (why is the
//              row's failure: the board's
//              sentence)
//   Пройден    "да" or "нет"                    "да" or "нет"
//
// The words are the check's own (words/task_words.h) and the panel's
// (words/task_panel_words.h); nothing here runs the board.
#pragma once

#include "tasks/task.h"
#include "tasks/task_check.h"

#include <QString>

#include <vector>

namespace board::ui {

struct ResultRow {
    int caseIndex = -1; // the case in the task's list; -1 for a rule's row
    bool passed = false;
    QString name;
    QString set;
    QString expected;
    QString got;
    QString passedWords;
    QString failure; // the sentence of a failed case or broken rule; empty when passed
};

std::vector<ResultRow> ResultRows(const tasks::Task& task, const tasks::TaskCheck& check);

} // namespace board::ui
