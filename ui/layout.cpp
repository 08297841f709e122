/*
 * Holds the front panel's layout as a compile-time table and turns font kinds into Qt fonts. A
 * caller walks the rows from PanelControls in order, creating one control per row, and asks
 * PanelFont for the face each row's font column names. Three constexpr checks run over the table
 * while compiling, so a row off the pixel grid, a repeated name or a label placed after a key
 * stops the build instead of showing up on screen. Nothing here changes at run time, and the
 * functions share no state beyond the constant table.
 */
#include "ui/layout.h"

#include <QStringList>

#include <array>

namespace board::ui {

namespace {

// clang-format off
using enum Kind;
using enum FontKind;
using enum PanelColour;
using enum Frame;
using enum Align;
using enum Action;

// Braces fill ControlRow by position, so a change to the order of its fields must be made in each
// row too. Overlaps depend on row order: Label31 spans 10680 to 11055 twips down, inside Label29's
// 10200 to 11055, and shows only because it comes later. Dull and bright pictures pair by place,
// not by index: Image1(8) covers Image3(0) at left 2280, since the name Image1(0) belongs to the
// hidden photograph. Focus numbers run from 1 to 31 without a gap in row order; no check below
// enforces that, nor that kLayoutExtent still encloses the rows.
constexpr std::array kControls = std::to_array<ControlRow>({
//   name           kind         left    top  width height  caption   font     background    text                 frame       align   focus action
    // The title under which the instruction length shows: lowest of all.
    {"Label24(0)",  Label,      {14160,  7200,   975,  375}, "     N", Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    // Bright LED pictures, each beneath the dull one at its place.
    {"Image3(7)",   LitLamp,    { 5640,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image3(6)",   LitLamp,    { 5160,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image3(5)",   LitLamp,    { 4680,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image3(4)",   LitLamp,    { 4200,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image3(3)",   LitLamp,    { 3720,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image3(2)",   LitLamp,    { 3240,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image3(1)",   LitLamp,    { 2760,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image3(0)",   LitLamp,    { 2280,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    // The second photograph: laid out, never shown.
    {"Image1(0)",   HiddenPhoto,{ -240,     0, 14250, 10695}, "",      Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    // The display: data field (Label1 rightmost), then address field.
    {"Label1",      Label,      { 6840,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label2",      Label,      { 6240,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label3",      Label,      { 5640,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label4",      Label,      { 5040,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label5",      Label,      { 4200,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label6",      Label,      { 3600,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label7",      Label,      { 3000,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label8",      Label,      { 2400,  7800,   495,  735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    // The register panel right of the photograph: titles and value labels.
    {"Label9",      Label,      {14040,   720,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label10",     Label,      {14160,   240,   975,  375}, "РОН А",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label11",     Label,      {14160,  1320,  1095,  375}, "РОН В",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label12",     Label,      {14040,  1680,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label13",     Label,      {14160,  2400,   975,  375}, "РОН С",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label14",     Label,      {14040,  2760,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label15",     Label,      {14160,  3360,  1095,  375}, "РОН D",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label16",     Label,      {14040,  3720,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label17",     Label,      {14160,  4320,  1095,  375}, "РОН Е",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label18",     Label,      {14040,  4680,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label19",     Label,      {14160,  5280,   975,  375}, "РОН Н",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label20",     Label,      {14160,  6240,  1095,  375}, "РОН L",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label21",     Label,      {14040,  5640,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label22",     Label,      {14040,  6600,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label23",     Label,      {14040,  7560,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label25",     Label,      {    0,     0,  1695,  495}, " Программа", Default, ActiveBorder, ButtonText,      Borderless, Left,   0, Nothing},
    // Dull LED pictures, leftmost place (bit 7) last, so on top.
    {"Image1(7)",   UnlitLamp,  { 5640,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image1(6)",   UnlitLamp,  { 5160,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image1(5)",   UnlitLamp,  { 4680,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image1(4)",   UnlitLamp,  { 4200,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image1(3)",   UnlitLamp,  { 3720,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image1(2)",   UnlitLamp,  { 3240,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image1(1)",   UnlitLamp,  { 2760,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Image1(8)",   UnlitLamp,  { 2280,  9600,   450,  450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    // Control word, its title, and the strips and panels that frame the keys.
    {"Label26",     Label,      {14040,  8520,  1215,  495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre, 0, Nothing},
    {"Label27",     Label,      {14160,  8160,  1455,  375}, "РУС ПВВ", Default, DarkShadow,  InactiveCaptionText, Borderless, Left,   0, Nothing},
    {"Label28",     Label,      {12720,     0,  1335, 10935}, "",      Default, DarkShadow,   ButtonText,          Borderless, Left,   0, Nothing},
    {"Label29",     Label,      {    0, 10200, 12855,  855}, "",       Default, Olive,        ButtonText,          Borderless, Left,   0, Nothing},
    {"Label30",     Label,      { 7560,  7800,  5295, 2415}, "",       Default, Olive,        ButtonText,          Borderless, Left,   0, Nothing},
    {"Label31",     Label,      { 2160, 10680,  3975,  375}, "   X7    X6    X5   X4    X3    X2    X1   X0",
                                                                       Bold975, Olive,        HighlightText,       Borderless, Left,   0, Nothing},
    // Keys, the listing, "Авто" and the switches, in Tab order.
    {"Command1",    Button,     { 9600, 10320,   735,  615}, "0",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 1, Digit},
    {"Command2",    Button,     {10440, 10320,   735,  615}, "1",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 2, Digit},
    {"Command3",    Button,     {11280, 10320,   735,  615}, "2",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 3, Digit},
    {"Command4",    Button,     {12120, 10320,   735,  615}, "3",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 4, Digit},
    {"Command5",    Button,     { 9600,  9480,   735,  615}, "4",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 5, Digit},
    {"Command6",    Button,     {10440,  9480,   735,  615}, "5",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 6, Digit},
    {"Command7",    Button,     {11280,  9480,   735,  615}, "6",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 7, Digit},
    {"Command8",    Button,     {12120,  9480,   735,  615}, "7",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 8, Digit},
    {"Command9",    Button,     { 9600,  8640,   735,  615}, "8",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 9, Digit},
    {"Command10",   Button,     {10440,  8640,   735,  615}, "9",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 10, Digit},
    {"Command11",   Button,     {11280,  8640,   735,  615}, "A",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 11, Digit},
    {"Command12",   Button,     {12120,  8640,   735,  615}, "B",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 12, Digit},
    {"Command13",   Button,     { 9600,  7800,   735,  615}, "C",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 13, Digit},
    {"Command14",   Button,     {10440,  7800,   735,  615}, "D",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 14, Digit},
    {"Command15",   Button,     {11280,  7800,   735,  615}, "E",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 15, Digit},
    {"Command16",   Button,     {12120,  7800,   735,  615}, "F",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 16, Digit},
    {"Command17",   Button,     { 7680,  8640,  1575,  615}, "УСТ.АД", Bold12,  ActiveBorder, ButtonText,          Borderless, Centre, 17, SetAddress},
    {"Command18",   Button,     { 7680,  7800,  1575,  615}, "ЗП",     Bold12,  ActiveBorder, ButtonText,          Borderless, Centre, 18, WriteByte},
    {"Программа",   ListBox,    {    0,   480,  1695, 5100}, "",       Default, ScrollBar,    WindowText,          Borderless, Left,   19, Nothing},
    {"Command19",   Button,     { 7680,  9480,  1575,  615}, "ПУСК",   Bold975, ActiveBorder, ButtonText,          Borderless, Centre, 20, Step},
    {"Check1",      CheckBox,   { 6360, 10320,  1095,  615}, "Авто",   Default, Olive,        InactiveCaptionText, Borderless, Left,   21, Nothing},
    {"Command20",   Button,     { 7680, 10320,  1575,  615}, "СБРОС",  Bold12,  ActiveBorder, ButtonText,          Borderless, Centre, 22, Reset},
    {"Command21",   Button,     {  840, 10320,   975,  615}, "Вкл",    Default, ActiveBorder, ButtonText,          Borderless, Centre, 23, Nothing},
    {"Check2",      CheckBox,   { 2400, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   24, Nothing},
    {"Check3",      CheckBox,   { 2880, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   25, Nothing},
    {"Check4",      CheckBox,   { 3360, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   26, Nothing},
    {"Check5",      CheckBox,   { 3840, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   27, Nothing},
    {"Check6",      CheckBox,   { 4320, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   28, Nothing},
    {"Check7",      CheckBox,   { 4800, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   29, Nothing},
    {"Check8",      CheckBox,   { 5280, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   30, Nothing},
    {"Check9",      CheckBox,   { 5760, 10320,   255,  375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   31, Nothing},
});
// clang-format on

// Every place and size lies on the pixel grid, so ToPixels loses nothing.
constexpr bool OnPixelGrid(std::span<const ControlRow> controls) {
    // Stops at the first row that fails. The compiler then reports only the failed assertion, not
    // which control caused it, so look first at the row changed last.
    for (const ControlRow& c : controls) {
        const TwipRect& r = c.rect;
        // All four numbers are tested because ToPixels divides each on its own. Negative places
        // are allowed: -240 leaves remainder 0 and becomes pixel -16, while -247 leaves -7, which
        // is not zero and so is refused too.
        for (int v : {r.left, r.top, r.width, r.height})
            if (v % kTwipsPerPixel != 0) return false;
    }
    // An empty table passes as well, since there is no number to refuse.
    return true;
}
// Integer division in ToPixels drops any remainder without notice: a left of 100 twips would land
// on pixel 6 instead of 6.67, and neighbouring controls could drift apart by a pixel. When adding
// a row, round its numbers to multiples of 15, for example 735 for 49 pixels.
static_assert(OnPixelGrid(kControls));

// Names are unique, so each control can be found by its name.
constexpr bool NamesUnique(std::span<const ControlRow> controls) {
    // Compares each row with the rows after it, so each pair is met once and no row is compared
    // with itself. The work grows with the square of the row count, which costs only compile time.
    // The comparison is by exact text: "Image1(7)" and "Image3(7)" count as different names.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].name == controls[j].name) return false;
    return true;
}
// The name becomes the control's objectName. With two equal names a search by name would find just
// one of the two controls, and the other would be missed without an error.
static_assert(NamesUnique(kControls));

// Keys, check boxes and the listing come after every label and picture.
constexpr bool InputsOnTop(std::span<const ControlRow> controls) {
    // Becomes true at the first key, check box or listing and stays true for the remaining rows;
    // from then on the table may hold nothing but inputs.
    bool inputSeen = false;
    for (const ControlRow& c : controls) {
        // The kinds that a user can operate. A new operable Kind has to be added to this test;
        // otherwise its rows count as pictures and are refused once they follow a key.
        const bool input = c.kind == Button || c.kind == CheckBox || c.kind == ListBox;
        // Refuses a label or picture that comes after an input. For the order Label, Button, Label
        // the flag is false at the first row, set by the second, and the third row returns false.
        // In the table the change happens once, between Label31 and Command1.
        if (inputSeen && !input) return false;
        // Updated after the test, though the order makes no difference for an input row, which
        // passes either way.
        inputSeen = inputSeen || input;
    }
    return true;
}
// Later rows lie above earlier ones, and Qt sends a mouse press to the topmost widget under the
// pointer. Label30 covers the whole key field, so if it came after the keys it would hide them and
// take their clicks.
static_assert(InputsOnTop(kControls));

} // namespace

// Builds a new font on each call and keeps nothing, so callers may alter the result freely. A
// QApplication must exist first, because a default QFont starts from the application's font.
QFont PanelFont(FontKind kind) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    // The hint matters only when neither family is installed: it steers Qt's font matching towards
    // a sans-serif substitute.
    font.setStyleHint(QFont::SansSerif);
    // Each case sets both size and weight, so neither is left to the application's font. There is
    // no default case: a new FontKind without a case here would keep the application's own size
    // and weight.
    switch (kind) {
    case FontKind::Default:
        // Sizes go through setPointSizeF because setPointSize takes whole points only and could
        // not hold 13.5 or 9.75. At 96 dots per inch 13.5 points make 18 pixels, since 13.5 × 96 /
        // 72 = 18.
        font.setPointSizeF(13.5);
        font.setWeight(QFont::Normal);
        break;
    case FontKind::Bold12:
        // 16 pixels at 96 dots per inch, in title boxes 375 twips or 25 pixels high.
        font.setPointSizeF(12);
        font.setWeight(QFont::Bold);
        break;
    case FontKind::Bold975:
        // 13 pixels at 96 dots per inch. The single caption of Label31 spaces X7 to X0 with blanks
        // to stand under eight switches, so a change of size or face here shifts those titles
        // against the switches.
        font.setPointSizeF(9.75);
        font.setWeight(QFont::Bold);
        break;
    case FontKind::Digit24:
        // 32 pixels at 96 dots per inch, inside a digit box of 495 × 735 twips, which is 33 × 49
        // pixels. A larger size needs larger boxes in the table as well.
        font.setPointSizeF(24);
        font.setWeight(QFont::Normal);
        break;
    }
    return font;
}

// Returns a view, not a copy. The table has static storage and its names and captions point at
// string literals, so the span and the texts in it stay valid for the whole run. Callers must keep
// the row order when creating controls, as the stacking depends on it.
std::span<const ControlRow> PanelControls() {
    return kControls;
}

} // namespace board::ui
