/*
 * Steps lie oldest first in one deque, split by done_: those below it can be undone, those from it
 * on redone. A press is read into start_ before it runs, then recorded through scratch_ into a
 * step of its own or straight into the open group's step. Undo and Redo swap one step's values
 * with the board and move done_ by one. bytes_ is the sum of the steps' counted sizes, and the
 * oldest steps are dropped against it.
 */
#include "history/press_history.h"

#include <algorithm>
#include <utility>

namespace board {

std::size_t PressHistory::Step::Bytes() const {
    return sizeof(Step) + changes.Bytes() + (before ? sizeof(Outcome) : 0) +
           (after ? sizeof(Outcome) : 0) + caseName.size();
}

PressHistory::PressHistory(std::size_t stepLimit, std::size_t byteLimit)
    : limit_(std::max<std::size_t>(stepLimit, 1)), byteLimit_(std::max<std::size_t>(byteLimit, 1)) {
}

Outcome PressHistory::Press(Board& board, board::Press press, const Outcome& shownBefore) {
    // No key runs nothing and is no step.
    if (press.key == Key::None) return PressKey(board, press);
    start_.Read(board, press);
    board.panel.MarkCaptions();
    const Outcome outcome = PressKey(board, press);
    // Leaving before StartStep keeps the redoable steps and an open group as they were.
    if (!outcome.Done()) return outcome;

    const bool grouped = groupDepth_ > 0;
    if (!grouped) {
        // Recorded where the room is kept, and then kept at its own size.
        scratch_.Restart(start_);
        scratch_.Record(start_, board, nullptr);
        StartStep(StepKind::Press, press, shownBefore, scratch_);
    } else if (!groupStepOpen_ || steps_.empty()) {
        StartStep(StepKind::Group, press, shownBefore, BoardChanges(start_));
    }
    groupStepOpen_ = grouped;
    Step& step = steps_.back();
    // With the marks, a cell that goes 5, 7, 9 over two presses of the group is kept as 5, so one
    // swap undoes both.
    if (grouped) step.changes.Record(start_, board, &groupMarks_);
    ++step.presses;
    SetAfter(step, outcome);
    Recount(step);
    KeepWithinBytes();
    return outcome;
}

void PressHistory::BeginGroup() {
    if (groupDepth_ < 1 << 30) ++groupDepth_;
}

void PressHistory::EndGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) EndOpenGroup();
}

// Runs while the group's step is still the newest, since Unmark needs that step's records to clear
// groupMarks_ for the next group. Depth drops to 0 at once, so EndGroup calls left over from
// nested groups do nothing.
void PressHistory::EndOpenGroup() {
    if (groupStepOpen_ && !steps_.empty()) {
        Step& step = steps_.back();
        step.changes.Unmark(groupMarks_);
        step.changes.Trim();
        Recount(step);
    }
    groupDepth_ = 0;
    groupStepOpen_ = false;
}

void PressHistory::Replace(Board& board, const Board& after, const Outcome& shownBefore,
                           const Outcome& shownAfter, std::string caseName) {
    EndOpenGroup();
    Step& step = StartStep(StepKind::Replace, board::Press::Of(Key::None), shownBefore,
                           BoardChanges::Between(board, after));
    SetAfter(step, shownAfter);
    step.caseName = std::move(caseName);
    Recount(step);
    // Only now may the board be overwritten: Between above needed its old values.
    board = after;
    KeepWithinBytes();
}

std::optional<HistoryStep> PressHistory::Undo(Board& board) {
    EndOpenGroup();
    if (done_ == 0) return std::nullopt;
    --done_;
    // With 3 steps done, done_ becomes 2 and step 2 is swapped; Redo swaps step 2 again and
    // returns done_ to 3.
    steps_[done_].changes.Swap(board);
    return Describe(done_);
}

std::optional<HistoryStep> PressHistory::Redo(Board& board) {
    EndOpenGroup();
    if (done_ == steps_.size()) return std::nullopt;
    steps_[done_].changes.Swap(board);
    return Describe(done_++);
}

void PressHistory::Clear() {
    EndOpenGroup();
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    firstBefore_ = Outcome();
}

std::size_t PressHistory::Bytes() const {
    return sizeof(*this) + bytes_;
}

Outcome PressHistory::BeforeOf(std::size_t i) const {
    const Step& step = steps_[i];
    if (step.before) return *step.before;
    return i == 0 ? firstBefore_ : AfterOf(i - 1);
}

Outcome PressHistory::AfterOf(std::size_t i) const {
    const Step& step = steps_[i];
    return step.after ? *step.after : Outcome::Ok(step.first.key);
}

void PressHistory::SetAfter(Step& step, const Outcome& outcome) {
    if (outcome == Outcome::Ok(step.first.key))
        step.after.reset();
    else if (step.after)
        *step.after = outcome;
    else
        step.after = std::make_unique<Outcome>(outcome);
}

void PressHistory::Recount(Step& step) {
    // The old size goes out before the new one comes in: a step grown from 200 to 260 bytes takes
    // bytes_ from 1000 to 1060. A new step has counted 0.
    bytes_ -= step.counted;
    step.counted = step.Bytes();
    bytes_ += step.counted;
}

PressHistory::Step& PressHistory::StartStep(StepKind kind, board::Press first,
                                            const Outcome& shownBefore, BoardChanges changes) {
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().counted;
        steps_.pop_back();
    }
    if (steps_.size() >= limit_) DropOldest();
    const bool oldest = steps_.empty();
    // Taken after the drops above, so it belongs to the step that will really precede the new one.
    const Outcome expected = oldest ? Outcome() : AfterOf(steps_.size() - 1);
    Step& step = steps_.emplace_back(Step{kind, first, 0, std::move(changes), nullptr, nullptr, 0});
    if (oldest)
        firstBefore_ = shownBefore;
    else if (!(shownBefore == expected))
        step.before = std::make_unique<Outcome>(shownBefore);
    Recount(step);
    done_ = steps_.size();
    return step;
}

void PressHistory::DropOldest() {
    if (steps_.empty()) return;
    // Read before the pop, because BeforeOf(1) may fall back on what step 0 came to.
    if (steps_.size() > 1) firstBefore_ = BeforeOf(1);
    bytes_ -= steps_.front().counted;
    steps_.pop_front();
    if (done_ > 0) --done_;
    // The new oldest step's before is firstBefore_ now.
    if (!steps_.empty() && steps_.front().before) {
        steps_.front().before.reset();
        Recount(steps_.front());
    }
}

void PressHistory::KeepWithinBytes() {
    while (steps_.size() > 1 && bytes_ > byteLimit_)
        DropOldest();
}

HistoryStep PressHistory::Describe(std::size_t i) const {
    const Step& step = steps_[i];
    return {step.kind,   step.first, static_cast<int>(step.presses),
            BeforeOf(i), AfterOf(i), step.caseName};
}

} // namespace board
