/*
 * Writes a number into the place on the board that a table entry describes, and finds entries by
 * their saved names.
 */
#include "machine/board_fields.h"

namespace board {

void SetNumber(const BoardField& f, Board& board, int32_t value) {
    PanelState& panel = board.panel.State();
    switch (f.place) {
    case FieldPlace::Auto: panel.autoCheck = value != 0; break;
    // Values above 32767 wrap to two's complement: 0FFFFh is stored as -1.
    case FieldPlace::Machine: board.machine.*f.member = static_cast<int16_t>(value); break;
    case FieldPlace::AddressText: board.machine.AddressText = value; break;
    case FieldPlace::Picture:
        panel.pictures[static_cast<std::size_t>(f.index - kFirstLedPicture)] = value != 0;
        break;
    case FieldPlace::Switch: panel.switches[static_cast<std::size_t>(f.index)] = value; break;
    case FieldPlace::ShownRow: panel.shownRow = value; break;
    case FieldPlace::StepCount: panel.stepCount = value; break;
    // These hold no single number to set, so the value is ignored.
    case FieldPlace::Rows:
    case FieldPlace::Caption: break;
    }
}

const BoardField* BoardFieldNamed(std::string_view name) {
    // ShownRow and StepCount are in the table but not saved, so their names give null like unknown
    // ones.
    for (const BoardField& f : kBoardFields)
        if (f.name == name && f.Saved()) return &f;
    return nullptr;
}

} // namespace board
