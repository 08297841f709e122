// The one record of everything the simulated board remembers between two key
// presses: memory, the seven registers, the address latch, the last fetched
// instruction, the return-address save, the peripheral control word and the
// listing row index.
//
// The record is plain data held by value: a snapshot is a copy and two states
// compare with ==. The window owns exactly one instance for its whole life and
// every operation reads and writes the fields by name.
//
// The display captions, LED pictures, switches and listing rows are not here:
// they belong to the front panel (front_panel.h). The step nevertheless takes
// its program counter from the address field of the display, so the display is
// part of what the board remembers too.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <stdexcept>

namespace board {

// The simulated memory: 64000 cells with indices 1 to 64000, where cell n
// holds the byte at address n. Address 0000h and 0FA01h to 0FFFFh have no
// cell; callers check HasCell before they read or write, and a read or write
// without a cell throws std::out_of_range in every build rather than touch
// another cell. A cell that was never written reads 0, so "empty" and "holds
// 0" need no separate representation.
class MemoryCells {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 64000;

    static constexpr bool HasCell(int index) { return index >= kFirst && index <= kLast; }

    int16_t Read(int index) const { return cells_[Slot(index)]; }
    void Write(int index, int16_t value) { cells_[Slot(index)] = value; }

    bool Keyed(int index) const { return keyed_[Slot(index)]; }
    void SetKeyed(int index, bool keyed) { keyed_[Slot(index)] = keyed; }
    // Whether "ЗП" wrote any cell.
    bool AnyKeyed() const { return keyed_.any(); }

    bool operator==(const MemoryCells&) const = default;

private:
    static std::size_t Slot(int index) {
        if (!HasCell(index)) throw std::out_of_range("no memory cell at this index");
        return static_cast<std::size_t>(index - kFirst);
    }

    std::array<int16_t, kLast> cells_{};
    std::bitset<kLast> keyed_;
};

// Largest listing row index: RowIndex is a 16-bit count, so 32768 rows
// (0 to 32767) can be written between two resets.
inline constexpr int kLastListingRow = 32767;

// Registers and the other numeric fields are 16-bit signed integers. The
// latch digits A1 to A3 and the address of the last write are kept as their
// numbers rather than as decimal text; nothing observes their text form.
struct MachineState {
    int16_t ClearRow = 0;    // loop counter of the reset's listing clear
    int16_t RowIndex = 0;    // listing row written by the last "ЗП"; -1 when none
    int16_t A0 = 0;          // address latch, least significant digit, 0 to 15
    int16_t A1 = 0;          // address latch digit, 0 to 15
    int16_t A2 = 0;          // address latch digit, 0 to 15
    int16_t A3 = 0;          // address latch, most significant digit, 0 to 15
    int32_t AddressText = 0; // address the last "ЗП" wrote to
    int16_t Opcode = 0;      // cell at the instruction's address, last step
    int16_t RegA = 0;
    int16_t ThirdByte = 0;  // cell at address + 2, last step
    int16_t SecondByte = 0; // cell at address + 1, last step
    int16_t RegB = 0;
    int16_t RegC = 0;
    int16_t RegD = 0;
    int16_t RegE = 0;
    int16_t RegH = 0;
    int16_t RegL = 0;
    int16_t ControlWord = 0; // peripheral interface control word
    int16_t SavedA0 = 0;     // return-address save, one level, A0 first
    int16_t SavedA1 = 0;
    int16_t SavedA2 = 0;
    int16_t SavedA3 = 0;
    int16_t LedBit = 0;      // work value of the LED output (bit 0 remainder)
    int16_t InstrLength = 0; // length of the last executed instruction
    MemoryCells Memory;

    // The latched address A3 A2 A1 A0 as a number, 0 to 65535.
    int LatchedAddress() const { return A3 * 4096 + A2 * 256 + A1 * 16 + A0; }

    bool operator==(const MachineState&) const = default;
};

} // namespace board
