// How the panel looks in Qt terms: the table's colours, faces and places
// turned into QColor, QFont and QRect for a given scale, the palette of each
// control, and the one style every widget of the program paints with.
#pragma once

#include "ui/board/control_table.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <string_view>

namespace board::ui {

// The table's and the board's UTF-8 texts as Qt strings.
inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QRect ToQRect(PixelRect r) {
    return {r.left, r.top, r.width, r.height};
}

inline QColor ColourOf(PanelColour colour) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | RgbOf(colour)));
}

// The face of the panel: the board's own "MS Sans Serif" where the machine
// has it, otherwise the sans-serif face with Cyrillic glyphs that stands in
// for it. Resolved once, on first use.
const QString& PanelFace();

// Scaled font sizes are whole pixels at 96 dpi, steps of 0.75 pt: while the
// window's corner is dragged, neighbouring scales share their fonts instead of
// rasterising every glyph again at each step.
inline constexpr double kPointStep = 0.75;
double ScaledPoints(double points, double scale);

// A font of the table at `scale`: the size scales by points, so text stays
// sharp at every scale.
QFont PanelFont(FontKind kind, double scale = 1.0);
QFont PanelFont(FontSize size, double scale = 1.0);

// The colours of one control from its row: background and text, in the roles
// that the control's kind paints with.
QPalette PaletteOf(const ControlRow& row);

// Makes every widget of the application paint the same on every desktop: the
// Fusion style, with check boxes and scroll bars that grow with the panel's
// scale, and its own palette instead of the desktop theme's. Call once, after
// creating the QApplication and before creating the window.
// It registers the faces the program carries first.
void UsePanelStyle();

// The scale a widget of the panel is drawn at, kept as a property so that the
// style can size check marks and scroll bars to match.
void SetPanelScale(QWidget* widget, double scale);

} // namespace board::ui
