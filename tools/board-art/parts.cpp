/*
 * Paints the board's components, mostly in two passes: a footprint with pads and silkscreen, then
 * a body with shadow, solder, leads and package. The footprint has to be painted before the body,
 * which partly covers it; the silkscreen outlines are made slightly larger than the packages so
 * that they still show. Both passes take pad positions from the same helper functions, such as
 * DipPin and ResistorPads, so solder and leads land on the pads. Mounting holes, edge fingers,
 * terminal blocks and the regulator are painted in a single call. Within a part, order is what
 * creates depth, because later opaque shapes hide the ends of earlier ones.
 */
#include "parts.h"

#include "art_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <cmath>

namespace art {

namespace {

// Which way the silkscreen name of a part is written relative to the part.
enum class NameSide { Left, Right, Above, Below };

// DIP package sizes, in board pixels.
constexpr double kWideRows = 6 * kPitch;   // distance between the two pin rows, 0.6 inch
constexpr double kNarrowRows = 3 * kPitch; // the same for 0.3-inch packages
constexpr double kWideBody = 44.0;
constexpr double kNarrowBody = 19.0;
constexpr double kPadRadius = 3.1;

// Resistor colour code: black, brown, red, orange, yellow, green, blue, violet,
// grey, white, and gold for the tolerance band.
const std::array<QColor, 11> kBandColours = {
    QColor(20, 20, 20),    QColor(118, 62, 30),   QColor(196, 36, 30),  QColor(232, 120, 30),
    QColor(236, 208, 40),  QColor(40, 140, 60),   QColor(40, 80, 190),  QColor(130, 60, 160),
    QColor(130, 130, 130), QColor(240, 240, 240), QColor(200, 160, 70),
};

// Distance between the pin rows, not the package height: the leads bridge the difference between
// this and the height used in DipBodyRect.
double RowGap(const Dip& chip) {
    return chip.wide ? kWideRows : kNarrowRows;
}

// The length covers half the pins plus half a pitch. A 14-pin chip is 7.5 pitches long while its
// pin row spans 6, so the package reaches 0.75 pitch past the end pins on both sides.
QRectF DipBodyRect(const Dip& chip) {
    const double length = (chip.pins / 2 + 0.5) * kPitch;
    const double height = chip.wide ? kWideBody : kNarrowBody;
    return {chip.centre.x() - length / 2, chip.centre.y() - height / 2, length, height};
}

// Writes a part's silkscreen name beside `box`.
void DrawName(QPainter& p, const QString& name, QRectF box, NameSide side, double size = 8.0) {
    // The alignment is opposite to the side, so the text's near edge is anchored to the box and a
    // longer name grows away from the part instead of over it.
    switch (side) {
    case NameSide::Left:
        DrawSilkText(p, QPointF(box.left() - 3, box.center().y()), name, size,
                     Qt::AlignRight | Qt::AlignVCenter, true);
        break;
    case NameSide::Right:
        DrawSilkText(p, QPointF(box.right() + 3, box.center().y()), name, size,
                     Qt::AlignLeft | Qt::AlignVCenter, true);
        break;
    case NameSide::Above:
        DrawSilkText(p, QPointF(box.center().x(), box.top() - 1), name, size,
                     Qt::AlignHCenter | Qt::AlignBottom, true);
        break;
    case NameSide::Below:
        DrawSilkText(p, QPointF(box.center().x(), box.bottom() + 1), name, size,
                     Qt::AlignHCenter | Qt::AlignTop, true);
        break;
    }
}

// A metal lead seen from above: a bright strip between two points.
void DrawLead(QPainter& p, QPointF from, QPointF to, double width) {
    // Three strokes make the strip look round: a wider, offset shadow, the grey metal, then a thin
    // highlight moved up and left. For a width of 3.2 the highlight is 1.28 wide and shifted by
    // 0.48. Flat caps make the strokes end exactly at the given points, where square caps would
    // lengthen them by half the width.
    p.save();
    p.setPen(QPen(QColor(0, 20, 0, 70), width + 0.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from + QPointF(0.8, 1.0), to + QPointF(0.8, 1.0));
    p.setPen(QPen(QColor(150, 152, 150), width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(238, 238, 232), width * 0.4, Qt::SolidLine, Qt::FlatCap));
    const QPointF lift(-width * 0.15, -width * 0.15);
    p.drawLine(from + lift, to + lift);
    p.restore();
}

// Shading across a cylinder lying along x in local coordinates: bright above
// the middle, dark at both edges.
QLinearGradient CylinderShade(double halfHeight) {
    // The colours are translucent black and white, so the same shade works over any base colour.
    // Callers pass half the thickness of the body they cover; a different value would push the
    // bright line off its place.
    QLinearGradient shade(0, -halfHeight, 0, halfHeight);
    shade.setColorAt(0.0, QColor(0, 0, 0, 110));
    shade.setColorAt(0.28, QColor(255, 255, 255, 90));
    shade.setColorAt(0.45, QColor(255, 255, 255, 20));
    shade.setColorAt(1.0, QColor(0, 0, 0, 150));
    return shade;
}

// Turns the painter so a part's local x axis runs along the part.
void FaceAlong(QPainter& p, QPointF centre, bool vertical) {
    // The order matters: the origin moves to the part first, then the axes turn about it. After
    // the turn local +x points down the board, so a part's local left end becomes its upper end.
    // The change stays on the painter, so callers wrap this in save and restore.
    p.translate(centre);
    if (vertical) p.rotate(90);
}

} // namespace

// Numbers pins from 1, anticlockwise as seen from above: the lower row from left to right, then
// the upper row from right to left. On a 14-pin chip pin 1 is 3 pitches left of the centre, pins 7
// and 8 face each other 3 pitches to the right, and pin 14 is above pin 1. The range is not
// checked, so `pin` must lie between 1 and chip.pins.
QPointF DipPin(const Dip& chip, int pin) {
    const int perRow = chip.pins / 2;
    // Divided as a real number because a row with an even number of pins has its centre between
    // two of them: 20 pins give 9.5.
    const double half = (perRow - 1) / 2.0;
    if (pin <= perRow) {
        return {chip.centre.x() + (pin - 1 - half) * kPitch, chip.centre.y() + RowGap(chip) / 2};
    }
    const int fromRight = pin - perRow - 1;
    return {chip.centre.x() + (half - fromRight) * kPitch, chip.centre.y() - RowGap(chip) / 2};
}

// Returns the points in rising pin order, which may pass from the lower row to the upper one: on a
// 14-pin chip, first 7 and count 2 gives the two pins at the right end. A count of zero gives an
// empty list.
std::vector<QPointF> DipPins(const Dip& chip, int first, int count) {
    std::vector<QPointF> points;
    for (int pin = first; pin < first + count; ++pin)
        points.push_back(DipPin(chip, pin));
    return points;
}

void DrawDipFootprint(QPainter& p, const Dip& chip) {
    // The outline stands 1.5 px outside the package, so the line stays visible once DrawDipBody
    // has painted over the middle.
    const QRectF outline = DipBodyRect(chip).adjusted(-1.5, -1.5, 1.5, 1.5);
    p.save();
    p.setPen(QPen(colour::kSilk, 1.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    const double notch = chip.wide ? 5.0 : 3.5;
    path.moveTo(outline.left(), outline.center().y() - notch);
    path.lineTo(outline.topLeft());
    path.lineTo(outline.topRight());
    path.lineTo(outline.bottomRight());
    path.lineTo(outline.bottomLeft());
    path.lineTo(outline.left(), outline.center().y() + notch);
    // The path went clockwise from above the notch to below it; this half circle closes it. From
    // -90 degrees, the lowest point, a sweep of +180 passes through the right side, so the notch
    // curves into the package and ends at the starting point.
    path.arcTo(QRectF(outline.left() - notch, outline.center().y() - notch, 2 * notch, 2 * notch),
               -90, 180);
    p.drawPath(path);
    p.restore();
    for (int pin = 1; pin <= chip.pins; ++pin) {
        // The square pad marks pin 1, matching the notch and the dimple at the same end of the
        // body.
        if (pin == 1) {
            DrawSquarePad(p, DipPin(chip, pin), kPadRadius);
        } else {
            DrawPad(p, DipPin(chip, pin), kPadRadius);
        }
    }
    DrawName(p, chip.ref, outline, NameSide::Left);
}

// Paints shadow, leads, package and lettering in that order. The leads must precede the package,
// because their inner ends are meant to disappear under it.
void DrawDipBody(QPainter& p, const Dip& chip) {
    const QRectF body = DipBodyRect(chip);
    DrawSoftShadow(p, body, 1.5, chip.wide ? 3.5 : 2.8);

    // Leads: a tinned joint on each pad, then the bent lead from the package.
    for (int pin = 1; pin <= chip.pins; ++pin) {
        const QPointF at = DipPin(chip, pin);
        DrawSolder(p, at, 2.2);
        // The upper and lower rows mirror each other. A lead starts 1 px inside the package, so no
        // gap can show at the edge, and stops 0.6 px short of the pad's centre.
        const double edge = at.y() < chip.centre.y() ? body.top() + 1 : body.bottom() - 1;
        const double tip = at.y() < chip.centre.y() ? at.y() + 0.6 : at.y() - 0.6;
        DrawLead(p, QPointF(at.x(), edge), QPointF(at.x(), tip), 3.2);
    }

    p.save();
    p.setPen(Qt::NoPen);
    // The sloping sides of the moulded package, then its flat top face.
    p.setBrush(QColor(14, 14, 16));
    p.drawRoundedRect(body, 1.6, 1.6);
    const QRectF face = body.adjusted(1.8, 1.8, -1.8, -1.8);
    QLinearGradient top(face.topLeft(), face.bottomLeft());
    top.setColorAt(0.0, QColor(52, 52, 56));
    top.setColorAt(0.25, colour::kChip.lighter(125));
    top.setColorAt(1.0, colour::kChip);
    p.setBrush(top);
    p.drawRoundedRect(face, 1.2, 1.2);
    // Light catching the upper edge of the package.
    p.setPen(QPen(QColor(255, 255, 255, 55), 0.8));
    p.drawLine(QPointF(body.left() + 2, body.top() + 0.6),
               QPointF(body.right() - 2, body.top() + 0.6));
    p.setPen(Qt::NoPen);

    // The notch at the pin-1 end and the dimple beside pin 1.
    const double notch = chip.wide ? 4.5 : 3.2;
    p.setBrush(QColor(6, 6, 7));
    // The circle is centred on the package's left edge and only its right half is filled, since Qt
    // takes angles in sixteenths of a degree, anticlockwise from three o'clock.
    p.drawPie(QRectF(body.left() - notch, chip.centre.y() - notch, 2 * notch, 2 * notch), -90 * 16,
              180 * 16);
    p.setPen(QPen(QColor(255, 255, 255, 40), 0.7));
    // Only the lower right quarter of the notch gets a bright edge, the wall that faces light from
    // the top left.
    p.drawArc(QRectF(body.left() - notch, chip.centre.y() - notch, 2 * notch, 2 * notch), -90 * 16,
              90 * 16);
    if (chip.wide) {
        // Pin 1 is at the lower left in DipPin's numbering, so the dimple has to stay in that
        // corner.
        const QPointF dimple(body.left() + 7, body.bottom() - 7);
        p.setPen(QPen(QColor(255, 255, 255, 35), 0.7));
        p.setBrush(QColor(16, 16, 18));
        p.drawEllipse(dimple, 2.4, 2.4);
        // Two faint ejector-pin marks from the mould.
        p.setPen(QPen(QColor(255, 255, 255, 14), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(body.right() - 8, body.top() + 8), 3.0, 3.0);
    }
    p.restore();

    // Marking: the type in large letters, a date code below.
    QColor ink = colour::kChipInk;
    ink.setAlpha(225);
    if (chip.wide) {
        DrawPartText(p, QRectF(body.left(), chip.centre.y() - 14, body.width(), 16), chip.label,
                     12.0, ink, true);
        // The ink is reused with a lower alpha, so the second line looks fainter than the type
        // above it; the order of the two calls matters.
        ink.setAlpha(170);
        DrawPartText(p, QRectF(body.left(), chip.centre.y() + 2, body.width(), 10), chip.marking,
                     7.0, ink);
    } else {
        // The text area begins 3 px in from the left because the notch takes up 3.2 px of this
        // small package.
        DrawPartText(p, QRectF(body.left() + 3, chip.centre.y() - 8.5, body.width() - 4, 10),
                     chip.label, 7.5, ink, true);
        ink.setAlpha(160);
        DrawPartText(p, QRectF(body.left() + 3, chip.centre.y() + 0.5, body.width() - 4, 8),
                     chip.marking, 5.5, ink);
    }
}

// The pads lie four pitches apart. The first is the left one, or the upper one on a vertical part,
// which agrees with the way FaceAlong turns the local axis.
std::array<QPointF, 2> ResistorPads(const Resistor& part) {
    const QPointF half = part.vertical ? QPointF(0, 2 * kPitch) : QPointF(2 * kPitch, 0);
    return {part.centre - half, part.centre + half};
}

void DrawResistorFootprint(QPainter& p, const Resistor& part) {
    const auto pads = ResistorPads(part);
    DrawSquarePad(p, pads[0], 2.7);
    DrawPad(p, pads[1], 2.8);
    p.save();
    FaceAlong(p, part.centre, part.vertical);
    p.setPen(QPen(colour::kSilk, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(-11.5, -4.5, 23, 9));
    p.drawLine(QPointF(-11.5, 0), QPointF(-13.5, 0));
    p.drawLine(QPointF(11.5, 0), QPointF(13.5, 0));
    p.restore();
    // The name is written after the painter has been restored, so it stays horizontal on a
    // vertical part. The box therefore has to swap width and height by hand.
    const QRectF box = part.vertical ? QRectF(part.centre.x() - 5, part.centre.y() - 11, 10, 22)
                                     : QRectF(part.centre.x() - 11, part.centre.y() - 5, 22, 10);
    DrawName(p, part.ref, box, part.vertical ? NameSide::Right : NameSide::Above, 7.0);
}

void DrawResistorBody(QPainter& p, const Resistor& part) {
    const auto pads = ResistorPads(part);
    DrawSolder(p, pads[0], 1.9);
    DrawSolder(p, pads[1], 1.9);
    // Both leads run right to the centre, and the body painted later hides the part that should
    // not show.
    DrawLead(p, pads[0], part.centre, 1.2);
    DrawLead(p, part.centre, pads[1], 1.2);
    const QRectF shadow = part.vertical ? QRectF(part.centre.x() - 4, part.centre.y() - 10, 8, 20)
                                        : QRectF(part.centre.x() - 10, part.centre.y() - 4, 20, 8);
    DrawSoftShadow(p, shadow, 3.5, 2.0);

    p.save();
    FaceAlong(p, part.centre, part.vertical);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(-10.5, -3.9, 6.5, 7.8), 3.0, 3.0);
    shape.addRoundedRect(QRectF(4.0, -3.9, 6.5, 7.8), 3.0, 3.0);
    shape.addRect(QRectF(-6.5, -3.2, 13.0, 6.4));
    // The end caps overlap the middle piece between 4.0 and 6.5 px from the centre. With the
    // default odd-even rule those overlaps would count as holes; the winding rule fills them, and
    // simplified() then merges the three pieces into one outline.
    shape.setFillRule(Qt::WindingFill);
    shape = shape.simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 182, 140));
    p.drawPath(shape);
    // The clip trims the bands and the shading to the body's curved outline, so both can be plain
    // rectangles taller than the body. It lasts until the restore below.
    p.setClipPath(shape);
    // Three bands stand close together and the fourth is set apart, which shows the end to read
    // from. The first is nearest pads[0].
    const std::array<double, 4> bandAt = {-7.0, -3.6, -0.2, 6.2};
    for (size_t i = 0; i < bandAt.size(); ++i) {
        const auto digit = static_cast<size_t>(part.bands[i]);
        // The remainder keeps the index inside the table of eleven colours: 10 is gold, and 11
        // would start again at black. `part.bands` has to hold four entries.
        p.setBrush(kBandColours[digit % kBandColours.size()]);
        p.drawRect(QRectF(bandAt[i] - 0.9, -5, 1.8, 10));
    }
    // Shading comes after the bands so that they appear to curve round the body with it.
    p.setBrush(CylinderShade(3.9));
    p.drawRect(QRectF(-11, -4, 22, 8));
    p.restore();
}

// The pads are two pitches apart, half the span of a resistor, with the left or upper one first.
std::array<QPointF, 2> CeramicPads(const Ceramic& part) {
    const QPointF half = part.vertical ? QPointF(0, kPitch) : QPointF(kPitch, 0);
    return {part.centre - half, part.centre + half};
}

void DrawCeramicFootprint(QPainter& p, const Ceramic& part) {
    const auto pads = CeramicPads(part);
    DrawPad(p, pads[0], 2.5);
    DrawPad(p, pads[1], 2.5);
    p.save();
    FaceAlong(p, part.centre, part.vertical);
    p.setPen(QPen(colour::kSilk, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-9, -4.2, 18, 8.4), 2.5, 2.5);
    p.restore();
    const QRectF box = part.vertical ? QRectF(part.centre.x() - 4, part.centre.y() - 9, 8, 18)
                                     : QRectF(part.centre.x() - 9, part.centre.y() - 4, 18, 8);
    DrawName(p, part.ref, box, part.vertical ? NameSide::Right : NameSide::Above, 7.0);
}

void DrawCeramicBody(QPainter& p, const Ceramic& part) {
    const auto pads = CeramicPads(part);
    DrawSolder(p, pads[0], 1.7);
    DrawSolder(p, pads[1], 1.7);
    const QRectF shadow = part.vertical ? QRectF(part.centre.x() - 3, part.centre.y() - 7, 6, 14)
                                        : QRectF(part.centre.x() - 7, part.centre.y() - 3, 14, 6);
    DrawSoftShadow(p, shadow, 3.0, 2.4);
    p.save();
    FaceAlong(p, part.centre, part.vertical);
    p.setPen(Qt::NoPen);
    const QRectF blob(-6.5, -3.6, 13.0, 7.2);
    p.setBrush(QColor(52, 96, 168));
    p.drawRoundedRect(blob, 3.2, 3.2);
    // The same rounded shape is filled twice, first with the plain colour and then with the
    // translucent shade, so no clip is needed. The 3.6 is half the blob's height of 7.2.
    p.setBrush(CylinderShade(3.6));
    p.drawRoundedRect(blob, 3.2, 3.2);
    p.restore();
}

void DrawElectrolyticFootprint(QPainter& p, const Electrolytic& part) {
    const double r = part.radius;
    p.save();
    p.setPen(QPen(colour::kSilk, 1.0));
    p.setBrush(Qt::NoBrush);
    // Two pixels wider than the can, so the ring remains visible round the body.
    p.drawEllipse(part.centre, r + 2.0, r + 2.0);
    p.restore();
    DrawSilkText(p, part.centre + QPointF(-r - 4, -r + 1), QStringLiteral("+"), 9.0,
                 Qt::AlignCenter, true);
    DrawName(p, part.ref, QRectF(part.centre.x() - r, part.centre.y() - r, 2 * r, 2 * r),
             NameSide::Right, 7.5);
    // An empty value writes nothing. Otherwise it goes 9 px below the centre line, under the name
    // on the same side.
    if (!part.value.isEmpty()) {
        DrawSilkText(p, part.centre + QPointF(r + 3, 9), part.value, 6.0,
                     Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Builds the can from the outside inwards, each disc covering the middle of the one before. Sizes
// follow the radius except for the 1 px rim, so the sleeve and its stripe show only if the radius
// is above 5: at 10 the rim ends at 9 and leaves 1 px of sleeve.
void DrawElectrolyticBody(QPainter& p, const Electrolytic& part) {
    const double r = part.radius;
    const QPointF c = part.centre;
    DrawRoundShadow(p, c, r, r * 0.45);
    p.save();
    p.setPen(Qt::NoPen);
    // The plastic sleeve round the can, with the light stripe marking the minus lead.
    QRadialGradient sleeve(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    sleeve.setColorAt(0.0, QColor(64, 84, 150));
    sleeve.setColorAt(0.8, QColor(28, 42, 98));
    sleeve.setColorAt(1.0, QColor(14, 22, 60));
    p.setBrush(sleeve);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(190, 196, 210));
    // The wedge runs from 200 to 245 degrees, at the lower left, and reaches the centre. The rim
    // and top painted next cover its inner part and leave just a short stripe on the sleeve.
    p.drawPie(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 200 * 16, 45 * 16);
    // The rolled rim and the aluminium top with its scored vent.
    const double top = r * 0.80;
    p.setBrush(QColor(90, 92, 96));
    p.drawEllipse(c, top + 1.0, top + 1.0);
    QRadialGradient metal(c - QPointF(top * 0.4, top * 0.45), top * 1.6);
    metal.setColorAt(0.0, QColor(246, 246, 244));
    metal.setColorAt(0.5, QColor(184, 186, 188));
    metal.setColorAt(1.0, QColor(110, 112, 116));
    p.setBrush(metal);
    p.drawEllipse(c, top, top);
    p.setPen(QPen(QColor(70, 72, 76, 200), 1.0));
    const double arm = top * 0.62;
    p.drawLine(c + QPointF(-arm, 0), c + QPointF(arm, 0));
    p.drawLine(c + QPointF(0, -arm), c + QPointF(0, arm));
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.6));
    p.drawLine(c + QPointF(-arm, -0.8), c + QPointF(arm, -0.8));
    p.drawLine(c + QPointF(-0.8, -arm), c + QPointF(-0.8, arm));
    p.restore();
}

// Crystals have no vertical form: the pads are one pitch to the left and right of the centre.
std::array<QPointF, 2> CrystalPads(const Crystal& part) {
    return {part.centre - QPointF(kPitch, 0), part.centre + QPointF(kPitch, 0)};
}

void DrawCrystalFootprint(QPainter& p, const Crystal& part) {
    const auto pads = CrystalPads(part);
    DrawPad(p, pads[0], 2.6);
    DrawPad(p, pads[1], 2.6);
    const QRectF outline(part.centre.x() - 22, part.centre.y() - 9, 44, 18);
    p.save();
    p.setPen(QPen(colour::kSilk, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outline, 8.5, 8.5);
    p.restore();
    DrawName(p, part.ref, outline, NameSide::Right, 8.0);
}

void DrawCrystalBody(QPainter& p, const Crystal& part) {
    const QRectF flange(part.centre.x() - 20.5, part.centre.y() - 7.5, 41, 15);
    DrawSoftShadow(p, flange, 7.0, 3.0);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 122, 124));
    // The corner radius is half the flange's height of 15, so the ends are full half circles. The
    // can, inset by 1.4 px, is 12.2 px high and needs 6.1 for the same effect.
    p.drawRoundedRect(flange, 7.5, 7.5);
    const QRectF can = flange.adjusted(1.4, 1.4, -1.4, -1.4);
    QLinearGradient metal(can.topLeft(), can.bottomLeft());
    metal.setColorAt(0.0, QColor(250, 250, 248));
    metal.setColorAt(0.35, QColor(206, 208, 210));
    metal.setColorAt(0.7, QColor(168, 170, 174));
    metal.setColorAt(1.0, QColor(132, 134, 138));
    p.setBrush(metal);
    p.drawRoundedRect(can, 6.1, 6.1);
    p.restore();
    DrawPartText(p, can.adjusted(0, 0.5, 0, 0.5), part.text, 7.0, QColor(40, 40, 44, 220), true);
}

// Listed from left to right, closer together than the usual pitch, with the middle one on the
// part's centre.
std::array<QPointF, 3> TransistorPads(const Transistor& part) {
    return {part.centre - QPointF(kPitch * 0.8, 0), part.centre,
            part.centre + QPointF(kPitch * 0.8, 0)};
}

void DrawTransistorFootprint(QPainter& p, const Transistor& part) {
    for (const QPointF& pad : TransistorPads(part))
        DrawPad(p, pad, 2.4);
    p.save();
    p.setPen(QPen(colour::kSilk, 0.9));
    p.setBrush(Qt::NoBrush);
    QPainterPath outline;
    outline.moveTo(part.centre + QPointF(-9, 3));
    // A negative sweep goes clockwise, from 200 degrees at the left over the top to -20 at the
    // right. Both ends lie about 3.1 px below the centre, so closing the path draws the flat side
    // along the bottom.
    outline.arcTo(QRectF(part.centre.x() - 9, part.centre.y() - 9, 18, 18), 200, -220);
    outline.closeSubpath();
    p.drawPath(outline);
    p.restore();
    DrawSilkText(p, part.centre + QPointF(10, -1), part.ref, 6.5, Qt::AlignLeft | Qt::AlignVCenter,
                 true);
}

void DrawTransistorBody(QPainter& p, const Transistor& part) {
    const QPointF c = part.centre;
    DrawRoundShadow(p, c + QPointF(0, 1.5), 6.0, 3.0);
    QPainterPath body;
    body.moveTo(c + QPointF(-7.5, 2.2));
    // The same shape as the footprint with a radius of 7.5 instead of 9, its flat about 2.2 px
    // below the centre, so the silkscreen shows all round.
    body.arcTo(QRectF(c.x() - 7.5, c.y() - 7.5, 15, 15), 197, -214);
    body.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient shine(c - QPointF(2.5, 3.0), 10);
    shine.setColorAt(0.0, QColor(72, 72, 76));
    shine.setColorAt(0.6, QColor(28, 28, 30));
    shine.setColorAt(1.0, QColor(12, 12, 14));
    p.setBrush(shine);
    p.drawPath(body);
    p.restore();
}

// The ring and the pad come first, and the dark disc is painted over the pad to form the hole,
// leaving the metal as a collar round it.
void DrawMountingHole(QPainter& p, QPointF centre) {
    p.save();
    p.setPen(QPen(colour::kSilk, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 13.5, 13.5);
    p.restore();
    DrawPad(p, centre, 10.0, false);
    p.save();
    p.setPen(Qt::NoPen);
    // Looking through the hole at the dark bench below, lit from the top-left.
    QRadialGradient depth(centre + QPointF(1.5, 1.5), 6.5);
    depth.setColorAt(0.0, QColor(22, 24, 22));
    depth.setColorAt(0.8, QColor(34, 36, 32));
    depth.setColorAt(1.0, QColor(92, 80, 52));
    p.setBrush(depth);
    p.drawEllipse(centre, 6.0, 6.0);
    p.restore();
}

// Gives the point where a track can meet a finger. `left` is the centre line of finger 0, not its
// edge. The point lies 2 px inside the finger's lower end at 22, so a track ending there overlaps
// the metal.
QPointF EdgeFingerEnd(double left, int finger) {
    return {left + finger * kPitch, 20.0};
}

void DrawEdgeFingers(QPainter& p, double left, int count) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = EdgeFingerEnd(left, i).x();
        // Starting at -4 puts the rounded upper corners, 2.6 px high, above y = 0, so the finger
        // crosses that line with straight sides.
        const QRectF finger(x - 3.0, -4.0, 6.0, 26.0);
        QLinearGradient gold(finger.topLeft(), finger.topRight());
        gold.setColorAt(0.0, colour::kGoldDark);
        gold.setColorAt(0.35, colour::kGold.lighter(118));
        gold.setColorAt(1.0, colour::kGoldDark);
        p.setBrush(gold);
        p.drawRoundedRect(finger, 2.6, 2.6);
    }
    p.restore();
}

// Each way is 19 px wide with its pad in the middle: three ways give 9.5, 28.5 and 47.5 px from
// the left. The pads are centred 2 px below the 28 px body, so they remain mostly visible in front
// of it.
std::vector<QPointF> TerminalPads(QPointF topLeft, int ways) {
    std::vector<QPointF> pads;
    for (int i = 0; i < ways; ++i)
        pads.emplace_back(topLeft.x() + 9.5 + i * 19.0, topLeft.y() + 30);
    return pads;
}

void DrawTerminalBlock(QPainter& p, QPointF topLeft, int ways) {
    const QRectF body(topLeft.x(), topLeft.y(), ways * 19.0, 28.0);
    for (const QPointF& pad : TerminalPads(topLeft, ways))
        DrawPad(p, pad, 3.4);
    DrawSoftShadow(p, body, 1.5, 4.0);
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient plastic(body.topLeft(), body.bottomLeft());
    plastic.setColorAt(0.0, QColor(86, 136, 214));
    plastic.setColorAt(0.6, QColor(46, 94, 176));
    plastic.setColorAt(1.0, QColor(28, 62, 126));
    p.setBrush(plastic);
    p.drawRoundedRect(body, 1.5, 1.5);
    for (int i = 0; i < ways; ++i) {
        // Uses the same 9.5 and 19 as TerminalPads, so every screw stands directly above its pad;
        // change them together.
        const QPointF screw(body.left() + 9.5 + i * 19.0, body.top() + 11);
        p.setBrush(QColor(18, 34, 70));
        p.drawEllipse(screw, 6.6, 6.6);
        QRadialGradient head(screw - QPointF(1.5, 1.5), 6.5);
        head.setColorAt(0.0, QColor(250, 250, 246));
        head.setColorAt(1.0, QColor(128, 130, 132));
        p.setBrush(head);
        p.drawEllipse(screw, 5.0, 5.0);
        p.setPen(QPen(QColor(60, 60, 64), 1.3));
        p.drawLine(screw + QPointF(-3.4, 2.0), screw + QPointF(3.4, -2.0));
        // The slot needed a pen; without switching it off again the wire entry and the divider
        // would get an outline.
        p.setPen(Qt::NoPen);
        // The wire entry in the front face.
        p.setBrush(QColor(14, 24, 50));
        p.drawRect(QRectF(screw.x() - 5, body.bottom() - 6, 10, 4.5));
        // Dividers belong between ways, so the first one has none and three ways get two.
        if (i > 0) {
            p.setBrush(QColor(24, 50, 110));
            p.drawRect(QRectF(body.left() + i * 19.0 - 0.6, body.top(), 1.2, body.height()));
        }
    }
    p.restore();
}

// Paints from the bench up: heat sink, metal tab, leads, then the plastic body with its lettering.
// `centre` is a reference point near the body, with the sink extending mostly above it and the
// pads 18 px below.
void DrawRegulator(QPainter& p, QPointF centre) {
    // Heat sink with fins running up the board.
    const QRectF sink(centre.x() - 30, centre.y() - 34, 60, 38);
    DrawSoftShadow(p, sink, 1.5, 5.0);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 154, 158));
    p.drawRect(sink);
    for (int fin = 0; fin < 10; ++fin) {
        // Ten fins of 4.5 px with 1.5 px gaps fill the 60 px sink: the last starts at 1.5 + 9 * 6
        // = 55.5 and ends exactly at the right edge.
        const double x = sink.left() + 1.5 + fin * 6.0;
        QLinearGradient light(x, 0, x + 4.5, 0);
        light.setColorAt(0.0, QColor(232, 234, 236));
        light.setColorAt(1.0, QColor(132, 136, 140));
        p.setBrush(light);
        p.drawRect(QRectF(x, sink.top(), 4.5, sink.height()));
    }
    // The regulator's tab and body lying on the heat sink, leads going down.
    const QRectF tab(centre.x() - 11, centre.y() - 26, 22, 16);
    // Overlaps the tab by 1 px and is painted after it, so no seam shows. It also reaches 2 px
    // below the sink, where the leads come out.
    const QRectF body(centre.x() - 11, centre.y() - 11, 22, 17);
    p.setBrush(QColor(196, 198, 200));
    p.drawRect(tab);
    p.setBrush(QColor(60, 62, 66));
    p.drawEllipse(QPointF(centre.x(), centre.y() - 19), 3.8, 3.8);
    p.setBrush(QColor(214, 214, 216));
    p.drawEllipse(QPointF(centre.x(), centre.y() - 19), 2.6, 2.6);
    p.restore();
    for (int lead = -1; lead <= 1; ++lead) {
        const QPointF pad(centre.x() + lead * kPitch, centre.y() + 18);
        DrawPad(p, pad, 2.8);
        DrawSolder(p, pad, 2.0);
        // The lead begins 1 px inside the body, which is painted afterwards and hides that end.
        DrawLead(p, QPointF(pad.x(), body.bottom() - 1), pad, 2.0);
    }
    DrawSoftShadow(p, body, 1.0, 1.5);
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient epoxy(body.topLeft(), body.bottomLeft());
    epoxy.setColorAt(0.0, QColor(60, 60, 64));
    epoxy.setColorAt(1.0, QColor(20, 20, 22));
    p.setBrush(epoxy);
    p.drawRect(body);
    p.restore();
    DrawPartText(p, body, QStringLiteral("142ЕН5"), 5.5, QColor(200, 200, 192, 200));
}

} // namespace art
