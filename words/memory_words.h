// What the memory window says: its controls' captions and tooltips, why
// "Перейти к адресу" goes nowhere, and each cell's and instruction's words
// for the table, a screen reader and a resting pointer. The memory's bounds
// come from MemoryCells (machine/machine_state.h).
//
//   a cell        name "адрес 0800, 3E, не записана", its marks' lines in
//                 the description and the tooltip
//   no cell       "адрес 0000, нет ячейки", the memory's range
//   instruction   "адрес 0800, команда MVI A,89h", where it begins
//
// A caption's "&" marks its Alt key.
#pragma once

#include <string>
#include <string_view>

namespace board::words::memory {

// ---- the controls ----------------------------------------------------------

std::string GoToCaption();
std::string GoToTip();
std::string FollowCaption();
std::string FollowTip();
std::string TableName();
std::string TableDescription(int cellsPerRow);
// The legend of the cells' marks.
std::string NextMark();
std::string RegisterMark();
std::string KeyedMark();
std::string NeverWrittenMark();

// Why "Перейти к адресу" went nowhere: not 1 to 4 hex digits; no cell there.
std::string GoToNeedsDigits();
std::string GoToNoCell(int address);

// ---- the table ---------------------------------------------------------------

// An address without a cell: its name (as the address field shows it), its
// tooltip, its description.
std::string NoCellName(int address);
std::string NoCellTip(int address);
std::string NoCellDescription();

// A cell's name: its address and value (`value` as the table shows it), the
// register whose copy it holds (0 for none), whether "ЗП" or a step ever
// wrote it, whether the next instruction begins there.
struct CellMarks {
    char reg = 0;
    bool written = false;
    bool next = false;
    bool breakpoint = false;
};
std::string CellName(int address, std::string_view value, CellMarks marks);
// The lines of its tooltip: the address and value, then what its marks mean;
// its description is the same without the first line.
std::string CellValueLine(int address, std::string_view value);
std::string CellMarksLines(CellMarks marks);

// The instruction that begins at a row's first cell: its name for a screen
// reader (`named` when the board knows the opcode), its tooltip, its
// description.
std::string CommandName(int address, bool named, std::string_view words);
std::string CommandTip(int address, std::string_view words);
std::string CommandDescription();

// The headers: a row's cells, the instruction column, a column of cells.
std::string RowTip(int first, int last);
std::string CommandHeader();
std::string CommandHeaderTip();
std::string ColumnTip(char digit);

} // namespace board::words::memory
