// What the task reader refuses, as data: a FileError (files/file_error.h)
// whose reader is Reader::Task, whose problem is one of these, and whose
// piece, names and numbers the sentence about it needs; words/task_words.h
// says it, the place first.
//
//   problem              piece             names         numbers
//   PointsOutOfRange     the word          -             the most points
//   BlankNotAlone        the word          -             -
//   TraceRepeats         the picture       -             its place in the trace, 1-based
//   TraceStartsDark      the picture       -             -
//   TraceTooLong         -                 -             pictures, the task's limit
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

#include "files/file_error.h"

#include <cstdint>
#include <string>
#include <utility>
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
    // The form of the file, each refused where it stands:
    //   problem                 piece              names          numbers
    Unreadable,            //   the text from the character on
    UnknownField,          //   the word
    HeadFieldInCase,       //   the case's name    the field      the case's line
    CaseFieldInHead,       //   -                  the field
    Twice,                 //   -                  the field      the line it stands in
    Needs,                 //   what is followed   -              the TaskForm it needs
    Extra,                 //   the word
    SuffixH,               //   the number
    NotHexDigit,           //   the number         the text from the character on
    AddressTooLarge,       //   the word
    ByteTooLarge,          //   the word
    ValueTooLarge,         //   the word
    NotDecimal,            //   the word
    NoCell,                //   -                  -              the address
    SwitchBits,            //   the word
    LedBits,               //   the word
    NotRegister,           //   the word
    NotWatch,              //   the word
    CellSetTwice,          //   -                  -              the address, the line
    CellWatchedTwice,      //   -                  -              the address, the line
    RegisterSetTwice,      //   -                  the letter     the line
    RegisterWatchedTwice,  //   -                  the letter     the line
    NotStartable,          //   -                  -              the address
    LimitOutOfRange,       //   the word           -              the largest limit
    HiddenCasesOutOfRange, //   the word           -              the most hidden cases
    NotInstruction,        //   the word
    NoSuchInstruction,     //   the name as written
    InstructionTwice,      //   -                  the name       the line
    MissingField,          //   -                  the field      the TaskForm it needs
    CaseTwice,             //   the case's name    -              the line
    CaseWithoutExpect,     //   the case's name
    TooManyCells,          //   the case's name    -              the cells, the most
    NothingAfter,          //   -                  the field
    NoCases,               //
    Empty,                 //   -                  the first line
    OtherVersion,          //   the version        -              the version read
    NotATask,              //   -                  the first line
    // A student's program that a fresh board refused to key in:
    //   piece: the refusal's text; numbers: its refusal, key, address,
    //   opcode, register, value, notice, length and digit (-1 for none)
    ProgramNotKeyed,
};

// What a field takes, for Needs and MissingField.
enum class TaskForm : std::uint8_t {
    None,
    Title,
    Hint,
    Start,
    Stop,
    Limit,
    Rule,
    HiddenCases,
    Case,
    Switches,
    Memory,
    Set,
    Expect,
    Value,
    Bytes,
    Leds,
    Address,
    Points,
};

// A refusal of the task reader at a place (column 0: the whole line).
inline files::FileError TaskError(int line, int column, TaskProblem problem, std::string piece = {},
                                  std::vector<std::string> names = {},
                                  std::vector<long long> numbers = {}) {
    return {line,
            column,
            files::Reader::Task,
            static_cast<int>(problem),
            std::move(piece),
            std::move(names),
            std::move(numbers)};
}

} // namespace board::tasks
