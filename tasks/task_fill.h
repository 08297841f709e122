// A task's blanks filled from the teacher's own solution. Every case runs on
// a copy of the solution's board, hidden ones too, exactly as the teacher's
// check runs it; each "?" of the text is replaced by what the run left, and
// nothing else of the text changes: comments, order, spacing, line ends and
// the other lines stay byte for byte.
//
//   blank                 written as
//   expect A ?            the register in hex, two digits for a byte, else four
//   expect leds ?         eight digits 0 and 1, LED 7 first
//   expect address ?      four hex digits
//   expect trace ?        the pictures in order, a space between; none when the
//                         LEDs never changed
//   expect memory 0900 ?  two hex digits a cell
//
// The solution must meet the task itself, or nothing is filled: a case whose
// run a refused press, a hint or a missed stop address ends, an expectation
// the teacher wrote out that the run does not meet, a broken require or
// forbid rule, a cell a blank stands for that holds more than a byte (a
// register's mirror cell after a step), and an address field that shows no
// address for `expect address ?` each refuse the filling, naming the case or
// the rule.
#pragma once

#include "machine/board.h"
#include "tasks/task.h"
#include "tasks/task_check.h"
#include "tasks/task_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace board::tasks {

enum class FillProblem : std::uint8_t {
    CaseFailed,  // `check.cases[item]` did not pass: its failure says why
    RuleBroken,  // `check.rules[item]` was broken
    CellNotByte, // a blank cell of `check.cases[item]` at `address` holds `value`
    NoAddress    // the address field of `check.cases[item]` shows no address for a blank
};

struct FillRefusal {
    FillProblem problem = FillProblem::CaseFailed;
    std::size_t item = 0;
    int address = 0;
    int value = 0;
    TaskCheck check; // the run of every case on the solution
};

// The text with its blanks filled, or why the solution cannot fill them.
// `task` and `blanks` are what ReadTaskFile read from `text`.
std::variant<std::string, FillRefusal> FillTask(std::string_view text, const Task& task,
                                                const std::vector<BlankPlace>& blanks,
                                                const Board& solution);

} // namespace board::tasks
