// What the task reader refuses, as data: the kind of problem, and the piece
// and the numbers the sentence about it needs. The reader puts the place
// (line, column) around it; words/task_words.h says it.
//
//   problem              piece             names         numbers
//   PointsOutOfRange     the word          -             the most points
//   BlankNotAlone        the word          -             -
//   TraceRepeats         the picture       -             its place in the trace, 1-based
//   TraceStartsDark      the picture       -             -
//   TraceTooLong         -                 -             pictures, the limit
//   TraceEndsElsewhere   the last picture  the LEDs      the line of the other
//   LedsNeverLit         -                 the LEDs      the line of the trace
//   AddressNotStop       the address       the stop      -
//   Blank                -                 -             -
//
// A trace holds each change of the lit LEDs from the dark after "СБРОС", so
// it never begins dark, never shows one picture twice running, gains at most
// one picture a press, and ends on the LEDs the run leaves. A case that ran
// to the stop address leaves the stop address on the display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace board::tasks {

enum class TaskProblem : std::uint8_t {
    PointsOutOfRange,
    BlankNotAlone,
    TraceRepeats,
    TraceStartsDark,
    TraceTooLong,
    TraceEndsElsewhere,
    LedsNeverLit,
    AddressNotStop,
    Blank, // a task with blanks, where only a filled one is taken
};

struct TaskRefusal {
    TaskProblem problem = TaskProblem::Blank;
    std::string piece;
    std::vector<std::string> names;
    std::vector<long long> numbers;

    bool operator==(const TaskRefusal&) const = default;
};

} // namespace board::tasks
