// The board's keypad as data: a press of one of its twenty working keys, and
// the one way a press reaches the machine. A click on an on-screen key, a key
// typed on the computer's keyboard, a pasted text and an opened program all
// become these presses, so each runs exactly the operation its key runs.
//
//   key          caption              operation
//   Digit        "0" .. "9", "A" .. "F"  ShiftInDigit
//   SetAddress   "УСТ.АД"             SetAddress
//   WriteByte    "ЗП"                 WriteByte
//   Step         "ПУСК"               Step
//   Reset        "СБРОС"              Reset
//
// "Вкл", "Авто" and the switches run nothing and are not presses.
#pragma once

#include "machine/board.h"
#include "machine/front_panel.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace board {

struct Press {
    Key key = Key::Digit;
    char digit = '0'; // Key::Digit only: '0' .. '9', 'A' .. 'F'

    bool operator==(const Press&) const = default;

    static constexpr Press Digit(char digit) { return {Key::Digit, digit}; }
    static constexpr Press Of(Key key) { return {key, '0'}; }
};

// The key with this caption ("0" .. "F", "УСТ.АД", "ЗП", "ПУСК", "СБРОС"),
// or nothing for any other text.
std::optional<Press> PressOfCaption(std::string_view caption);

// The caption of the pressed key: "3", "ЗП".
std::string_view CaptionOf(Press press);

// The presses that key in, as a student does: the four digits of `address`
// (0000h to 0FFFFh) and "УСТ.АД"; the two digits of `byte` (00h to 0FFh)
// and "ЗП".
void AppendAddressPresses(std::vector<Press>& presses, int address);
void AppendBytePresses(std::vector<Press>& presses, int byte);

// Runs the operation of the pressed key. A digit press whose digit is not one
// of the sixteen is refused as ShiftInDigit refuses it; Key::None runs nothing
// and is done.
Outcome PressKey(MachineState& m, FrontPanel& panel, Press press);

// The same press on a whole board. A press that is done also sets what the
// window shows beside the board: the row the list shows (the row "ЗП" wrote,
// row 0 after "СБРОС") and the count of steps ("ПУСК" adds one, "УСТ.АД"
// starts it again from 0).
Outcome PressKey(Board& board, Press press);

// The memory cells and listing rows a press may write, known before it runs:
// "ЗП" the cell of the latched address and the next row, "ПУСК" the seven
// register mirror cells, "СБРОС" the rows it empties; the other keys none.
// What undo keeps of memory and the listing for a press.
struct CellsWritten {
    std::array<int, 7> cells{};
    int count = 0;
    int firstRow = 0; // rows firstRow .. firstRow + rows - 1
    int rows = 0;
};
CellsWritten CellsWrittenBy(Press press, const MachineState& m);

} // namespace board
