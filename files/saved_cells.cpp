/*
 * Holds the file's cells as a memory of its own, so that Lacks compares two memories of one kind
 * and later changes to the board do not reach the saved side.
 */
#include "files/saved_cells.h"

namespace board::files {

SavedCells::SavedCells() = default;

SavedCells SavedCells::OfProgram(const Program& program) {
    SavedCells saved;
    saved.cells_ = std::make_unique<MemoryCells>();
    for (const ProgramByte& b : program.bytes) {
        saved.cells_->Write(b.address, b.value);
        saved.cells_->SetKeyed(b.address, true);
    }
    return saved;
}

SavedCells SavedCells::OfMemory(const MemoryCells& memory) {
    SavedCells saved;
    saved.cells_ = std::make_unique<MemoryCells>(memory);
    return saved;
}

bool SavedCells::Lacks(const MemoryCells& board) const {
    if (cells_ == nullptr) return board.AnyKeyed(); // no file yet
    if (*cells_ == board) return false;             // as saved: one comparison of the whole memory
    // Memories that differ can still lack nothing: a cell keyed only in the file, or differing but
    // not keyed on the board, is passed over.
    for (int cell = MemoryCells::kFirst; cell <= MemoryCells::kLast; ++cell) {
        if (board.Keyed(cell) && !(cells_->Keyed(cell) && cells_->Read(cell) == board.Read(cell)))
            return true;
    }
    return false;
}

} // namespace board::files
