// What one step changed on the board, kept plainly: every field of the
// board's field table (machine/board_fields.h), memory cell, caption and
// listing row whose value differs before and after the step, each with the
// value it holds on the other side, and the listing's row count on that
// side.
//
// Taking the step back and making it again are one act: Swap exchanges each
// kept value with the board's. After an undo the records hold what the step
// made, ready for the redo, and the other way round. A step keeps each place
// once, so the order of the swaps does not matter.
//
//   part      index                value
//   Field     row of kBoardFields  the field's number
//   Cell      cell 1 .. 64000      the cell's value, and its keyed mark
//   Caption   the Label            where its text ends in the step's texts
//   Row       the listing row      where its text ends in the step's texts
//
// The texts of captions and rows follow one another in one string, in the
// order of their records; a text begins where the one before it ends. A row
// that exists on one side only holds the empty text on the other, and the
// row count says it is not there.
//
// A press is recorded from what it may change, read before it runs
// (PressStart): the table's fields, and the cells and rows CellsWrittenBy
// names; the captions it wrote, and what they held before, the panel itself
// keeps (InMemoryPanel::CaptionsWritten). A whole board put in place of another is recorded
// by comparing the two (Between).
#pragma once

#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/board_fields.h"
#include "machine/front_panel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace board {

// The rows of kBoardFields that hold a number and that undo takes back: the
// machine state's fields, the LED pictures, the row the list shows and the
// count of steps.
constexpr bool IsUndoneNumber(const BoardField& f) {
    return f.Undone() && f.IsNumber();
}
inline constexpr std::size_t kUndoneNumberCount = [] {
    std::size_t n = 0;
    for (const BoardField& f : kBoardFields)
        n += IsUndoneNumber(f) ? 1u : 0u;
    return n;
}();
inline constexpr auto kUndoneNumbers = [] {
    std::array<uint8_t, kUndoneNumberCount> rows{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kBoardFieldCount; ++i)
        if (IsUndoneNumber(kBoardFields[i])) rows[n++] = static_cast<uint8_t>(i);
    return rows;
}();

using UndoneNumbers = std::array<int32_t, kUndoneNumbers.size()>;

// The numbers of kUndoneNumbers on a board, read with the table's rows known
// at compile time.
inline UndoneNumbers ReadUndoneNumbers(const Board& board) {
    return [&board]<std::size_t... I>(std::index_sequence<I...>) {
        return UndoneNumbers{NumberOf(kBoardFields[kUndoneNumbers[I]], board)...};
    }
    (std::make_index_sequence<kUndoneNumbers.size()>());
}

// What a press may change, read before it runs.
struct PressStart {
    UndoneNumbers numbers{};
    CellsWritten written;
    std::array<int16_t, 7> cells{};
    std::array<bool, 7> keyed{};
    std::array<std::string, 21> rows; // the rows `written` names that exist
    int rowCount = 0;

    void Read(const Board& board, Press press);
};

// The places a step of many presses has kept already: a place keeps its value
// from before the first press that changed it.
struct ChangeMarks {
    uint64_t fields = 0;
    uint32_t captions = 0;
    std::vector<bool> cells = std::vector<bool>(MemoryCells::kLast + 1);
    std::vector<bool> rows = std::vector<bool>(kLastListingRow + 2);
};

class BoardChanges {
public:
    // Starts a step on a board as it stands, or stood before a press: its
    // row count.
    explicit BoardChanges(const Board& board);
    explicit BoardChanges(const PressStart& start);

    // Adds what a press changed from `start` to `board`, whose panel was
    // marked (InMemoryPanel::MarkCaptions) before the press. With marks, a place
    // the step has kept already is left as it was kept, and the places added
    // are marked.
    void Record(const PressStart& start, const Board& board, ChangeMarks* marks);

    // Everything that differs between two boards, but the switches and
    // "Авто", kept as `before` holds it.
    static BoardChanges Between(const Board& before, const Board& after);

    // Takes the step back, or makes it again.
    void Swap(Board& board);

    // Clears the marks Record set for this step.
    void Unmark(ChangeMarks& marks) const;

    // Forgets what was recorded, keeping the room it took, and starts again
    // before a press.
    void Restart(const PressStart& start);

    // Gives back the room a finished step does not need.
    void Trim();

    std::size_t Bytes() const;

private:
    enum class Part : uint8_t { Field, Cell, Caption, Row };
    struct Change {
        Part part;
        bool keyed; // Cell
        int32_t index;
        int32_t value;
    };

    void AddText(Part part, int32_t index, std::string_view text);

    std::vector<Change> changes_;
    std::string texts_;
    int32_t rowCount_;
};

} // namespace board
