// One press of "ПУСК": execute exactly the instruction whose address stands in
// the address field, and stop.
//
//   1. latch the displayed address      5. write registers back (mirror
//   2. fetch address, +1, +2               cells and value labels)
//   3. look up the length               6. show the length under "N"
//   4. data, then port instruction      7. advance by the length
//                                       8. control transfer
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"

namespace board {

// Refused as a whole, with nothing changed, when the displayed address lies
// outside 0001h to 0F9FEh (the fetch reads three cells), when the instruction
// would leave a register outside -32768 to 32767, or when an address digit
// does not hold one hex character. A step over an opcode that no handler
// executes is done as any other and carries the notice NotExecuted.
Outcome Step(MachineState& m, FrontPanel& panel);

} // namespace board
