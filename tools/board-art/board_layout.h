// Where the window puts its controls over the board picture, in picture
// pixels from the top-left corner. The picture is drawn so that the
// photographed display digits, LEDs and keypad sit exactly under the
// controls that replace them, and nothing important hides under the rest.
//
//   +-----------+---------------------------------------------+------+
//   | list box  |                                             | dark |
//   | 0-113     |      main board: chips, crystal, buses      | strip|
//   | 0-372     |                                             | x>=  |
//   +-----------+                                             | 848  |
//   |           |  display 508-580         +------------------+      |
//   |           |  LEDs at y 640           | keypad panel     |      |
//   +-----------+--------------------------+------------------+------+
//   |            bottom strip from y 680                             |
#pragma once

#include <QRect>
#include <QSize>
#include <array>

namespace layout {

constexpr QSize kBoardSize{920, 690};

// The eight display digits: four for the address, four for the data.
constexpr std::array<int, 8> kDigitLeft = {160, 200, 240, 280, 336, 376, 416, 456};
constexpr int kDigitTop = 520;
constexpr int kDigitWidth = 33;
constexpr int kDigitHeight = 49;

// The eight LEDs, bit 7 at the left.
constexpr std::array<int, 8> kLedLeft = {152, 184, 216, 248, 280, 312, 344, 376};
constexpr int kLedTop = 640;
constexpr int kLedSize = 30;

// Controls that cover the picture (inclusive pixel ranges converted to rects).
constexpr QRect kListBox{0, 0, 114, 373};
constexpr QRect kRightStrip{848, 0, 72, 690};
constexpr QRect kKeypadPanel{504, 520, 354, 162};
constexpr QRect kBottomStrip{0, 680, 858, 58};

inline QRect DigitRect(size_t digit) {
    return {kDigitLeft[digit], kDigitTop, kDigitWidth, kDigitHeight};
}
inline QRect LedRect(size_t led) {
    return {kLedLeft[led], kLedTop, kLedSize, kLedSize};
}

} // namespace layout
