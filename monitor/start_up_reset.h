// Start-up and reset: the two operations that bring the board into a known
// state. They differ on purpose:
//
//   what                                   StartUp   Reset
//   RowIndex -1, latch 0000, registers 0   yes       yes
//   return-address save 0                  yes       yes
//   display and the nine value labels "0"  yes       yes
//   AddressText, Opcode, InstrLength 0     yes       no (keep the last values)
//   register mirror cells 0                yes       no (keep the last step's)
//   ControlWord 0                          no (0)    yes
//   listing rows 0 to 20 emptied           no        yes (added where missing)
//   LEDs dark                              as laid   yes
//
// Neither clears memory or touches the switches.
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"

namespace board {

// Listing rows 0 to 20 are the ones a reset empties; later rows keep their
// text.
inline constexpr int kRowsClearedByReset = 21;

// Runs once, when the window has loaded. Always done.
Outcome StartUp(MachineState& m, FrontPanel& panel);

// "СБРОС". Always done.
Outcome Reset(MachineState& m, FrontPanel& panel);

} // namespace board
