// Advancing the latched address, digit by digit, with the display following.
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"

#include <array>

namespace board {

// Stores four digit values 0 to 15, least significant first, in A0 .. A3.
void LatchDigits(MachineState& m, const std::array<int, 4>& digits);

// Adds amount (0 to 3) to A0 and carries: a digit that reaches 16 or more
// gives up 16 and carries 1 into the next; A3 wraps, so 0FFFFh + 1 is 0000h.
// Label5 always receives the new A0, and each digit that receives a carry is
// shown in its label; digits that do not change keep their captions, which
// after a taken jump need not match the latch.
void AdvanceAddress(MachineState& m, FrontPanel& panel, int amount);

} // namespace board
