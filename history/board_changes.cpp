/*
 * Records a step as the old values of the places it changed, and exchanges them with the board to
 * undo or redo it. For a press the order is PressStart::Read, the press, then Record, which
 * compares the two; a step of many presses hands the same ChangeMarks to each Record, so the first
 * value kept for a place stands. Between makes the same kind of records from two whole boards.
 * Swap expects the board exactly as the step left it, or as it was before the step when redoing,
 * because only the changed places are kept.
 */
#include "history/board_changes.h"

#include "monitor/start_up_reset.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace board {

namespace {

// ChangeMarks::fields has one bit for each undone number, and kUndoneNumbers keeps table rows as
// uint8_t.
static_assert(kUndoneNumbers.size() <= 64 && kBoardFieldCount <= 256);
static_assert(kRowsClearedByReset <= std::tuple_size_v<decltype(PressStart::rows)>);
static_assert(kLabelCount <= 32); // a bit a label in InMemoryPanel::CaptionsWritten

// Whether a place is new to a step that keeps marks, and marks it if so.
template <class Bit> bool Fresh(Bit&& marked) {
    // For cells and rows, Bit is the proxy that vector<bool> returns as a temporary; assigning to
    // it sets the bit in the vector itself.
    if (marked) return false;
    marked = true;
    return true;
}

} // namespace

void PressStart::Read(const Board& board, Press press) {
    numbers = ReadUndoneNumbers(board);
    const PanelState& panel = board.panel.State();
    rowCount = panel.RowCount();
    // Worked out from the machine before the press runs; Record later uses this same list, not one
    // made from the changed machine.
    written = CellsWrittenBy(press, board.machine);
    for (std::size_t i = 0; i < static_cast<std::size_t>(written.count); ++i) {
        cells[i] = board.machine.Memory.Read(written.cells[i]);
        keyed[i] = board.machine.Memory.Keyed(written.cells[i]);
    }
    for (int i = 0; i < written.rows; ++i) {
        const int row = written.firstRow + i;
        // A row that does not exist yet leaves its slot as it was, perhaps with text from an
        // earlier Read, so Record must go by rowCount and not by the slot.
        if (row < rowCount)
            rows[static_cast<std::size_t>(i)] = panel.rows[static_cast<std::size_t>(row)];
    }
}

BoardChanges::BoardChanges(const Board& board) : rowCount_(board.panel.State().RowCount()) {}

BoardChanges::BoardChanges(const PressStart& start) : rowCount_(start.rowCount) {}

void BoardChanges::AddText(Part part, int32_t index, std::string_view text) {
    texts_ += text;
    // The value is the end of the text just added: "AB" then "CDE" give 2 and 5. A text's start is
    // not kept, so texts and their records must be added together and in one order.
    changes_.push_back({part, false, index, static_cast<int32_t>(texts_.size())});
}

void BoardChanges::Record(const PressStart& start, const Board& board, ChangeMarks* marks) {
    const UndoneNumbers now = ReadUndoneNumbers(board);
    for (std::size_t i = 0; i < start.numbers.size(); ++i) {
        if (now[i] == start.numbers[i]) continue;
        const uint64_t bit = uint64_t{1} << i;
        if (marks != nullptr) {
            // An earlier press of the step has already kept this number, and that older value is
            // the one undo needs.
            if ((marks->fields & bit) != 0) continue;
            marks->fields |= bit;
        }
        changes_.push_back({Part::Field, false, kUndoneNumbers[i], start.numbers[i]});
    }
    const PanelState& panel = board.panel.State();
    // Only the captions the press wrote, in the order of their labels; one
    // written again with the text it had is no change.
    for (uint32_t written = board.panel.CaptionsWritten(); written != 0; written &= written - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(written));
        const std::string& was = board.panel.CaptionBefore(static_cast<Label>(i));
        if (panel.captions[i] == was) continue;
        const uint32_t bit = 1u << i;
        if (marks != nullptr) {
            if ((marks->captions & bit) != 0) continue;
            marks->captions |= bit;
        }
        AddText(Part::Caption, static_cast<int32_t>(i), was);
    }
    const MemoryCells& memory = board.machine.Memory;
    for (std::size_t i = 0; i < static_cast<std::size_t>(start.written.count); ++i) {
        const int cell = start.written.cells[i];
        if (memory.Read(cell) == start.cells[i] && memory.Keyed(cell) == start.keyed[i]) continue;
        // The mark is set only after a change is found; marking an unchanged cell would make a
        // later press of the step lose its old value.
        if (marks != nullptr && !Fresh(marks->cells[static_cast<std::size_t>(cell)])) continue;
        changes_.push_back({Part::Cell, start.keyed[i], cell, start.cells[i]});
    }
    // A row the press appended holds the empty text on the other side.
    for (int i = 0; i < start.written.rows; ++i) {
        const int row = start.written.firstRow + i;
        const bool existed = row < start.rowCount;
        const std::string& was = start.rows[static_cast<std::size_t>(i)];
        // The bound is tested first, so the panel is read only at rows it holds. A row the press
        // added is recorded even when its text is empty.
        if (row >= panel.RowCount() ||
            (existed && panel.rows[static_cast<std::size_t>(row)] == was))
            continue;
        if (marks != nullptr && !Fresh(marks->rows[static_cast<std::size_t>(row)])) continue;
        // For an added row `was` may be left over from an earlier press, so the empty text is
        // passed instead.
        AddText(Part::Row, row, existed ? std::string_view(was) : std::string_view());
    }
}

