// Everything the board remembers and shows at one moment: the machine state,
// and what the panel shows of it: the seventeen captions, the eight LED
// pictures, the switches and the listing. What a saved board holds, and what
// undo returns to when a whole board was replaced at once.
//
// A snapshot holds the whole memory, so it lives on the heap.
#pragma once

#include "machine/machine_state.h"
#include "machine/restorable_panel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace board {

struct BoardSnapshot {
    MachineState machine;
    std::array<std::string, kLabelCount> captions; // by Label
    std::array<bool, kLastLedPicture> pictures{};  // Image1(1) .. Image1(8): visible = dark
    std::array<int, kSwitchCount> switches{};      // Check2 .. Check9, 0 or 1
    std::vector<std::string> rows;                 // the listing, row 0 first

    bool operator==(const BoardSnapshot&) const = default;
};

std::unique_ptr<BoardSnapshot> Capture(const MachineState& m, const RestorablePanel& panel);

// Makes the machine state and the panel show exactly the snapshot.
void Restore(const BoardSnapshot& snapshot, MachineState& m, RestorablePanel& panel);

} // namespace board
