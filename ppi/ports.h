// The peripheral interface: its control register, port B driving the eight
// LEDs and port C reading the eight switches.
//
//   OUT 0FBh   control word <- A, shown under "РУС ПВВ"
//   OUT 0F9h   LEDs show A       when the control word is 80 81 88 89 90 91 98 99
//   IN  0FAh   A <- switches     when the control word is 89 8B 99 9B
//
// The control word is compared as a whole 16-bit value; anything else,
// including 0 after a reset, enables neither port and the instruction is
// silently ignored.
//
//   bit          7          6          5    4    3    2    1    0
//   LED picture  Image1(8)  Image1(1)  (2)  (3)  (4)  (5)  (6)  Image1(7)
//   switch       X7 Check2  X6 Check3  ..                       X0 Check9
#pragma once

#include "machine/front_panel.h"
#include "machine/machine_state.h"

#include <cstdint>

namespace board {

// The ports of the interface, as IN and OUT name them.
inline constexpr int16_t kControlPort = 0xFB;
inline constexpr int16_t kLedPort = 0xF9;    // port B
inline constexpr int16_t kSwitchPort = 0xFA; // port C

void ExecutePortInstruction(MachineState& m, FrontPanel& panel, int16_t opcode, int16_t secondByte);

// Whether the control word lets IN 0FAh read the switches.
bool SwitchesEnabled(int16_t controlWord);

// The unlit picture Image1(i) of the LED of `bit`, 0 to 7 (the table above).
constexpr int LedPicture(int bit) {
    constexpr int kPictures[8] = {7, 6, 5, 4, 3, 2, 1, 8}; // bit 0 first
    return kPictures[bit];
}

// The switch of `bit`, 0 (X0, Check9) to 7 (X7, Check2).
constexpr Switch SwitchOfBit(int bit) {
    return static_cast<Switch>(static_cast<int>(Switch::Check9) - bit);
}
static_assert(SwitchOfBit(7) == Switch::Check2 && SwitchOfBit(0) == Switch::Check9);

} // namespace board
