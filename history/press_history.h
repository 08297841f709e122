// Undo and redo of the board's key presses. The window runs every press
// through PressHistory::Press instead of PressKey; the press runs exactly as
// PressKey runs it, and the history keeps what it changed, so that
// "Отменить" puts the whole board back as it was before the step and
// "Повторить" as it was after it.
//
//   step      made by                              undone and redone
//   Press     one press that is done               as that press
//   Group     the presses done between BeginGroup  all at once: a paste, a
//             and EndGroup                         program opened from a file
//   Replace   Replace: a saved board opened        the whole board at once
//
// The whole board is the board value (machine/board.h): the machine state
// with its memory cells and keyed marks, and what the panel shows: the
// captions, the LED pictures, the listing and the row the list shows. The
// switches and "Авто" are the student's input, not the board's: no press
// changes them, and undo and redo leave them as the student set them.
//
// A refused press changes nothing and leaves no step; neither does a press
// of Key::None, which runs nothing. A new step drops the steps that could be
// redone. The history keeps the last kStepLimit steps and drops older ones;
// it also drops the oldest steps while what it keeps takes more than
// kByteLimit (a replacement that rewrote the whole memory takes about
// 400 KB), but never the newest step.
//
// A step is the difference of two boards, kept plainly (board_changes.h):
// the fields of the board's field table, the memory cells, captions and
// listing rows that differ before and after it, each with the value it holds
// on the other side. Taking the step back or forward swaps those values with
// the board's.
#pragma once

#include "history/board_changes.h"
#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/outcome.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace board {

enum class StepKind : uint8_t { Press, Group, Replace };

// What Undo and Redo took back or made again, for the status line and the
// sentence the window speaks.
struct HistoryStep {
    StepKind kind = StepKind::Press;
    Press first = Press::Of(Key::None); // its first press; Key::None for Replace
    int presses = 0;                    // presses done in it; 0 for Replace
    Outcome before; // what the status line showed before the step: shown again after Undo
    Outcome after;  // what the step came to, its last press's outcome: shown again after Redo
    std::string caseName = {}; // Replace: the task's case whose start it put on the board, if any

    bool operator==(const HistoryStep&) const = default;
};

class PressHistory {
public:
    static constexpr std::size_t kStepLimit = 10000;
    static constexpr std::size_t kByteLimit = std::size_t{32} << 20;

    // Limits below 1 count as 1.
    explicit PressHistory(std::size_t stepLimit = kStepLimit, std::size_t byteLimit = kByteLimit);

    // Runs the press as PressKey does and records it when it is done.
    // shownBefore is what the status line showed before the press; Undo
    // returns it.
    Outcome Press(Board& board, board::Press press, const Outcome& shownBefore = Outcome());

    // The presses done until the matching EndGroup make one step, whose
    // shownBefore is that of its first done press. A group inside a group
    // joins it. Undo, Redo, Replace and Clear end an open group; an EndGroup
    // without a group does nothing. A group with no press done leaves no step.
    void BeginGroup();
    void EndGroup();

    // Puts `after` on the board (its switches and "Авто" too, as opening a
    // saved board does) and records it as one step. Undo puts back the board
    // as it was; Redo puts `after` back, but neither touches the switches or
    // "Авто".
    // A case's start put on the board is a Replace too, named by the case.
    void Replace(Board& board, const Board& after, const Outcome& shownBefore = Outcome(),
                 const Outcome& shownAfter = Outcome(), std::string caseName = {});

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    std::size_t UndoCount() const { return done_; }
    std::size_t RedoCount() const { return steps_.size() - done_; }

    // Return nothing, and change nothing, when there is nothing to undo or
    // redo. The board must be the one the steps were recorded on.
    std::optional<HistoryStep> Undo(Board& board);
    std::optional<HistoryStep> Redo(Board& board);

    // Forgets every step.
    void Clear();

    // Memory held: the steps, what they changed, and the history itself.
    std::size_t Bytes() const;

private:
    struct Step {
        StepKind kind = StepKind::Press;
        board::Press first;
        uint32_t presses = 0;
        BoardChanges changes;
        // What the status line showed before the step, and what the step came
        // to, each kept only where it is not the usual: before, what the step
        // before it came to; after, a plain done press of its first key.
        std::unique_ptr<Outcome> before;
        std::unique_ptr<Outcome> after;
        std::size_t counted = 0; // its bytes, as bytes_ counts them
        std::string caseName = {};

        std::size_t Bytes() const;
    };

    Outcome BeforeOf(std::size_t i) const;
    Outcome AfterOf(std::size_t i) const;
    void SetAfter(Step& step, const Outcome& outcome);
    // Counts the step's bytes afresh after it changed.
    void Recount(Step& step);
    void EndOpenGroup();
    // Drops what could be redone and starts a new step with nothing in it.
    Step& StartStep(StepKind kind, board::Press first, const Outcome& shownBefore,
                    BoardChanges changes);
    void DropOldest();
    void KeepWithinBytes();
    HistoryStep Describe(std::size_t i) const;

    std::size_t limit_;
    std::size_t byteLimit_;
    std::deque<Step> steps_;       // oldest first
    std::size_t done_ = 0;         // of them, the ones that can be undone
    std::size_t bytes_ = 0;        // of the steps kept
    Outcome firstBefore_;          // what the status line showed before the oldest step
    ChangeMarks groupMarks_;       // what the open group's step has recorded
    PressStart start_;             // the running press's, kept to reuse its room
    BoardChanges scratch_{start_}; // what a press of its own changed, before it is kept
    int groupDepth_ = 0;
    bool groupStepOpen_ = false; // the newest step is the open group's
};

} // namespace board
