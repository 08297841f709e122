// What the front panel shows, as plain data: the seventeen captions, the
// eight LED pictures, the switches, "Авто", the rows of the program listing
// and the row the list shows. With the machine state (machine_state.h) it is
// the whole board (board.h); a snapshot is a copy, and two panels compare
// with ==.
//
//   captions   by Label: the display digits, the register values, "N" and
//              "РУС ПВВ"; all "0" as the window is laid out
//   pictures   Image1(1) .. Image1(8), index 0 is Image1(1): true while the
//              dull picture is visible, that is while its LED is dark
//   switches   Check2 .. Check9 (X7 .. X0), 0 or 1: the student's, set by
//              clicks only
//   autoCheck  "Авто": the student's, and nothing reads it
//   rows       the listing, row 0 first
//   shownRow   the row the list scrolls to: the row the last "ЗП" wrote, or
//              row 0 after "СБРОС"; -1 before either
//   stepCount  the presses of "ПУСК" done since the last "УСТ.АД", shown
//              beside the board (it is not on the board itself)
//   breakpoints  the addresses where a run of "ПУСК" stops: the student's,
//              like the switches
//
// The board's operations write the panel through the front-panel surface
// (front_panel.h); InMemoryPanel (in_memory_panel.h) is that surface over a
// PanelState. The window draws itself from the value and never asks its
// widgets what the board shows.
#pragma once

#include "machine/front_panel.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace board {

inline constexpr int kLedCount = kLastLedPicture - kFirstLedPicture + 1;

// Addresses at which a run of "ПУСК" stops when the address field reaches
// them, any of 0000h to 0FFFFh.
using Breakpoints = std::bitset<0x10000>;

struct PanelState {
    std::array<std::string, kLabelCount> captions = AllZero();
    std::array<bool, kLedCount> pictures = AllDark();
    std::array<int, kSwitchCount> switches{};
    bool autoCheck = false;
    std::vector<std::string> rows;
    int shownRow = -1;
    int stepCount = 0;
    Breakpoints breakpoints;

    const std::string& Caption(Label label) const {
        return captions[static_cast<std::size_t>(label)];
    }
    // Image1(index), index 1 to 8, visible: its LED dark.
    bool PictureVisible(int index) const {
        return pictures[static_cast<std::size_t>(index - kFirstLedPicture)];
    }
    int SwitchValue(Switch sw) const { return switches[static_cast<std::size_t>(sw)]; }
    int RowCount() const { return static_cast<int>(rows.size()); }

    bool operator==(const PanelState&) const = default;

private:
    static std::array<std::string, kLabelCount> AllZero() {
        std::array<std::string, kLabelCount> zeros;
        zeros.fill("0");
        return zeros;
    }
    static std::array<bool, kLedCount> AllDark() {
        std::array<bool, kLedCount> dark{};
        dark.fill(true);
        return dark;
    }
};

} // namespace board
