/*
 * Decides after each press of a run whether it ends and why, and offers a whole run in one call.
 * StepRun::Go reads the address before the press and counts done presses, then hands both to
 * After.
 */
#include "keypad/step_run.h"

namespace board {

std::optional<RunStop> StepRun::After(std::optional<int> before, const Board& board,
                                      const Outcome& outcome) {
    last_ = outcome;
    const std::optional<int> now = ShownAddress(board.panel);
    const auto stop = [&](StopReason reason) {
        return RunStop{reason, steps_, outcome, now.value_or(-1)};
    };
    // Go does not count a refused press, so steps_ here is the number done before it.
    if (!outcome.Done()) return stop(StopReason::Refused);
    if (outcome.notice == Notice::NotExecuted) return stop(StopReason::Hint);
    // An unset target equals no address, so it needs no check of its own.
    if (now && rule_.target == *now) return stop(StopReason::Target);
    if (now && rule_.breakpoints != nullptr &&
        rule_.breakpoints->test(static_cast<std::size_t>(*now)))
        return stop(StopReason::Breakpoint);
    if (rule_.stopWhenStill && now && now == before) return stop(StopReason::StaysPut);
    if (steps_ >= rule_.limit) return stop(StopReason::Limit);
    return std::nullopt;
}

RunStop StepRun::Stop(const Board& board) const {
    return {StopReason::Stopped, steps_, last_, ShownAddress(board.panel).value_or(-1)};
}

RunStop RunSteps(Board& board, const RunRule& rule) {
    StepRun run(rule);
    for (;;) {
        // A slice as long as the limit is enough for the whole run: at a limit of 5, the fifth
        // done press brings steps_ to 5 and stops it.
        if (auto stop = run.Go(board, rule.limit, [](Board& b, Press p) { return PressKey(b, p); }))
            return *stop;
    }
}

} // namespace board
