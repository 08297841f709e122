// Jumps, the call and the returns. No flags and no stack: conditions test
// register A (JZ, CZ, RZ: A = 0; JNZ: A > 0), and CALL keeps one return
// address in SavedA0..SavedA3.
//
//   C3 JMP a16   CA JZ a16   C2 JNZ a16   CD CALL a16   CC CZ a16
//   C9 RET       C8 RZ
//
// A taken jump or call shows its target in the address field and leaves the
// latch at address + 3; a taken return shows the saved address and sets only
// A0 of the latch.
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"

namespace board {

// Runs after the step has written the registers back and advanced the
// address; a taken transfer overwrites the advanced address field.
void ExecuteControlTransfer(MachineState& m, FrontPanel& panel);

} // namespace board
