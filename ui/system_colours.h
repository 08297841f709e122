// The colours of the front panel, named as the board's window names them, with
// the fixed values of the classic light Windows scheme. The panel paints every
// control from this one table instead of asking the desktop theme, so it looks
// the same on every desktop.
#pragma once

#include <QColor>
#include <QRgb>

#include <array>
#include <cstddef>
#include <cstdint>

namespace board::ui {

enum class PanelColour : uint8_t {
    DarkShadow,          // COLOR_3DDKSHADOW: window background, register titles
    ActiveBorder,        // COLOR_ACTIVEBORDER: key faces, the listing title
    InactiveCaptionText, // COLOR_INACTIVECAPTIONTEXT: register titles, "Авто"
    ScrollBar,           // COLOR_SCROLLBAR: the listing's background
    HighlightText,       // COLOR_HIGHLIGHTTEXT: the X7 .. X0 caption
    ButtonFace,          // COLOR_BTNFACE: default label and check box background
    ButtonText,          // COLOR_BTNTEXT: default label, check box and key text
    Window,              // COLOR_WINDOW: default list box background
    WindowText,          // COLOR_WINDOWTEXT: default list box text
    Olive,               // not a system colour: the panels behind keys and switches
};

// clang-format off
inline constexpr std::array<QRgb, 10> kClassicScheme = {
    //    R    G    B
    qRgb( 64,  64,  64), // DarkShadow
    qRgb(212, 208, 200), // ActiveBorder
    qRgb(212, 208, 200), // InactiveCaptionText
    qRgb(212, 208, 200), // ScrollBar
    qRgb(255, 255, 255), // HighlightText
    qRgb(212, 208, 200), // ButtonFace
    qRgb(  0,   0,   0), // ButtonText
    qRgb(255, 255, 255), // Window
    qRgb(  0,   0,   0), // WindowText
    qRgb(128, 128,   0), // Olive
};
// clang-format on

inline QColor ColourOf(PanelColour colour) {
    return QColor::fromRgb(kClassicScheme[static_cast<std::size_t>(colour)]);
}

} // namespace board::ui
