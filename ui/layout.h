// Where every control of the front panel lies, what it shows and what it
// starts: one table, in the board's own units.
//
// Positions and sizes are in twips from the top-left corner of the board's
// client area, as the board's layout gives them; 15 twips make one
// device-independent pixel, and ToPixels is the one place that converts.
// High-DPI screens scale the pixels, never the table.
//
// The rows run in stacking order, bottom first: a control created later lies
// above the ones before it. Every key, check box and the listing come after
// every label and picture, so they always lie on top.
#pragma once

#include "ui/system_colours.h"

#include <QFont>
#include <QRect>

#include <cstdint>
#include <span>
#include <string_view>

namespace board::ui {

inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

// The extent of the layout: to the right edge of Label27 and the bottom of
// Label29 and Label31 (1041 × 737 pixels).
inline constexpr TwipRect kLayoutExtent{0, 0, 15615, 11055};

// The board photograph's natural size (13800 × 10350 twips).
inline constexpr int kPhotographWidth = 920;
inline constexpr int kPhotographHeight = 690;

constexpr QRect ToPixels(TwipRect r) {
    return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
            r.height / kTwipsPerPixel};
}

enum class Kind : uint8_t {
    Label,       // QLabel with a caption
    UnlitLamp,   // QLabel showing the dull LED picture (Image1)
    LitLamp,     // QLabel showing the bright LED picture (Image3)
    HiddenPhoto, // the second photograph, Image1(0): never shown
    Button,      // QPushButton
    CheckBox,    // QCheckBox
    ListBox,     // QListWidget, the program listing
};

enum class FontKind : uint8_t {
    Default, // the window's font: 13.5 pt regular
    Bold12,  // 12 pt bold
    Bold975, // 9.75 pt bold
    Digit24, // 24 pt regular, the display digits
};

// The panel's font faces, first that exists wins: the board's own face, then
// a sans-serif face with Cyrillic glyphs, then whatever sans-serif there is.
QFont PanelFont(FontKind kind);

enum class Frame : uint8_t { Borderless, SingleLine };
enum class Align : uint8_t { Left, Centre };

// What a press or click starts.
enum class Action : uint8_t {
    Nothing,
    Digit, // the caption is the digit shifted in
    SetAddress,
    WriteByte,
    Step,
    Reset,
};

struct ControlRow {
    std::string_view name; // objectName: the control's name on the board
    Kind kind;
    TwipRect rect;
    std::string_view caption; // UTF-8
    FontKind font;
    PanelColour background; // face colour for keys
    PanelColour text;
    Frame frame;
    Align align;
    int focusOrder; // place in the Tab order, 0 when the control takes no focus
    Action action;
};

// All controls, bottom of the stacking order first.
std::span<const ControlRow> PanelControls();

} // namespace board::ui
