// Undo and redo of the board's key presses. The window runs every press
// through PressHistory::Press instead of PressKey; the press runs exactly as
// PressKey runs it, and the history keeps what it changed, so that "Отменить"
// puts the whole board back as it was before the step and "Повторить" as it
// was after it.
//
//   step      made by                              undone and redone
//   Press     one press that is done               as that press
//   Group     the presses done between BeginGroup  all at once: a paste, a
//             and EndGroup                         program opened from a file
//   Replace   Replace: a saved board opened        the whole board at once
//
// The whole board is the machine state (every field, the memory cells and
// their keyed marks) and what the panel shows: the seventeen captions, the
// eight LED pictures and the listing, row texts and row count. The switches
// are the student's input, not the board's: no press changes them, and undo
// and redo leave them as the student set them.
//
// A refused press changes nothing and leaves no step; neither does a press
// of Key::None, which runs nothing. A new step drops the steps that could be
// redone. The history keeps the last kStepLimit steps and drops older ones;
// it also drops the oldest steps while its changes take more than kByteLimit
// (a replacement that rewrote the whole memory takes about 800 KB), but never
// the newest step.
//
// A step keeps what changed, not a copy of the board: the fields whose value
// differs before and after (state_fields.h), the memory cells the press may
// write (CellsWrittenBy) that now hold another value or mark, and the
// captions, pictures and rows the press set to something new; a replacement,
// every cell, field, caption, picture and row in which the two boards differ.
// Each change is one 12-byte record (press_history.cpp shows their layout),
// and a step 32 bytes more: keying programs in and stepping them takes about
// 110 bytes a step.
#pragma once

#include "history/change_arena.h"
#include "machine/board_snapshot.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"
#include "machine/restorable_panel.h"
#include "monitor/key_press.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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
    Outcome Press(MachineState& m, RestorablePanel& panel, board::Press press,
                  const Outcome& shownBefore = Outcome());

    // The presses done until the matching EndGroup make one step, whose
    // shownBefore is that of its first done press. A group inside a group
    // joins it. Undo, Redo, Replace and Clear end an open group; an EndGroup
    // without a group does nothing. A group with no press done leaves no step.
    void BeginGroup();
    void EndGroup();

    // Puts the snapshot on the board as Restore does (its switches too, as
    // opening a saved board does) and records it as one step. Undo puts back
    // the board as it was; Redo puts the snapshot back, but neither touches
    // the switches.
    void Replace(MachineState& m, RestorablePanel& panel, const BoardSnapshot& after,
                 const Outcome& shownBefore = Outcome(), const Outcome& shownAfter = Outcome());

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < count_; }
    std::size_t UndoCount() const { return done_; }
    std::size_t RedoCount() const { return count_ - done_; }

    // Return nothing, and change nothing, when there is nothing to undo or
    // redo. The board must be the one the steps were recorded on.
    std::optional<HistoryStep> Undo(MachineState& m, RestorablePanel& panel);
    std::optional<HistoryStep> Redo(MachineState& m, RestorablePanel& panel);

    // Forgets every step.
    void Clear();

    // Memory held: the records, the steps and the history itself.
    std::size_t Bytes() const;

private:
    struct StepEntry {
        uint64_t end = 0;    // serial after its last record
        uint64_t before = 0; // outcomes, packed (press_history.cpp)
        uint64_t after = 0;
        uint32_t presses = 0;
        board::Press first;
        StepKind kind = StepKind::Press;
    };

    StepEntry& StepAt(std::size_t i);
    const StepEntry& StepAt(std::size_t i) const;
    uint64_t BeginOf(std::size_t i) const;
    void EndOpenGroup();
    // Drops what could be redone and starts a new step with nothing in it.
    StepEntry& StartStep(StepKind kind, board::Press first, const Outcome& shownBefore);
    // Appends the scratch records and the step's outcome to the newest step.
    void FinishPress(StepEntry& step, const Outcome& outcome);
    void DropOldest();
    void KeepWithinBytes();
    uint64_t PackOutcome(const Outcome& outcome);
    Outcome UnpackOutcome(uint64_t packed) const;
    HistoryStep Describe(const StepEntry& step) const;
    void Apply(uint64_t serial, bool after, MachineState& m, RestorablePanel& panel) const;

    std::size_t limit_;
    std::size_t byteLimit_;
    ChangeArena arena_;
    std::vector<StepEntry> ring_; // steps, oldest at head_, grown up to limit_
    std::size_t head_ = 0;
    std::size_t count_ = 0;       // steps kept
    std::size_t done_ = 0;        // of them, the ones that can be undone
    uint64_t firstBegin_ = 0;     // serial of the oldest step's first record
    std::vector<Change> scratch_; // the running press's records
    int groupDepth_ = 0;
    bool groupStepOpen_ = false; // the newest step is the open group's
};

} // namespace board
