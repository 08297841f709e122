/*
 * Paints the front-panel parts with QPainter, building each one from the bottom up: shadow first,
 * then the base, then faces and highlights, so that later shapes cover earlier ones. Positions of
 * digits, LEDs and the bottom strip come from the layout functions, while the bezel, modules and
 * keypad have their own constants here that have to agree with that layout. The LEDs are split
 * into a footprint pass and a body pass, and the footprints must be painted first because the
 * lamps cover their pads. Pen and brush changes sit between save and restore, so no part depends
 * on the colours left by another.
 */
#include "panel_parts.h"

#include "art_kit.h"
#include "board_layout.h"
#include "parts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>

namespace art {

namespace {

// The display assembly's outline and the two four-digit modules inside it.
const QRectF kBezel(150, 508, 350, 72);
// The modules leave 5 px of bezel above, below and at the left, and 13 px between them. Digits are
// placed by layout::DigitRect and not from these rectangles, so changing one moves only the module
// body and its caption.
const QRectF kAddressModule(155, 513, 163, 62);
const QRectF kDataModule(331, 513, 163, 62);

// Colours of an unlit red LED display.
const QColor kDigitFace(44, 14, 16);
const QColor kSegmentOff(104, 30, 28);

// Key labels of the keypad, row by row, and of the function keys.
// clang-format off
const std::array<const char*, 16> kHexKeys = {
    "C", "D", "E", "F",
    "8", "9", "A", "B",
    "4", "5", "6", "7",
    "0", "1", "2", "3",
};
// clang-format on
const std::array<const char*, 4> kFunctionKeys = {"СБРОС", "УСТ.АД", "ЗП", "ПУСК"};

// Keypad geometry.
constexpr double kKeyTop = 529;
// Both key groups share this row step, which keeps the function keys level with the hex rows. With
// 30 px keys it leaves 8 px between rows: tops at 529, 567, 605 and 643, the last key ending at
// 673.
constexpr double kKeyRowStep = 38;
constexpr double kKeyHeight = 30;
constexpr double kHexLeft = 517;
constexpr double kHexStep = 49;
constexpr double kHexWidth = 40;
constexpr double kFunctionLeft = 722;
constexpr double kFunctionWidth = 110;

// One segment: a long hexagon from `a` to `b` (horizontal or vertical), `t` thick.
QPolygonF Segment(QPointF a, QPointF b, double t) {
    // The tips lie exactly on `a` and `b`, and the shoulders sit half a thickness in from them.
    // `a` must be the left or upper end, or the shoulders would fall outside the tips. From (0, 0)
    // to (10, 0) with t = 4 the corners are (0, 0), (2, -2), (8, -2), (10, 0), (8, 2), (2, 2).
    const double h = t / 2;
    if (a.y() == b.y()) {
        return QPolygonF({a, QPointF(a.x() + h, a.y() - h), QPointF(b.x() - h, b.y() - h), b,
                          QPointF(b.x() - h, b.y() + h), QPointF(a.x() + h, a.y() + h)});
    }
    return QPolygonF({a, QPointF(a.x() + h, a.y() + h), QPointF(b.x() + h, b.y() - h), b,
                      QPointF(b.x() - h, b.y() - h), QPointF(a.x() - h, a.y() + h)});
}

// Slants a point the way display digits lean, about the digit's middle.
QPointF Lean(QPointF point, double middleY) {
    // Points above the middle move right and points below it move left, by 0.09 px for each pixel
    // of height; 10 px above the middle gives 0.9 px to the right. The y stays as it is, so
    // horizontal edges remain horizontal.
    return {point.x() + (middleY - point.y()) * 0.09, point.y()};
}

// Draws the seven segments of one digit in the same dim colour, so the display looks switched off.
// Everything is measured from the box, whose unequal side margins leave room for the decimal point
// at the lower right.
void DrawDigit(QPainter& p, QRectF box) {
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    face.setColorAt(0.0, kDigitFace.lighter(130));
    face.setColorAt(1.0, kDigitFace);
    p.setBrush(face);
    p.drawRect(box);
    const double left = box.left() + 8.5;
    const double right = box.right() - 7.5;
    const double top = box.top() + 6;
    const double bottom = box.bottom() - 7;
    const double middle = (top + bottom) / 2;
    const double t = 4.2;
    // Strokes stop this far short of the corners they share, so neighbouring tips stay apart and a
    // dark line shows between segments.
    const double gap = 1.0;
    const std::array<std::array<QPointF, 2>, 7> strokes = {{
        {QPointF(left + gap, top), QPointF(right - gap, top)},        // a
        {QPointF(right, top + gap), QPointF(right, middle - gap)},    // b
        {QPointF(right, middle + gap), QPointF(right, bottom - gap)}, // c
        {QPointF(left + gap, bottom), QPointF(right - gap, bottom)},  // d
        {QPointF(left, middle + gap), QPointF(left, bottom - gap)},   // e
        {QPointF(left, top + gap), QPointF(left, middle - gap)},      // f
        {QPointF(left + gap, middle), QPointF(right - gap, middle)},  // g
    }};
    p.setBrush(kSegmentOff);
    for (const auto& stroke : strokes) {
        // The hexagon is built upright and its corners are slanted afterwards, all about the same
        // middle, so the seven segments lean as one figure.
        QPolygonF shape = Segment(stroke[0], stroke[1], t);
        for (QPointF& corner : shape)
            corner = Lean(corner, middle);
        p.drawPolygon(shape);
    }
    // The decimal point leans with the digit. Before that its right edge is at right + 6.1, which
    // is 1.4 px inside the box, and the lean moves it further left.
    p.drawEllipse(Lean(QPointF(right + 4.2, bottom + 1), middle), 1.9, 1.9);
    p.restore();
}

void DrawModule(QPainter& p, QRectF module) {
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient body(module.topLeft(), module.bottomLeft());
    body.setColorAt(0.0, QColor(70, 70, 72));
    body.setColorAt(0.1, QColor(46, 46, 48));
    body.setColorAt(1.0, QColor(30, 30, 32));
    p.setBrush(body);
    p.drawRect(module);
    p.setPen(QPen(QColor(255, 255, 255, 40), 0.8));
    p.drawLine(module.topLeft() + QPointF(0.5, 0.5), module.topRight() + QPointF(-0.5, 0.5));
    p.restore();
}

// A caption under a group of digits, between two end marks.
void DrawGroupCaption(QPainter& p, double left, double right, const QString& text) {
    // This is 10 px below the bezel's lower edge at 580. The rule and the text share it, so the
    // text stands in line with the rule.
    const double y = 590;
    const double middle = (left + right) / 2;
    // Half the gap in the rule: half the text's width plus 4 px of air. The font size and flag
    // must match those of the DrawSilkText call below, or the gap no longer fits the words. A text
    // 40 px wide gives 24, so the rule stops 24 px either side of the middle.
    const double halfText = 4.0 + QFontMetricsF(SilkFont(8.5, true)).horizontalAdvance(text) / 2;
    p.save();
    p.setPen(QPen(colour::kSilk, 1.0));
    p.drawLine(QPointF(left, y - 4), QPointF(left, y));
    p.drawLine(QPointF(left, y), QPointF(middle - halfText, y));
    p.drawLine(QPointF(middle + halfText, y), QPointF(right, y));
    p.drawLine(QPointF(right, y), QPointF(right, y - 4));
    p.restore();
    DrawSilkText(p, QPointF(middle, y), text, 8.5, Qt::AlignCenter, true);
}

// The conversion to QRectF comes before center() because an integer QRect rounds its centre: a box
// 30 px wide starting at 0 would give 14, while this gives 15.
QPointF LedCentre(size_t led) {
    return QRectF(layout::LedRect(led)).center();
}

} // namespace

void DrawDisplay(QPainter& p) {
    // The display board itself, standing on the main board.
    DrawSoftShadow(p, kBezel, 3.0, 5.0);
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient plate(kBezel.topLeft(), kBezel.bottomLeft());
    plate.setColorAt(0.0, QColor(34, 40, 36));
    plate.setColorAt(1.0, QColor(16, 20, 18));
    p.setBrush(plate);
    p.drawRoundedRect(kBezel, 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the whole 1 px highlight line inside the plate, since a pen is
    // centred on its path.
    p.drawRoundedRect(kBezel.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.restore();
    DrawModule(p, kAddressModule);
    DrawModule(p, kDataModule);
    for (size_t digit = 0; digit < layout::kDigitNames.size(); ++digit) {
        DrawDigit(p, QRectF(layout::DigitRect(digit)));
    }
    DrawGroupCaption(p, kAddressModule.left() + 4, kAddressModule.right() - 4,
                     QStringLiteral("АДРЕС"));
    DrawGroupCaption(p, kDataModule.left() + 4, kDataModule.right() - 4, QStringLiteral("ДАННЫЕ"));
    DrawSilkText(p, QPointF(kBezel.left() - 3, kBezel.top() + 8), QStringLiteral("HG1"), 7.5,
                 Qt::AlignRight | Qt::AlignVCenter, true);
}

// Pads come from the LED's layout centre, but the two rows of text have fixed heights, so moving
// the LEDs vertically means changing 619 and 631 as well.
void DrawLedFootprints(QPainter& p) {
    for (size_t led = 0; led < layout::kLedNames.size(); ++led) {
        const QPointF c = LedCentre(led);
        DrawSquarePad(p, c - QPointF(4.5, 0), 2.4);
        DrawPad(p, c + QPointF(4.5, 0), 2.5);
        p.save();
        p.setPen(QPen(colour::kSilk, 1.0));
        p.setBrush(Qt::NoBrush);
        // The outline is round with a flat on the cathode side.
        p.drawArc(QRectF(c.x() - 12.5, c.y() - 12.5, 25, 25), 30 * 16, 300 * 16);
        // The arc above runs from 30 to 330 degrees, in Qt's sixteenths of a degree, and leaves a
        // gap at the right. Its ends are at 12.5 * cos 30 = 10.8 across and 12.5 * sin 30 = 6.25
        // up and down, which is where this line closes it.
        p.drawLine(c + QPointF(10.8, -6.25), c + QPointF(10.8, 6.25));
        p.restore();
        DrawSilkText(p, QPointF(c.x(), 631), QStringLiteral("VD%1").arg(led + 1), 7.0,
                     Qt::AlignCenter, true);
        // Names count up from the left and bit numbers count down: index 0 is VD1 and 7, index 7
        // is VD8 and 0. The index is unsigned, so a value above 7 would wrap to a huge number.
        DrawSilkText(p, QPointF(c.x(), 619), QString::number(7 - led), 7.0, Qt::AlignCenter);
    }
}

void DrawLedBodies(QPainter& p) {
    for (size_t led = 0; led < layout::kLedNames.size(); ++led) {
        const QPointF c = LedCentre(led);
        DrawRoundShadow(p, c, 10.0, 3.5);
        p.save();
        p.setPen(Qt::NoPen);
        // The flange at the base, then the domed lens with the reflector cup inside.
        p.setBrush(QColor(150, 138, 40));
        p.drawEllipse(c, 10.3, 10.3);
        // The gradient's centre is moved up and left to suggest light from that side. The lens
        // edge at the lower right lies beyond the radius of 12 and simply keeps the last, darkest
        // colour.
        QRadialGradient lens(c - QPointF(3.0, 3.5), 12);
        lens.setColorAt(0.0, QColor(236, 226, 120));
        lens.setColorAt(0.45, QColor(196, 186, 60));
        lens.setColorAt(1.0, QColor(120, 108, 20));
        p.setBrush(lens);
        p.drawEllipse(c, 8.8, 8.8);
        p.setBrush(QColor(90, 80, 20, 150));
        p.drawEllipse(c + QPointF(0.3, 0.3), 3.2, 3.2);
        p.setBrush(QColor(255, 255, 240, 170));
        p.drawEllipse(c - QPointF(3.6, 3.8), 2.2, 1.6);
        p.restore();
    }
}

void DrawKeypad(QPainter& p) {
    const QRectF frame(500, 514, 352, 172);
    DrawSoftShadow(p, frame, 4.0, 5.0);
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient base(frame.topLeft(), frame.bottomLeft());
    base.setColorAt(0.0, QColor(70, 72, 68));
    base.setColorAt(0.05, QColor(44, 46, 44));
    base.setColorAt(1.0, QColor(30, 32, 30));
    p.setBrush(base);
    p.drawRoundedRect(frame, 4, 4);
    p.restore();

    // Draws one key as a dark skirt with a lighter cap on top. The cap is inset more at the bottom
    // than at the top, so more of the skirt shows below and the key seems raised.
    const auto drawKey = [&p](QRectF key, QColor cap, const QString& text, QColor ink) {
        DrawSoftShadow(p, key, 3.0, 2.5);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(cap.darker(150));
        p.drawRoundedRect(key, 3, 3);
        const QRectF top = key.adjusted(2.5, 2.0, -2.5, -3.5);
        QLinearGradient face(top.topLeft(), top.bottomLeft());
        face.setColorAt(0.0, cap.lighter(112));
        face.setColorAt(1.0, cap);
        p.setBrush(face);
        p.drawRoundedRect(top, 2.5, 2.5);
        p.restore();
        // Length is counted in QString characters, not UTF-8 bytes, so a two-letter Cyrillic label
        // still gets the large size and only longer labels drop to 8.
        DrawPartText(p, top, text, text.size() > 2 ? 8.0 : 12.0, ink, true);
    };
    for (size_t i = 0; i < kHexKeys.size(); ++i) {
        // The labels are stored row by row, four to a row. Index 6 is column 2 of row 1, so its
        // key starts at x = 517 + 2 * 49 = 615 and y = 529 + 38 = 567.
        const double x = kHexLeft + static_cast<double>(i % 4) * kHexStep;
        const double y = kKeyTop + static_cast<double>(i / 4) * kKeyRowStep;
        drawKey(QRectF(x, y, kHexWidth, kKeyHeight), QColor(226, 220, 200),
                QString::fromUtf8(kHexKeys[i]), QColor(40, 40, 40));
    }
    for (size_t i = 0; i < kFunctionKeys.size(); ++i) {
        const double y = kKeyTop + static_cast<double>(i) * kKeyRowStep;
        drawKey(QRectF(kFunctionLeft, y, kFunctionWidth, kKeyHeight), QColor(70, 74, 80),
                QString::fromUtf8(kFunctionKeys[i]), QColor(236, 236, 230));
    }
}

// Draws one switch under each LED, taking its x from the LED's centre so the two stay in line if
// the layout moves.
void DrawSwitches(QPainter& p) {
    // Whole between the LEDs and the olive strip the window lays along the
    // bottom, so that no body shows cut off at the strip's edge.
    const double bottom = layout::kBottomStrip.top() - 1.0;
    for (size_t bit = 0; bit < layout::kLedNames.size(); ++bit) {
        const double x = LedCentre(bit).x();
        const QRectF body(x - 7, bottom - 8, 14, 8);
        DrawSoftShadow(p, body, 1.5, 1.5);
        p.save();
        p.setPen(Qt::NoPen);
        QLinearGradient plastic(body.topLeft(), body.bottomLeft());
        plastic.setColorAt(0.0, QColor(76, 76, 82));
        plastic.setColorAt(0.3, QColor(44, 44, 50));
        plastic.setColorAt(1.0, QColor(22, 22, 26));
        p.setBrush(plastic);
        p.drawRoundedRect(body, 1.5, 1.5);
        // The slot and the lever, which points down towards the window's
        // switch below it.
        p.setBrush(QColor(10, 10, 12));
        p.drawRoundedRect(QRectF(x - 4, bottom - 6, 8, 4), 1.0, 1.0);
        p.setBrush(QColor(214, 214, 208));
        // The lever starts inside the slot and runs 2 px past its lower edge, ending level with
        // the body.
        p.drawRoundedRect(QRectF(x - 1.5, bottom - 5, 3, 5), 1.0, 1.0);
        p.restore();
    }
}

} // namespace art
