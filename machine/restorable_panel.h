// A front panel that can also be read back and cut back: what taking a press
// back, and opening a saved board, need of the panel beyond the board's own
// operations. The board's operations never use it; they see only the surface
// of front_panel.h.
#pragma once

#include "machine/front_panel.h"

#include <string>

namespace board {

class RestorablePanel : public FrontPanel {
public:
    // Whether Image1(index), index 1 to 8, is visible (its LED dark).
    virtual bool PictureVisible(int index) const = 0;

    // The listing: how many rows it has and the text of one of them; a row
    // that does not exist reads as empty text.
    virtual int RowCount() const = 0;
    virtual std::string RowText(int row) const = 0;
    // Keeps rows 0 .. count - 1 and drops the rest.
    virtual void TruncateRows(int count) = 0;

    // The user's side of a switch: check (1) or clear (0) its box.
    virtual void SetSwitch(Switch sw, int value) = 0;
};

} // namespace board
