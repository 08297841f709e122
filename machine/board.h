// The whole board as one value: the machine state and what the panel shows.
// A snapshot is a copy, a saved board is one, and two boards compare with
// ==. The machine state holds the whole memory, so a board is best kept on
// the heap or as a member of something that is.
#pragma once

#include "machine/in_memory_panel.h"
#include "machine/machine_state.h"

namespace board {

struct Board {
    MachineState machine;
    InMemoryPanel panel;

    bool operator==(const Board&) const = default;
};

} // namespace board
