// The words of a check (tasks/task_check.h), filled in from its data: what
// each case set, what each watch looks at, expected and got, why a case or
// a rule failed, the one sentence that sums the check up and the sentence
// spoken. The window's table and the teacher's command line show them alike.
//
//   SayCheck     the words of a check made by tasks::CheckTask
//   Checked      tasks::CheckTask and its words
//   CheckedFile  tasks::CheckFile and the words of its check
#pragma once

#include "machine/board.h"
#include "tasks/class_check.h"
#include "tasks/task.h"
#include "tasks/task_check.h"

#include <string_view>

namespace board::words::task {

void SayCheck(tasks::TaskCheck& check, const tasks::Task& task);
tasks::TaskCheck Checked(const tasks::Task& task, const Board& student, tasks::Cases which);
tasks::FileCheck CheckedFile(const tasks::Task& task, std::string_view name, std::string_view text);

} // namespace board::words::task
