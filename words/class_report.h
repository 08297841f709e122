// The results of the teacher's check of a class as the teacher reads them or
// a gradebook takes them (tasks/class_check.h holds the results as data):
//
//   ResultLine   one line a file: "ivanov.hex: баллы 3 из 3; пройдено 3 из 3. Задача решена."
//   SummaryLine  the last line: "Решили: 14 из 31; не прочитано: 7."
//   ClassJson    one JSON object: the task, and each file with its score,
//                its cases (points, the full traces) and rules
//   ClassCsv     RFC 4180, UTF-8, CR LF, a header and a row a file:
//                file,score,max,solved,passed,cases,failed_case,reason
//   ClassJunit   JUnit XML: a <testsuite> a file, a <testcase> a case and
//                a rule, a <failure> for each that failed, an <error> for a
//                file not read
//
// A file's name is the system's bytes. JSON writes a byte that is no UTF-8
// as \udcXX (XX the byte, as Python's surrogateescape reads names), CSV and
// XML as the text \xXX, so that two such names stay apart.
#pragma once

#include "tasks/class_check.h"
#include "tasks/task.h"

#include <string>
#include <string_view>
#include <vector>

namespace board::words::report {

std::string ResultLine(const tasks::FileCheck& file);
std::string SummaryLine(const std::vector<tasks::FileCheck>& files);
std::string ClassJson(std::string_view taskFile, const tasks::Task& task,
                      const std::vector<tasks::FileCheck>& files);
std::string ClassCsv(const tasks::Task& task, const std::vector<tasks::FileCheck>& files);
std::string ClassJunit(std::string_view taskFile, const tasks::Task& task,
                       const std::vector<tasks::FileCheck>& files);

// The first failed thing of a check: a case's name, or the rule as the task
// file writes it ("require CALL"); empty when solved.
std::string FailedCase(const tasks::TaskCheck& check);
// Why it failed, one sentence, cut as the line cuts it.
std::string FailureReason(const tasks::TaskCheck& check);

} // namespace board::words::report
