// A run of "ПУСК": the key pressed again and again, exactly as a student
// would press it, until something says stop. Nothing else happens between
// two presses: a run of N steps leaves the board exactly as N single presses
// of "ПУСК" leave it.
//
//   stop        when                                          rule
//   Refused     the board refused a press: it shows why,      always
//               as after a single "ПУСК"
//   Hint        a press met an opcode the board does not      always
//               execute (done, nothing changed but the
//               address)
//   Target      the address field shows the run's target      target set
//   Breakpoint  the address field shows a breakpoint          breakpoints set
//   StaysPut    a press left the address field where it was   stopWhenStill
//               (a jump to itself: how a program ends here)
//   Limit       `limit` presses were made                     always
//   Stopped     the student stopped it between two slices     (StepRun::Stop)
//
// The stops are checked after each press, in the order of the table; the
// first that holds ends the run. A run made in slices (StepRun::Go) keeps
// the window answering while it goes on; the board is the same as in one go.
#pragma once

#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/outcome.h"
#include "monitor/hex_keypad.h"

#include <bitset>
#include <cstdint>
#include <optional>

namespace board {

enum class StopReason : uint8_t { Refused, Hint, Target, Breakpoint, StaysPut, Limit, Stopped };

struct RunRule {
    static constexpr int kDefaultLimit = 100000;
    // Enough for a nested delay loop of a few seconds on the real board.
    static constexpr int kLargestLimit = 10'000'000;

    int limit = kDefaultLimit; // presses at most, 1 or more
    std::optional<int> target; // a one-time breakpoint
    const Breakpoints* breakpoints = nullptr;
    bool stopWhenStill = true; // stop where a press leaves the address field
};

// How a run ended: why, after how many presses of "ПУСК", the last press's
// outcome and the address the address field shows (-1 when a digit of it is
// not one hex digit).
struct RunStop {
    StopReason reason = StopReason::Limit;
    int steps = 0;
    Outcome last;
    int address = -1;

    bool operator==(const RunStop&) const = default;
};

class StepRun {
public:
    explicit StepRun(RunRule rule) : rule_(rule) {}

    // Presses "ПУСК" at most `slice` more times through `press`, a callable
    // taking the board and a Press and returning its Outcome (PressKey, or a
    // history's Press); returns how the run ended, or nothing while it goes
    // on.
    template <class PressFn> std::optional<RunStop> Go(Board& board, int slice, PressFn&& press) {
        for (int i = 0; i < slice; ++i) {
            const std::optional<int> before = ShownAddress(board.panel);
            const Outcome outcome = press(board, Press::Of(Key::Step));
            if (outcome.Done()) ++steps_;
            if (auto stop = After(before, board, outcome)) return stop;
        }
        return std::nullopt;
    }

    // The run ended between two presses: the student stopped it.
    RunStop Stop(const Board& board) const;

    int Steps() const { return steps_; }
    const RunRule& Rule() const { return rule_; }

private:
    std::optional<RunStop> After(std::optional<int> before, const Board& board,
                                 const Outcome& outcome);

    RunRule rule_;
    int steps_ = 0;
    Outcome last_;
};

// A whole run at once, on a board without history.
RunStop RunSteps(Board& board, const RunRule& rule);

} // namespace board
