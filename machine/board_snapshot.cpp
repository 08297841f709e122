/*
 * Copies the machine state and what the panel shows into one heap-held value, and writes such a
 * value back over both. Capture and Restore walk captions, pictures and switches by the same
 * indices, so each slot returns to the control it came from.
 */
#include "machine/board_snapshot.h"

namespace board {

std::unique_ptr<BoardSnapshot> Capture(const MachineState& m, const RestorablePanel& panel) {
    auto s = std::make_unique<BoardSnapshot>();
    s->machine = m;
    for (int i = 0; i < kLabelCount; ++i)
        s->captions[static_cast<std::size_t>(i)] = panel.Caption(static_cast<Label>(i));
    // Picture indices start at 1 and slots at 0, so picture 8 lands in slot 7.
    for (int i = kFirstLedPicture; i <= kLastLedPicture; ++i)
        s->pictures[static_cast<std::size_t>(i - kFirstLedPicture)] = panel.PictureVisible(i);
    for (int i = 0; i < kSwitchCount; ++i)
        s->switches[static_cast<std::size_t>(i)] = panel.SwitchValue(static_cast<Switch>(i));
    const int rows = panel.RowCount();
    s->rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        s->rows.push_back(panel.RowText(r));
    return s;
}

void Restore(const BoardSnapshot& s, MachineState& m, RestorablePanel& panel) {
    m = s.machine;
    for (int i = 0; i < kLabelCount; ++i)
        panel.SetCaption(static_cast<Label>(i), s.captions[static_cast<std::size_t>(i)]);
    for (int i = kFirstLedPicture; i <= kLastLedPicture; ++i)
        panel.SetPictureVisible(i, s.pictures[static_cast<std::size_t>(i - kFirstLedPicture)]);
    for (int i = 0; i < kSwitchCount; ++i)
        panel.SetSwitch(static_cast<Switch>(i), s.switches[static_cast<std::size_t>(i)]);
    const int rows = static_cast<int>(s.rows.size());
    // SetRow cannot remove a row: with 5 rows listed and 3 saved, rows 3 and 4 would stay.
    if (panel.RowCount() > rows) panel.TruncateRows(rows);
    for (int r = 0; r < rows; ++r)
        panel.SetRow(r, s.rows[static_cast<std::size_t>(r)]);
}

} // namespace board
