// Every control of the front panel, one row each, with every fact about it:
// kind, place, caption, font, colours, frame, focus order, what it starts,
// which part of the front-panel surface it is, and what it tells a screen
// reader and a pointer that rests on it, and which keys of the computer's
// keyboard press it. The window is built from this table alone, and the
// board-art generator reads its places from it too.
//
// Plain C++ with no Qt, so that the art generator includes it as it is.
//
// Places and sizes are in twips from the top-left corner of the board: 15
// twips make one pixel at scale 1. ToPixels is the one conversion, for any
// scale; PlaceIn decides the scale and where the board sits in a client area.
//
// The rows run in stacking order, bottom first: a control created later lies
// above the ones before it. Every key, check box and the listing come after
// every label and picture, so they always lie on top.
#pragma once

#include "machine/front_panel.h"
#include "machine/outcome.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace board::ui {

inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

// The extent of the board's layout: to the right edge of Label27 and the
// bottom of Label29 and Label31 (1041 × 737 pixels at scale 1).
inline constexpr TwipRect kBoardExtent{0, 0, 15615, 11055};

// The board photograph at its natural size, at the top-left corner.
inline constexpr TwipRect kPhotographRect{0, 0, 13800, 10350};

// The status line, under the board across its whole width: two lines of the
// message font. A message never makes it taller; what does not fit is
// shortened, and the whole text stays in its tooltip.
inline constexpr TwipRect kStatusLineRect{0, 11055, 15615, 720};
// The width the step counter keeps at the status line's right end.
inline constexpr int kStepCounterWidth = 1650;

// Everything that scales together: the board and the status line under it.
inline constexpr TwipRect kScaledExtent{0, 0, 15615, 11775};

// The smallest scale; below it the window shows scroll bars instead.
inline constexpr double kSmallestScale = 0.5;

struct PixelRect {
    int left;
    int top;
    int width;
    int height;

    constexpr bool operator==(const PixelRect&) const = default;
};

// Rounds half away from zero, as a pixel edge is rounded.
constexpr int RoundToPixel(double value) {
    return value < 0 ? -static_cast<int>(-value + 0.5) : static_cast<int>(value + 0.5);
}

// Twips to pixels at `scale`. Each edge is rounded to the nearest pixel and
// the size is the distance between the rounded edges, so controls that touch
// in the table touch at every scale. At scale 1 every place is exact.
constexpr PixelRect ToPixels(TwipRect r, double scale = 1.0) {
    const double k = scale / kTwipsPerPixel;
    const int left = RoundToPixel(r.left * k);
    const int top = RoundToPixel(r.top * k);
    const int right = RoundToPixel((r.left + r.width) * k);
    const int bottom = RoundToPixel((r.top + r.height) * k);
    return {left, top, right - left, bottom - top};
}

// Where the scaled board sits in a client area: the largest scale at which
// the board and its status line fit, never below kSmallestScale, centred on
// the dark background; at the smallest scale the board sits at the top left
// and the client area scrolls.
struct Placement {
    double scale;
    int left; // of the board in the client area, pixels
    int top;
};

constexpr Placement PlaceIn(int clientWidth, int clientHeight) {
    const PixelRect whole = ToPixels(kScaledExtent);
    double scale = static_cast<double>(clientWidth) / whole.width;
    const double byHeight = static_cast<double>(clientHeight) / whole.height;
    if (byHeight < scale) scale = byHeight;
    if (scale < kSmallestScale) scale = kSmallestScale;
    const PixelRect scaled = ToPixels(kScaledExtent, scale);
    const int left = clientWidth > scaled.width ? (clientWidth - scaled.width) / 2 : 0;
    const int top = clientHeight > scaled.height ? (clientHeight - scaled.height) / 2 : 0;
    return {scale, left, top};
}

enum class Kind : uint8_t {
    Label,       // a label with a caption, or a plain coloured panel
    UnlitLamp,   // the dull LED picture, Image1(1) .. Image1(8)
    LitLamp,     // the bright LED picture, Image3(0) .. Image3(7)
    HiddenPhoto, // the second photograph, Image1(0): never shown
    Button,      // a push button
    CheckBox,    // a check box
    ListBox,     // the program listing
};

enum class FontKind : uint8_t {
    Default, // the window's font: 13.5 pt regular
    Bold12,  // 12 pt bold
    Bold975, // 9.75 pt bold
    Digit24, // 24 pt regular, the display digits
};

struct FontSize {
    double points;
    bool bold;
};

