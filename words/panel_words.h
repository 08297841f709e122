// The board's own words beyond the control table: the ports' numbers in the
// table's words, the names of the display's two fields, an LED's state, the
// keyboard keys in a tooltip, and the mark of the next instruction's
// listing row.
//
// The control table (ui/board/panel_controls.h) is a constexpr table of
// literal words, so its words name the ports by blanks that ControlWords
// fills from ppi/ports.h:
//
//   {1}  the LEDs' port       "OUT {1}"  ->  "OUT 0F9h"
//   {2}  the switches' port   "IN {2}"   ->  "IN 0FAh"
//   {3}  the control port     "OUT {3}"  ->  "OUT 0FBh"
#pragma once

#include <string>
#include <string_view>

namespace board::words::panel {

// A name, description or tooltip of the control table, its blanks filled.
std::string ControlWords(std::string_view words);

std::string AddressFieldName();
std::string DataFieldName();

// An LED's state before its description: "горит. Бит 0 порта B".
std::string LampState(bool lit, std::string_view description);

// A control's tooltip: its own words, then what more there is to say (the
// instruction "ПУСК" executes next), then the keyboard keys that press it,
// the main keyboard's before the number pad's. Any of them may be empty, but
// a control with number pad keys has main keyboard keys too.
std::string ToolTip(std::string_view own, std::string_view more, std::string_view keys,
                    std::string_view keypadKeys);

// A listing row's words when the next instruction begins there.
std::string NextInstructionRow(std::string_view words);

} // namespace board::words::panel
