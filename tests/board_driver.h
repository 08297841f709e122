// A test driver for the board: one machine state and one in-memory front
// panel, started up on construction, driven by the keys a student presses.
//
//   Board b;
//   b.KeyIn("0800: 06 03 05 C2 02 08");      // key a program in, byte by byte
//   b.Press("0 8 0 0 УСТ.АД ПУСК*3 X7=1");   // keys, repeats, switch toggles
//   b.Display()    -> "0803 0800"            // Label8..Label5 Label4..Label1
//   b.Registers()  -> "A=2 B=2 C=0 D=0 E=0 H=0 L=0 N=1 CW=0"
//   b.Leds()       -> "10100101"             // bit 7 (leftmost) .. bit 0
//
// Key tokens: "0".."F" (several hex digits in one token press one key each:
// "0800" is four keys), "УСТ.АД", "ЗП", "ПУСК", "СБРОС"; "Xn=v" sets switch Xn
// (n = 7 leftmost .. 0) to v; "TOKEN*n" repeats a token n times.
#pragma once

#include "keypad/key_press.h"
#include "machine/board.h"
#include "machine/front_panel.h"
#include "machine/in_memory_panel.h"
#include "machine/machine_state.h"
#include "machine/outcome.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace boardtest {

inline constexpr std::string_view kSetAddress = "УСТ.АД";
inline constexpr std::string_view kWrite = "ЗП";
inline constexpr std::string_view kRun = "ПУСК";
inline constexpr std::string_view kReset = "СБРОС";

// The caption form of the register panel: uppercase hex, no leading zeros,
// negative values as four-digit two's complement.
std::string Hex(int value);
// An address as the display shows it: four hex digits with leading zeros.
std::string Hex4(int address);

// A value as a 16-bit register field; the tables of the tests use plain ints.
inline int16_t I16(int value) {
    return static_cast<int16_t>(value);
}

// The keys that key a program in: "0800: 3E 05; 0900: C9" gives
// "0 8 0 0 УСТ.АД 3 E ЗП 0 5 ЗП 0 9 0 0 УСТ.АД C 9 ЗП".
std::string KeysFor(std::string_view program);

// Register numbers as the opcodes encode them: B=0, C=1, D=2, E=3, H=4, L=5,
// A=7 (6 is the memory operand, never a register).
inline constexpr std::array<int, 7> kRegisterNumbers = {0, 1, 2, 3, 4, 5, 7};
int16_t& Reg(board::MachineState& m, int number);
int16_t Reg(const board::MachineState& m, int number);

// The register's value label and mirror cell, by register number.
board::Label RegisterLabel(int number);
int MirrorCell(int number);

// Unlit LED picture of each bit: bit 7 is Image1(8), bit 6 Image1(1), ...,
// bit 0 Image1(7).
int LedPicture(int bit);

// The switch check box of Xn: X7 is Check2, ..., X0 is Check9.
board::Switch SwitchOf(int n);

struct Board {
    board::MachineState m;
    board::InMemoryPanel panel;
    int refusedPresses = 0; // refusals met by Key/Press/KeyIn so far

    Board();

    // One key token; see the header comment.
    board::Outcome Key(std::string_view token);
    // A space-separated key sequence; returns the outcome of the last key.
    board::Outcome Press(std::string_view keys);
    // Keys a program in (see KeysFor); returns the outcome of the last key.
    board::Outcome KeyIn(std::string_view program);
    // Presses each key in turn, as a paste or an opened file does; returns
    // the outcome of the last.
    board::Outcome PressAll(const std::vector<board::Press>& presses);

    std::string Display() const;
    std::string Registers() const;
    std::string Leds() const;
    // Listing row text, or "<none>" when the listing has no such row (read
    // without touching the panel's count of bad requests).
    std::string Row(int row) const;
    int Cell(int address) const { return m.Memory.Read(address); }
    // The address the address field shows, or -1 when a digit is not hex.
    int DisplayedAddress() const;
    // Puts four hex digits into the address field captions only.
    void ShowAddress(int address);
    // Puts four hex digits into the data field captions only.
    void ShowData(std::string_view fourDigits);

    // The board as one value: a copy of the machine state and the panel.
    std::unique_ptr<board::Board> Value() const {
        return std::make_unique<board::Board>(board::Board{m, panel});
    }
};

// The captions of presses, space-separated: "0 8 0 0 УСТ.АД 3 E ЗП".
std::string Captions(const std::vector<board::Press>& presses);

// Field-by-field differences of two states (empty when equal); names the
// first few differing memory cells.
std::string Differences(const board::MachineState& a, const board::MachineState& b);

// Compares two panels through what the surface shows: every caption, LED
// picture, switch and listing row, and the count of bad requests. Empty when
// they are the same.
std::string PanelDifferences(const board::InMemoryPanel& a, const board::InMemoryPanel& b);
inline bool SamePanel(const board::InMemoryPanel& a, const board::InMemoryPanel& b) {
    return PanelDifferences(a, b).empty();
}

// Every field of an outcome, for failure messages.
std::string Describe(const board::Outcome& outcome);

// True when press() was refused with exactly the expected outcome (kind, key
// and every field that says what was refused) and left the whole machine
// state and the whole panel as they were.
::testing::AssertionResult RefusedAsWhole(Board& b, const std::function<board::Outcome()>& press,
                                          const board::Outcome& expected);
::testing::AssertionResult RefusedAsWhole(Board& b, std::string_view keys,
                                          const board::Outcome& expected);

// True when the outcome is done (a notice may come with it).
::testing::AssertionResult IsDone(const board::Outcome& outcome);

} // namespace boardtest

namespace board {
// GoogleTest prints outcomes with every field.
inline void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << boardtest::Describe(outcome);
}
} // namespace board
