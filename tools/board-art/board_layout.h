// Where the window puts its controls over the board picture, in picture
// pixels from the top-left corner, taken from the window's own control table
// (ui/board/panel_controls.h) at scale 1. The picture is drawn so that the
// photographed display digits, LEDs and keypad sit exactly under the
// controls that replace them, and nothing important hides under the rest.
//
//   +-----------+---------------------------------------------+------+
//   | listing   |                                             | dark |
//   | Label25 + |      main board: chips, crystal, buses      | strip|
//   | Программа |                                             |Label |
//   +-----------+                                             | 28   |
//   |           |  display Label8..Label1  +------------------+      |
//   |           |  LEDs Image1(8)..(7)     | keypad Label30   |      |
//   +-----------+--------------------------+------------------+------+
//   |            bottom strip Label29                                |
#pragma once

#include "ui/board/panel_controls.h"

#include <QRect>
#include <QSize>

#include <array>
#include <string_view>

namespace layout {

namespace detail {
using board::ui::PanelControls;
using board::ui::PixelRect;

constexpr PixelRect Place(std::string_view name) {
    return board::ui::ToPixels(board::ui::RowNamed(PanelControls(), name).rect);
}
inline QRect ToQRect(PixelRect r) {
    return {r.left, r.top, r.width, r.height};
}
// Two controls that stack, as one rectangle.
constexpr PixelRect Union(PixelRect a, PixelRect b) {
    const int left = a.left < b.left ? a.left : b.left;
    const int top = a.top < b.top ? a.top : b.top;
    const int right = a.left + a.width > b.left + b.width ? a.left + a.width : b.left + b.width;
    const int bottom = a.top + a.height > b.top + b.height ? a.top + a.height : b.top + b.height;
    return {left, top, right - left, bottom - top};
}
} // namespace detail

inline constexpr board::ui::PixelRect kPhotograph = board::ui::ToPixels(board::ui::kPhotographRect);
constexpr QSize kBoardSize{kPhotograph.width, kPhotograph.height};

// The eight display digits, left to right: four for the address, four for
// the data.
constexpr std::array<std::string_view, 8> kDigitNames = {"Label8", "Label7", "Label6", "Label5",
                                                         "Label4", "Label3", "Label2", "Label1"};
// The eight LEDs, left to right: bit 7 first.
constexpr std::array<std::string_view, 8> kLedNames = {"Image1(8)", "Image1(1)", "Image1(2)",
                                                       "Image1(3)", "Image1(4)", "Image1(5)",
                                                       "Image1(6)", "Image1(7)"};

inline QRect DigitRect(std::size_t digit) {
    return detail::ToQRect(detail::Place(kDigitNames[digit]));
}
inline QRect LedRect(std::size_t led) {
    return detail::ToQRect(detail::Place(kLedNames[led]));
}
inline double DigitCentreX(std::size_t digit) {
    const QRect r = DigitRect(digit);
    return r.left() + r.width() / 2.0;
}

// Controls that cover the picture.
inline const QRect kListBox =
    detail::ToQRect(detail::Union(detail::Place("Label25"), detail::Place("Программа")));
inline const QRect kRightStrip = detail::ToQRect(detail::Place("Label28"));
inline const QRect kKeypadPanel = detail::ToQRect(detail::Place("Label30"));
inline const QRect kBottomStrip = detail::ToQRect(detail::Place("Label29"));

} // namespace layout
