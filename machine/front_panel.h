// The front-panel surface: everything the board's operations read and write
// of the window, and nothing else.
//
//   captions  Label8 Label7 Label6 Label5   address field (A3 .. A0)
//             Label4 Label3 Label2 Label1   data field (Label1 rightmost)
//             Label9 Label12 Label14 Label16 Label18 Label21 Label22
//                                           registers A B C D E H L
//             Label23                       instruction length, under "N"
//             Label26                       control word, under "РУС ПВВ"
//   pictures  Image1(1) .. Image1(8)        unlit LED pictures; hidden = lit
//   switches  Check2 .. Check9              X7 .. X0, value 0 or 1
//   listing   rows of the list box "Программа", numbered from 0
//
// Captions and listing rows are UTF-8 text. The surface holds exactly what
// the operations use: they read captions and switches and write captions,
// pictures and rows; they never read a picture or a row back. The machine
// logic runs against any holder of these properties: the Qt window is one,
// InMemoryPanel (in_memory_panel.h) another, used by the tests and by
// headless runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {

// Captioned labels of the surface, by their control names.
enum class Label : uint8_t {
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
    Label9,
    Label12,
    Label14,
    Label16,
    Label18,
    Label21,
    Label22,
    Label23,
    Label26,
};
inline constexpr int kLabelCount = 17;

// Switch check boxes, by their control names: Check2 is X7 (leftmost, bit 7),
// Check9 is X0 (rightmost, bit 0).
enum class Switch : uint8_t { Check2, Check3, Check4, Check5, Check6, Check7, Check8, Check9 };
inline constexpr int kSwitchCount = 8;

// Indices of the unlit LED pictures Image1(1) .. Image1(8).
inline constexpr int kFirstLedPicture = 1;
inline constexpr int kLastLedPicture = 8;

class FrontPanel {
public:
    virtual ~FrontPanel() = default;

    virtual std::string_view Caption(Label label) const = 0;
    virtual void SetCaption(Label label, std::string_view text) = 0;

    // Visibility of Image1(index), index 1 to 8. Visible means that LED is
    // unlit; hiding it shows the lit picture beneath.
    virtual void SetPictureVisible(int index, bool visible) = 0;

    // 0 or 1: the check mark of the switch, set by the user only.
    virtual int SwitchValue(Switch sw) const = 0;

    // The program listing. SetRow(n, text) replaces row n when the listing has
    // more than n rows and appends text as the new last row when it has exactly
    // n rows. The board never sets a row further out.
    virtual void SetRow(int row, std::string_view text) = 0;
};

} // namespace board
