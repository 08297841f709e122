// What the file the board was last opened from or saved to holds of the
// student's work: the cells "ЗП" wrote, each with its value. The window's
// title marks the board with "*" while it holds work the file does not, and
// closing or opening another file asks first.
//
//   file                  holds
//   none yet              nothing: any cell "ЗП" wrote is unsaved
//   a program (.hex)      its bytes: the cells it keys in
//   a whole board (.p580) the cells marked as written by "ЗП", with the
//                         values the board file gives them
//
// The board holds unsaved work when one of its cells "ЗП" wrote is not in the
// file, or is there with another value (a byte written over, a register
// mirror cell a step changed). Cells the file holds and the board no longer
// does (a press undone) lose nothing, so they do not count.
#pragma once

#include "files/intel_hex.h"
#include "machine/machine_state.h"

#include <memory>

namespace board::files {

class SavedCells {
public:
    SavedCells();
    static SavedCells OfProgram(const Program& program);
    static SavedCells OfMemory(const MemoryCells& memory);

    // Whether `board` holds a cell "ЗП" wrote that the file does not hold
    // with the same value.
    bool Lacks(const MemoryCells& board) const;

private:
    // The cells the file holds, marked keyed; none before there is a file.
    std::unique_ptr<MemoryCells> cells_;
};

} // namespace board::files