constexpr FontSize SizeOf(FontKind font) {
    switch (font) {
    case FontKind::Default: return {13.5, false};
    case FontKind::Bold12: return {12, true};
    case FontKind::Bold975: return {9.75, true};
    case FontKind::Digit24: return {24, false};
    }
    return {13.5, false};
}

// The panel's colours, named as the board's window names them.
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

// The fixed values of the classic light scheme, 0xRRGGBB. The panel paints
// every control from this table instead of asking the desktop theme, so it
// looks the same on every desktop.
// clang-format off
inline constexpr std::array<uint32_t, 10> kClassicScheme = {
    0x404040, // DarkShadow            64,  64,  64
    0xD4D0C8, // ActiveBorder         212, 208, 200
    0xD4D0C8, // InactiveCaptionText  212, 208, 200
    0xD4D0C8, // ScrollBar            212, 208, 200
    0xFFFFFF, // HighlightText        255, 255, 255
    0xD4D0C8, // ButtonFace           212, 208, 200
    0x000000, // ButtonText             0,   0,   0
    0xFFFFFF, // Window               255, 255, 255
    0x000000, // WindowText             0,   0,   0
    0x808000, // Olive                128, 128,   0
};
// clang-format on

constexpr uint32_t RgbOf(PanelColour colour) {
    return kClassicScheme[static_cast<std::size_t>(colour)];
}

enum class Frame : uint8_t { Borderless, SingleLine };
enum class Align : uint8_t { Left, Centre };

// Which part of the front-panel surface a control is: a caption the board
// writes, an LED's dull picture, a switch, or the listing.
enum class SlotKind : uint8_t { None, Caption, Lamp, Switch, Listing };

struct SurfaceSlot {
    SlotKind kind = SlotKind::None;
    uint8_t index = 0; // the Label, the picture index 1 to 8, or the Switch

    constexpr Label CaptionLabel() const { return static_cast<Label>(index); }
    constexpr Switch SwitchBox() const { return static_cast<Switch>(index); }
};

constexpr SurfaceSlot CaptionOf(Label label) {
    return {SlotKind::Caption, static_cast<uint8_t>(label)};
}
constexpr SurfaceSlot LampPicture(int index) {
    return {SlotKind::Lamp, static_cast<uint8_t>(index)};
}
constexpr SurfaceSlot SwitchOf(Switch box) {
    return {SlotKind::Switch, static_cast<uint8_t>(box)};
}
inline constexpr SurfaceSlot kNoSlot{};
inline constexpr SurfaceSlot kListingSlot{SlotKind::Listing, 0};

// What a control tells a screen reader and a resting pointer. A control with
// a caption is named by it; `name` names the ones without (a switch, an LED,
// the listing). `description` says in a few words what it does or shows and
// is also its tooltip unless `toolTip` is written out (an empty one written
// out means no tooltip of the control's own). `titles` names the control
// this label is the title of. The words name a port by its blank, "OUT {1}",
// and are shown through words::panel::ControlWords, which fills it.
struct Words {
    std::string_view name = {};
    std::string_view description = {};
    std::string_view toolTip = {};
    std::string_view titles = {};
};

struct ControlRow {
    std::string_view name; // the control's name on the board
    Kind kind;
    TwipRect rect;
    std::string_view caption; // UTF-8
    FontKind font;
    PanelColour background; // face colour for keys
    PanelColour text;
    Frame frame;
    Align align;
    int focusOrder; // place in the Tab order, 0 when the control takes no focus
    // The key of the board a click presses (machine/outcome.h), the digit
    // keys' digit being their caption; Key::None for a control that runs
    // nothing.
    board::Key press;
    SurfaceSlot slot;
    Words words;
    // The keys of the computer's keyboard that press this key of the board,
    // separated by spaces; empty for a control no key presses. A key is one
    // character as the keyboard writes it ("0", "A", "Ф", "."), or a name
    // ("Enter", "F2"), after "Num+" for the numeric keypad's key and "Ctrl+"
    // for one held with Ctrl. A letter is given in both layouts the students
    // use, Latin and Russian, as the one physical key writes it in each. The
    // main keyboard's keys come first: a screen reader may keep the number
    // pad for itself, so every key of the board has one of them.
    std::string_view keys = {};
};

// The row of a control by its name, for the tools that take single places
// from the table; a name that is not there does not compile when the lookup
// runs at compile time, and throws otherwise.
constexpr const ControlRow& RowNamed(std::span<const ControlRow> rows, std::string_view name) {
    for (const ControlRow& row : rows)
        if (row.name == name) return row;
    throw std::out_of_range("no control of that name");
}

} // namespace board::ui
