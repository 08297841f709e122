// A task as a file a teacher writes in any text editor: UTF-8 text, one
// field a line. Version 1:
//
//   pramiton580-task 1              first line, exactly: the desktop knows the
//                                   file by it
//   # ...                           a comment; comments and blank lines may
//                                   stand anywhere after the first line
//   title Светодиоды повторяют переключатели
//   text Прочитайте переключатели…  the task in Markdown, a line each; "text"
//   text                              alone is an empty line
//   hint Переключатели читает IN…   hints, shown one at a time
//   start 0800                      where the program starts (required)
//   stop 0808                       a run ends when a press leaves 0808h in
//                                     the address field (optional)
//   limit 50                        presses of "ПУСК" at most, 1..100000;
//                                     1000 when not given
//   require IN OUT                  instructions all runs together execute
//   forbid MVI B                      at least once, or never
//   hidden-cases 2                  cases the teacher keeps out of this copy
//   switches 00000000               before the first case: for every case
//   memory 0900 05 07
//   set B 3E
//   case Через один                 a case; its lines follow until the next
//   switches 10101010               overrides the common switches
//   memory 0902 01                  adds cells (or overrides the same ones)
//   set C FFFF                      adds or overrides a register
//   expect leds 10101010            LEDs 7..0, 1 lit
//   expect A 3E                     a register, hex as the panel shows it
//   expect memory 0900 05 07        cells from an address on
//   expect address 0808             the address field after the run
//   expect trace 00000001 00000010  each change of the lit LEDs, in order
//   hidden                          the teacher's check only
//
// Lines may be indented. Hex numbers take upper or lower case, with or
// without leading zeros, and no "h". title, hint and case take the rest of
// the line; text keeps it as written after one space, so Markdown's
// indentation survives. Each field but text, hint, memory, require, forbid,
// case and expect stands at most once in its place; a register or a cell at
// most once per place and kind.
//
// Reading refuses the whole text, naming line and column, at the first
// thing it cannot take: another first line (another file, another version),
// an unknown field or one out of its place, a field given twice, a value out
// of form or range, an address without a memory cell (a start where "ПУСК"
// cannot run), a name that is no instruction of the board, a case with no
// expect line or with more cells than "ЗП" writes after "СБРОС", a task with
// no title, no start or no case (a copy whose cases are all kept by the
// teacher has hidden-cases instead), and a text longer than kMaxFileBytes. It
// takes CR LF line ends and a UTF-8 byte-order mark.
#pragma once

#include "files/file_error.h"
#include "tasks/task.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace board::tasks {

files::OrError<Task> ReadTaskFile(std::string_view text);

// Where a "?" stands in a task's text, and the expectation it stands in.
struct BlankPlace {
    std::size_t offset = 0; // of the "?", in the whole text
    int line = 0;
    std::size_t caseIndex = 0;
    std::size_t watchIndex = 0;
    int cell = -1; // expect memory: the cell from the address on; -1 the whole value
};

// The same, and where its blanks stand, in the order of the text.
files::OrError<Task> ReadTaskFile(std::string_view text, std::vector<BlankPlace>& blanks);

// A task to check a student by: one with a blank is refused at its first,
// with the advice to fill it from a solution.
files::OrError<Task> ReadFilledTask(std::string_view text);

// The student's copy of a task file: the same text without its hidden cases
// (each from its case line to the next case, with the comments just above
// it), and a hidden-cases line, after the comment `comment` makes of its
// count (words/task_words.h: HiddenCasesComment), that says how many the
// teacher's check runs beyond it. The copy's line ends are LF, and a copy of
// a copy is the copy.
using CopyComment = std::function<std::string(int hidden)>;
files::OrError<std::string> StudentCopy(std::string_view text, const CopyComment& comment);

// Eight LEDs as a task file writes them, LED 7 first: "10000001".
std::string BitsWord(Bits bits);

} // namespace board::tasks