BoardChanges BoardChanges::Between(const Board& before, const Board& after) {
    BoardChanges changes(before);
    for (uint8_t row : kUndoneNumbers) {
        const int32_t was = NumberOf(kBoardFields[row], before);
        if (was != NumberOf(kBoardFields[row], after))
            changes.changes_.push_back({Part::Field, false, row, was});
    }
    const PanelState& from = before.panel.State();
    const PanelState& to = after.panel.State();
    for (std::size_t i = 0; i < from.captions.size(); ++i)
        if (from.captions[i] != to.captions[i])
            changes.AddText(Part::Caption, static_cast<int32_t>(i), from.captions[i]);
    const MemoryCells& was = before.machine.Memory;
    const MemoryCells& will = after.machine.Memory;
    // Equal memories, compared once as a whole, spare the walk over every cell.
    if (!(was == will)) {
        for (int cell = MemoryCells::kFirst; cell <= MemoryCells::kLast; ++cell) {
            if (was.Read(cell) != will.Read(cell) || was.Keyed(cell) != will.Keyed(cell))
                changes.changes_.push_back({Part::Cell, was.Keyed(cell), cell, was.Read(cell)});
        }
    }
    // Runs over the longer listing, so rows that only one board has are recorded too: with 2 rows
    // before and 3 after, row 2 is kept as the empty text.
    const std::size_t rows = std::max(from.rows.size(), to.rows.size());
    for (std::size_t row = 0; row < rows; ++row) {
        const bool inFrom = row < from.rows.size();
        if (inFrom && row < to.rows.size() && from.rows[row] == to.rows[row]) continue;
        changes.AddText(Part::Row, static_cast<int32_t>(row),
                        inFrom ? std::string_view(from.rows[row]) : std::string_view());
    }
    changes.Trim();
    return changes;
}

void BoardChanges::Swap(Board& board) {
    MemoryCells& memory = board.machine.Memory;
    PanelState& panel = board.panel.State();
    // The rows that exist on one side only are empty on the other while they
    // are swapped.
    const int32_t count = panel.RowCount();
    // Grown to the longer of the two counts, so that every row record has a string to swap with.
    panel.rows.resize(static_cast<std::size_t>(std::max(count, rowCount_)));
    std::string texts;
    texts.reserve(texts_.size());
    // Where the next text starts in the old texts_; it moves on only at caption and row records.
    std::size_t begin = 0;
    for (Change& c : changes_) {
        switch (c.part) {
        case Part::Field: {
            const BoardField& field = kBoardFields[static_cast<std::size_t>(c.index)];
            const int32_t now = NumberOf(field, board);
            SetNumber(field, board, c.value);
            c.value = now;
            break;
        }
        case Part::Cell: {
            const int16_t value = memory.Read(c.index);
            const bool keyed = memory.Keyed(c.index);
            memory.Write(c.index, static_cast<int16_t>(c.value));
            memory.SetKeyed(c.index, c.keyed);
            c.value = value;
            c.keyed = keyed;
            break;
        }
        case Part::Caption:
        case Part::Row: {
            std::string& text = c.part == Part::Caption
                                    ? panel.captions[static_cast<std::size_t>(c.index)]
                                    : panel.rows[static_cast<std::size_t>(c.index)];
            const auto end = static_cast<std::size_t>(c.value);
            // The board's text is saved before it is overwritten, and into a new string, because
            // later records still read the old one. With "AB" and "CDE" kept and "X" and "" on the
            // board, the ends go from 2 and 5 to 1 and 1, and the new texts are "X".
            texts += text;
            text.assign(texts_, begin, end - begin);
            begin = end;
            c.value = static_cast<int32_t>(texts.size());
            break;
        }
        }
    }
    texts_ = std::move(texts);
    // Rows dropped here have already moved their text into the records, so swapping again brings
    // them back.
    panel.rows.resize(static_cast<std::size_t>(rowCount_));
    rowCount_ = count;
}

void BoardChanges::Restart(const PressStart& start) {
    changes_.clear();
    texts_.clear();
    rowCount_ = start.rowCount;
}

// Cells and rows are cleared one by one through the records, which saves wiping tens of thousands
// of entries. It must therefore run before Restart empties changes_.
void BoardChanges::Unmark(ChangeMarks& marks) const {
    marks.fields = 0;
    marks.captions = 0;
    for (const Change& c : changes_) {
        if (c.part == Part::Cell) marks.cells[static_cast<std::size_t>(c.index)] = false;
        if (c.part == Part::Row) marks.rows[static_cast<std::size_t>(c.index)] = false;
    }
}

void BoardChanges::Trim() {
    changes_.shrink_to_fit();
    texts_.shrink_to_fit();
}

std::size_t BoardChanges::Bytes() const {
    // A short text lives inside the string itself.
    const std::size_t inside = std::string().capacity();
    // Counts the room held, not the room used; the extra byte is the string's closing null.
    return changes_.capacity() * sizeof(Change) +
           (texts_.capacity() > inside ? texts_.capacity() + 1 : 0);
}

} // namespace board
