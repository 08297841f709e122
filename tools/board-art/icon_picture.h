// The program's icon: the board seen from above, reduced to what makes it this
// board: a dark display with red seven-segment digits over the olive keypad
// panel with its light keys, on the green solder mask.
//
//   +--------------------+
//   | +----------------+ |   display: "580"
//   | |  5   8   0     | |
//   | +----------------+ |
//   | +----------------+ |   keypad: one wide function key and narrow
//   | | [==] [] [] []  | |   digit keys per row, two or three rows
//   | | [==] [] [] []  | |
//   | +----------------+ |
//   +--------------------+
//
// Every size has its own plan in whole pixels, so edges stay sharp: 16 and 32
// pixels get fewer, bolder shapes (three block digits, two rows of keys, no
// shading; at 16 pixels each digit is three pixels wide and five high, like a
// pixel font); 48 pixels and up get the full drawing (slanted segments with
// the unlit ones showing faintly, key shadows, a copper trace). The scalable
// SVG is written from the same shapes as the 256-pixel picture.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace art {

// One flat shape of the icon: a rectangle with optionally rounded corners, or
// a polygon. A valid `fillBottom` makes the fill a top-to-bottom gradient.
struct IconShape {
    QRectF rect;       // used when `polygon` is empty
    double radius = 0; // corner radius of `rect`
    QPolygonF polygon;
    QColor fill;
    QColor fillBottom;
};

// The pixel sizes installed for the desktop, besides the scalable SVG.
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

// The icon's shapes for a square of `size` pixels, back to front.
std::vector<IconShape> IconShapes(int size);

// The icon painted at `size` pixels, with a transparent background.
QImage RenderIcon(int size);

// The scalable icon: the 256-pixel shapes as SVG text in UTF-8.
QByteArray IconSvg();

} // namespace art
