// A task that checks itself: what the student is asked to program, and the
// cases a check runs on copies of the student's board. A teacher writes it
// as a task file (task_file.h); the check (task_check.h) runs it.
//
//   title, text, hints   what the student reads: the task in Markdown, a line
//                        each, and hints shown one at a time
//   start                where the student's program starts
//   stop, limit          how long a case runs: until a press of "ПУСК" leaves
//                        `stop` in the address field, at most `limit` presses;
//                        without `stop`, exactly `limit` presses
//   rules                instructions the runs of all cases together must
//                        execute at least once (require) or never (forbid)
//   common               switches, cells and registers set for every case
//   cases                each with its own setting, which adds to or overrides
//                        the common one, and what the run must leave
//   hiddenElsewhere      cases the teacher keeps out of a student's copy
//   points               what each case scores when it passes (1 unless set)
//
// A watched value is the same record for what a case expects and for what a
// run left, so a case passes where the two compare equal:
//
//   watch     fields          file line                 the run's value
//   Register  reg, value      expect A 3E               the register
//   Memory    address, bytes  expect memory 0900 05 07  the cells from address on
//   Leds      bits            expect leds 10101010      the lit LEDs, 7 .. 0
//   Address   address         expect address 0808       the address field
//   Trace     trace           expect trace 00000001 ..  each new lit pattern
//
// An expected value may be a blank, "?" in the file, that a run of the
// teacher's own solution fills (task_fill.h): `blank` for the whole value,
// `blankCells` a cell at a time for memory. A task with blanks is filled
// before it checks anyone.
#pragma once

#include "files/file_kinds.h"
#include "keypad/step_run.h"
#include "machine/registers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace board::tasks {

// The first line of a task file, with its version.
inline constexpr std::string_view kTaskMagic = files::kTaskFileMagic;
inline constexpr int kTaskVersion = 1;

// Presses of "ПУСК" a case makes at most when the task names no limit, and
// the most a task may ask for.
inline constexpr int kDefaultLimit = 1000;
// A case's run is far shorter than the longest the window runs: a check
// runs every case.
inline constexpr int kLargestLimit = 100000;

// What a case scores when it passes, unless it says: and the most it may.
inline constexpr int kDefaultPoints = 1;
inline constexpr int kMostPoints = 100;

// Eight switches or LEDs as one byte: bit 7 is X7 or LED 7, written first.
using Bits = std::uint8_t;

// Cells keyed before a run, from `address` on, as "ЗП" writes them.
struct CellBytes {
    int address = 0;
    std::vector<std::uint8_t> bytes;

    bool operator==(const CellBytes&) const = default;
};

struct RegisterValue {
    Register reg = Register::A;
    int16_t value = 0; // as the register holds it: FFFF in the file is -1

    bool operator==(const RegisterValue&) const = default;
};

// What is put on the board before a run. Switches not given stay off.
struct Setting {
    std::optional<Bits> switches;
    std::vector<CellBytes> memory;        // in the order of the file
    std::vector<RegisterValue> registers; // in the order of the file

    bool operator==(const Setting&) const = default;
};

enum class Watch : uint8_t { Register, Memory, Leds, Address, Trace };

// A value a case looks at after its run; see the table above. Memory holds
// 16-bit cells, so a run's cells are kept whole (a register's mirror cell can
// hold 100h); an expected cell is a byte.
struct Watched {
    Watch watch = Watch::Leds;
    Register reg = Register::A;
    int16_t value = 0;
    int address = 0;
    std::vector<int16_t> cells;
    Bits bits = 0;
    std::vector<Bits> trace;
    bool blank = false;           // "?" in place of the value
    std::vector<bool> blankCells; // Memory: "?" in place of each cell, or empty

    bool IsBlank() const {
        for (const bool cell : blankCells)
            if (cell) return true;
        return blank;
    }

    bool operator==(const Watched&) const = default;
};

struct TaskCase {
    std::string name;
    bool hidden = false; // checked by the teacher only
    Setting setting;     // the case's own lines
    std::vector<Watched> expected;
    int points = kDefaultPoints;

    bool operator==(const TaskCase&) const = default;
};

enum class RuleKind : uint8_t { Require, Forbid };

// An instruction named as the program names it: "OUT", "MVI B", "MOV A,B".
// It stands for every instruction whose name begins with it word by word.
struct InstructionRule {
    RuleKind kind = RuleKind::Require;
    std::string name;

    bool operator==(const InstructionRule&) const = default;
};

struct Task {
    std::string title;
    std::vector<std::string> text; // Markdown, a line each
    std::vector<std::string> hints;
    int start = 0;
    std::optional<int> stop;
    int limit = kDefaultLimit;
    std::vector<InstructionRule> rules;
    Setting common;
    std::vector<TaskCase> cases;
    int hiddenElsewhere = 0;

    // The hidden cases a teacher's check runs beyond a student's: those in
    // this file and those kept out of it.
    int HiddenCount() const {
        int hidden = hiddenElsewhere;
        for (const TaskCase& c : cases)
            hidden += c.hidden ? 1 : 0;
        return hidden;
    }

    // Whether some expectation still waits for a reference run to fill it.
    bool HasBlanks() const {
        for (const TaskCase& c : cases)
            for (const Watched& w : c.expected)
                if (w.IsBlank()) return true;
        return false;
    }

    bool operator==(const Task&) const = default;
};

} // namespace board::tasks
