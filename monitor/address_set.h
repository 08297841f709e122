// "УСТ.АД": the four digits of the data field become the current address,
// both in the address field of the display and in the address latch.
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"

namespace board {

// Copies Label4..Label1 into Label8..Label5 and into the latch A3..A0. Any
// address 0000h to 0FFFFh is accepted. Refused only when a data digit does
// not hold one hexadecimal character.
Outcome SetAddress(MachineState& m, FrontPanel& panel);

} // namespace board
