// The whole board as a file: everything the board value holds (the machine
// state with all 64000 cells and their "ЗП" marks, the seventeen captions, the
// eight LED pictures, the eight switches, "Авто", the listing) but the row
// the list shows, which opening sets to the row the last "ЗП" wrote. Opening it puts the board back
// exactly as it was saved: the same machine state (==) and the same panel.
//
// The file is UTF-8 text, one field a line, readable and editable by a
// teacher. Version 1:
//
//   pramiton580-board 1          first line, exactly: the desktop knows the
//                                file by it
//   # ...                        a comment; comments and blank lines may stand
//                                anywhere after the first line
//   Check1 0                     "Авто": 1 checked, 0 not
//   ClearRow 21                  the machine state's fields by their names:
//   RowIndex -1                    ClearRow, RowIndex       decimal
//   A0 4                           A0..A3, SavedA0..SavedA3 one hex digit 0..F
//   ...                            AddressText              hex address 0000..FFFF
//   RegA 81                        InstrLength              0..3
//   ...                            the others               hex, as the panel
//   InstrLength 3                                           shows a register:
//                                                           FFFF for -1
//   Label8 0                     captions: Label1..Label8 one hex digit;
//   ...                            Label9 .. Label26 as the panel writes
//   Label26 89                     values: hex without leading zeros, 1-4 digits
//   Image1(1) 1                  LED pictures Image1(1)..(8): 1 visible (the
//   ...                            LED dark), 0 hidden (lit)
//   Check2 1                     switches X7..X0 (Check2..Check9): 1 on
//   ...
//   Rows 11                      the listing: how many rows, then each row in
//   Row 0800    3E                 order, its text after "Row " ("Row" alone
//   Row                            for an empty row)
//   ...
//   Memory 0800 3E 89 D3 FB      cells from a four-digit address on, up to 16
//   Memory 83E4 00 00 00 00 81     values a line, each hex as a 16-bit two's
//   ...                            complement (3E, 0100, FFFF); a cell no line
//                                  names holds 0
//   Keyed 0800-080A 0900-0902    the cells "ЗП" wrote: addresses and ranges
//   Breakpoints 0804 0810        addresses where a run of "ПУСК" stops; a
//                                board with none has no such line, as every
//                                board saved before runs existed
//   End                          last line: a file cut short lacks it
//
// Every field except Row, Memory, Keyed and Breakpoints stands exactly once,
// in any order; after End only blank lines and comments.
// Hex digits of numbers may be upper or lower case; captions and listing rows
// only in the forms the board writes (upper case). The writer puts the fields
// in the order above with Russian comments between the groups, and writes
// only the cells that hold something other than 0, a line per 16-cell block
// of addresses, from its first such cell to its last.
//
// Reading refuses the whole file, naming the line and the place in it, at the
// first thing it cannot take: another first line (a file of something else,
// or of a version this program does not read), an unknown field, a field
// given twice or missing, a value out of its range or form (a latch or saved
// digit over 0Fh, RowIndex outside -1..32767 or not below the row count, more
// than 32768 rows, InstrLength over 3, a number of more than four hex digits,
// a caption or a row the board could not have shown), a cell outside 0001h
// to 0FA00h or named twice, text after End, a missing End, a text longer
// than kMaxFileBytes. It takes CR LF line ends, spaces and tabs at line ends
// and a UTF-8 byte-order mark.
//
// What it deliberately does not check: whether the fields agree with one
// another beyond RowIndex and the row count. A board can show an address the
// latch does not hold (after a jump) or a caption a field no longer holds
// (after a reset), so any combination of valid values is a board.
#pragma once

#include "files/file_error.h"
#include "machine/board.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace board::files {

// The magic of the first line, and the version this program writes and reads.
inline constexpr std::string_view kBoardFileMagic = "pramiton580-board";
inline constexpr int kBoardFileVersion = 1;

// What the reader of a board file refuses (Reader::BoardFile), and what each
// refusal holds: `piece` the word refused, raw; names {the field}; numbers in
// the order given. A cell outside memory and a text too long are
// TextProblem's.
enum class BoardProblem : std::uint8_t {
    TextAfterEndLine,       // {End's line}
    MoreAfterEnd,           // "End" with more on its line
    UnknownField,           // piece: the name
    FieldTwice,             // names {field}; {the line it stood first}
    NoEndLine,              // the file ends without End
    MissingField,           // names {field}
    RowsDiffer,             // {rows Rows promised, rows found}
    RowIndexBeyond,         // {RowIndex, rows}
    NotDisplayDigit,        // names {field}; piece
    NotValueCaption,        // names {field}; piece
    NotFlag,                // names {field}; piece
    NotDecimal,             // names {field}; piece
    DecimalOutOfRange,      // names {field}; piece; {min, max}
    NotHexWord,             // names {field}; piece
    HexOutOfRange,          // names {field}; piece: the digits; {min, max}
    TooManyRows,            // a row past the listing's last
    NotListingRow,          // piece: the row
    NotCellAddress,         // piece
    NoCellValues,           // "Memory 0800" and no value
    NotCellValue,           // piece
    CellTwice,              // {cell}
    RangeBackwards,         // piece: the range "0810-0800"
    KeyedTwice,             // {cell}
    OtherBoardVersion,      // piece: the version written; {the version read}
    NotABoardFile,          // another first line
    NoBoard,                // an empty text
    BreakpointNotAnAddress, // piece
    BreakpointTwice,        // {address}
};
constexpr Reader ReaderOf(BoardProblem) {
    return Reader::BoardFile;
}

std::string WriteBoardFile(const Board& board);

OrError<std::unique_ptr<Board>> ReadBoardFile(std::string_view text);

} // namespace board::files
