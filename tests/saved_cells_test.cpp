// What the title's "*" compares: the board holds unsaved work when a cell
// "ЗП" wrote is not in the named file, or is there with another value; cells
// the file holds and the board no longer does lose nothing.
#include "board_driver.h"

#include "files/intel_hex.h"
#include "files/saved_cells.h"

#include <gtest/gtest.h>

namespace {

using board::files::Program;
using board::files::SavedCells;
using boardtest::Board;

Program ProgramOf(const Board& b) {
    return std::get<Program>(board::files::KeyedProgram(b.m));
}

TEST(SavedCells, TheBoardLacksNothingOnlyWhenEveryWrittenCellIsInTheFile) {
    const struct {
        const char* what;
        const char* saved; // the program keyed before the save
        const char* after; // presses after it
        bool unsaved;
    } cases[] = {
        {"as saved", "0800: 3E 89", "", false},
        {"a byte more", "0800: 3E 89", "0 9 0 0 УСТ.АД 5 5 ЗП", true},
        {"a byte written over", "0800: 3E 89", "0 8 0 0 УСТ.АД 4 4 ЗП", true},
        {"the same byte written again", "0800: 3E 89", "0 8 0 0 УСТ.АД 3 E ЗП", false},
        {"a step over the mirror cells, unwritten", "0800: 3E 89", "0 8 0 0 УСТ.АД ПУСК", false},
        {"a written mirror cell a step changed", "83EB: 00; 0800: 3E 89", "0 8 0 0 УСТ.АД ПУСК",
         true},
        {"a reset", "0800: 3E 89", "СБРОС", false},
        // An unheld cell reads 0 in the file too, but the file does not hold it.
        {"a 00 keyed where the file holds nothing", "0800: 3E 89", "0 9 0 0 УСТ.АД 0 0 ЗП", true},
        {"a 00 keyed over a held 00", "0800: 3E 00", "0 8 0 1 УСТ.АД 0 0 ЗП", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        b.KeyIn(c.saved);
        const SavedCells asProgram = SavedCells::OfProgram(ProgramOf(b));
        const SavedCells asBoard = SavedCells::OfMemory(b.m.Memory);
        b.Press(c.after);
        EXPECT_EQ(asProgram.Lacks(b.m.Memory), c.unsaved);
        EXPECT_EQ(asBoard.Lacks(b.m.Memory), c.unsaved);
    }
}

TEST(SavedCells, NoFileHoldsNothingAndAFileWithMoreLacksNothing) {
    Board b;
    EXPECT_FALSE(SavedCells().Lacks(b.m.Memory));
    b.KeyIn("0800: 3E");
    EXPECT_TRUE(SavedCells().Lacks(b.m.Memory));
    Board more;
    more.KeyIn("0800: 3E 89 D3; 0900: C9");
    EXPECT_FALSE(SavedCells::OfProgram(ProgramOf(more)).Lacks(b.m.Memory));
}

} // namespace
