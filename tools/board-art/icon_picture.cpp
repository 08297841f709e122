#include "icon_picture.h"

#include <QByteArray>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace art {

namespace {

// Colours of the icon, taken from the board and the window.
const QColor kMaskRim(14, 58, 32);      // the board's edge
const QColor kMaskTop(52, 136, 76);     // solder mask, light falling from above
const QColor kMaskBottom(24, 90, 50);   // solder mask towards the bottom edge
const QColor kCopper(206, 168, 80);     // a trace and its pads
const QColor kBezel(20, 20, 22);        // the display's black frame
const QColor kFaceTop(54, 18, 20);      // the red filter over each digit
const QColor kFaceBottom(36, 10, 12);   //
const QColor kSegmentLit(255, 62, 40);  // a lit segment
const QColor kSegmentOff(92, 26, 24);   // an unlit segment behind the filter
const QColor kOliveTop(140, 140, 10);   // the keypad panel: the window's olive,
const QColor kOliveBottom(112, 112, 0); // a little lighter at its top
const QColor kKeyShadow(64, 64, 0);     // the key's side, seen below its face
const QColor kKeyTop(220, 216, 208);    // key face: the window's key colour
const QColor kKeyBottom(194, 190, 182);

// Segments a..g of each hexadecimal digit shown, as bits 0..6.
//
//    aaa
//   f   b
//    ggg
//   e   c
//    ddd
// clang-format off
constexpr std::array<uint8_t, 10> kDigitSegments = {
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, // 0 .. 9
};
// clang-format on

// Where everything goes at one size, in pixels.
struct Plan {
    bool detailed; // shading, slanted digits on their red filters
    bool unlit;    // the unlit segments show faintly
    double lean;   // how far the digits lean right, per unit of height
    bool trace;    // a copper trace across the board
    QRectF board;
    double boardRadius;
    double rim; // width of the darker edge; 0 for none
    QRectF bezel;
    double bezelRadius;
    const char* digits;
    std::vector<QRectF> digitBoxes;
    double stroke; // segment thickness
    QRectF panel;
    double panelRadius;
    std::vector<QRectF> keys;
    double keyRadius;
    double keyLift; // how far the key's shadow shows below it; 0 for none
};

// Keys in rows: one wide function key, then the narrow digit keys.
std::vector<QRectF> KeyGrid(const std::vector<double>& lefts, const std::vector<double>& widths,
                            const std::vector<double>& tops, double height) {
    std::vector<QRectF> keys;
    for (double top : tops)
        for (size_t column = 0; column < lefts.size(); ++column)
            keys.emplace_back(lefts[column], top, widths[column], height);
    return keys;
}

// 16 pixels: the three digits "580" of the display in red on black, each
// three pixels wide and five high like a pixel font, over two rows of keys:
// one wide function key and three digit keys in each row.
//
//   row  0      board edge
//   rows 1-7    display: margin, five rows of digits, margin
//   rows 8-14   keypad: margin, keys, gap, keys, margin
//   row  15     board edge
//   columns     display 1-14: margin, digit, gap, digit, gap, digit, margin 13-14
Plan Plan16() {
    Plan plan{};
    plan.board = QRectF(0, 0, 16, 16);
    plan.boardRadius = 2;
    plan.bezel = QRectF(1, 1, 14, 7);
    plan.digits = "580";
    plan.digitBoxes = {QRectF(2, 2, 3, 5), QRectF(6, 2, 3, 5), QRectF(10, 2, 3, 5)};
    plan.stroke = 1;
    plan.panel = QRectF(1, 8, 14, 7);
    plan.keys = KeyGrid({2, 6, 9, 12}, {3, 2, 2, 2}, {9, 12}, 2);
    return plan;
}

// 32 pixels: three block digits "580", two rows of keys.
Plan Plan32() {
    Plan plan{};
    plan.board = QRectF(1, 1, 30, 30);
    plan.boardRadius = 4;
    plan.bezel = QRectF(2, 2, 28, 14);
    plan.bezelRadius = 1;
    plan.digits = "580";
    plan.digitBoxes = {QRectF(4, 4, 6, 10), QRectF(13, 4, 6, 10), QRectF(22, 4, 6, 10)};
    plan.stroke = 2;
    plan.panel = QRectF(2, 18, 28, 11);
    plan.panelRadius = 1;
    plan.keys = KeyGrid({3, 12, 18, 24}, {8, 5, 5, 5}, {19, 24}, 4);
    return plan;
}

// 48 pixels and up: the full drawing, laid out on a 256-unit square and
// scaled with every edge rounded to a whole pixel. At 48 pixels the keypad has
// two rows of larger keys, and upright digits without their unlit segments.
Plan PlanLarge(int size) {
    const double scale = size / 256.0;
    const auto edge = [scale](double units) { return std::round(units * scale); };
    const auto rect = [&edge](double left, double top, double width, double height) {
        return QRectF(QPointF(edge(left), edge(top)),
                      QPointF(edge(left + width), edge(top + height)));
    };
    const auto length = [scale](double units, double least) {
        return std::max(least, std::round(units * scale * 2) / 2);
    };
    Plan plan{};
    plan.detailed = true;
    plan.unlit = size >= 64;
    plan.lean = size >= 64 ? 0.08 : 0.0;
    plan.trace = size >= 64;
    plan.board = rect(8, 8, 240, 240);
    plan.boardRadius = length(24, 2);
    plan.rim = length(4, 1);
    plan.bezel = rect(24, 28, 208, 88);
    plan.bezelRadius = length(10, 1);
    plan.digits = "580";
    for (double left : {36.0, 100.0, 164.0})
        plan.digitBoxes.push_back(rect(left, 38, 56, 68));
    plan.stroke = length(9, 2);
    plan.panel = rect(24, 136, 208, 96);
    plan.panelRadius = length(10, 1);
    const bool threeRows = size >= 64;
    const std::vector<double> tops =
        threeRows ? std::vector<double>{143, 173, 203} : std::vector<double>{147, 191};
    const double height = threeRows ? 22 : 30;
    for (double top : tops) {
        plan.keys.push_back(rect(36, top, 52, height));
        for (double left : {98.0, 142.0, 186.0})
            plan.keys.push_back(rect(left, top, 34, height));
    }
    plan.keyRadius = length(4, 0.5);
    plan.keyLift = length(3, 1);
    return plan;
}

Plan PlanFor(int size) {
    if (size < 24) return Plan16();
    if (size < 48) return Plan32();
    return PlanLarge(size);
}

IconShape Box(QRectF rect, double radius, QColor fill, QColor fillBottom = QColor()) {
    IconShape shape;
    shape.rect = rect;
    shape.radius = radius;
    shape.fill = fill;
    shape.fillBottom = fillBottom;
    return shape;
}

IconShape Polygon(const QPolygonF& polygon, QColor fill) {
    IconShape shape;
    shape.polygon = polygon;
    shape.fill = fill;
    return shape;
}

// The seven segments of a block digit, as rectangles that overlap at the
// corners: at 16 and 32 pixels a digit is drawn like a pixel font.
std::array<QRectF, 7> BlockSegments(QRectF box, double t) {
    const double x = box.left();
    const double y = box.top();
    const double w = box.width();
    const double h = box.height();
    const double half = (h + t) / 2; // a side segment reaches the middle bar
    const double middle = y + (h - t) / 2;
    return {{
        {x, y, w, t},                 // a
        {x + w - t, y, t, half},      // b
        {x + w - t, middle, t, half}, // c
        {x, y + h - t, w, t},         // d
        {x, middle, t, half},         // e
        {x, y, t, half},              // f
        {x, middle, w, t},            // g
    }};
}

// The seven segments of a large digit: long hexagons with a small gap at
// each corner, leaning to the right like the board's display.
std::array<QPolygonF, 7> SlantedSegments(QRectF face, double t, double slant) {
    const double left = face.left() + face.width() * 0.24;
    const double right = face.right() - face.width() * 0.20;
    const double top = face.top() + face.height() * 0.14;
    const double bottom = face.bottom() - face.height() * 0.14;
    const double middle = (top + bottom) / 2;
    const double gap = t * 0.18;
    const double h = t / 2;
    const auto lean = [middle, slant, &face](QPointF point) {
        return QPointF(point.x() + (middle - point.y()) * slant * face.width() / face.height(),
                       point.y());
    };
    const auto across = [&](double y) {
        return QPolygonF({lean({left + gap, y}), lean({left + gap + h, y - h}),
                          lean({right - gap - h, y - h}), lean({right - gap, y}),
                          lean({right - gap - h, y + h}), lean({left + gap + h, y + h})});
    };
    const auto down = [&](double x, double from, double to) {
        return QPolygonF({lean({x, from + gap}), lean({x + h, from + gap + h}),
                          lean({x + h, to - gap - h}), lean({x, to - gap}),
                          lean({x - h, to - gap - h}), lean({x - h, from + gap + h})});
    };
    return {{across(top), down(right, top, middle), down(right, middle, bottom), across(bottom),
             down(left, middle, bottom), down(left, top, middle), across(middle)}};
}

void AddDigit(std::vector<IconShape>& shapes, const Plan& plan, QRectF box, char digit) {
    const uint8_t lit = kDigitSegments.at(static_cast<size_t>(digit - '0'));
    if (!plan.detailed) {
        const auto segments = BlockSegments(box, plan.stroke);
        for (size_t s = 0; s < segments.size(); ++s)
            if (lit & (1U << s)) shapes.push_back(Box(segments[s], 0, kSegmentLit));
        return;
    }
    shapes.push_back(Box(box, 0, kFaceTop, kFaceBottom));
    const auto segments = SlantedSegments(box, plan.stroke, plan.lean);
    for (size_t s = 0; s < segments.size(); ++s) {
        if (lit & (1U << s))
            shapes.push_back(Polygon(segments[s], kSegmentLit));
        else if (plan.unlit)
            shapes.push_back(Polygon(segments[s], kSegmentOff));
    }
}

// A copper trace across the board between the display and the keypad, ending
// in a round pad at each side.
void AddTrace(std::vector<IconShape>& shapes, const Plan& plan) {
    const double y = std::round((plan.bezel.bottom() + plan.panel.top()) / 2);
    const double t = std::max(1.0, std::round(plan.stroke * 0.45));
    const double pad = std::max(2.0, std::round(plan.stroke * 0.7));
    const double from = plan.board.left() + plan.rim + pad + 1;
    const double to = plan.board.right() - plan.rim - pad - 1;
    shapes.push_back(Box(QRectF(from, y - t / 2, to - from, t), 0, kCopper));
    for (double x : {from, to})
        shapes.push_back(Box(QRectF(x - pad, y - pad, 2 * pad, 2 * pad), pad, kCopper));
}

QString Number(double value) {
    return QString::number(value, 'g', 6);
}

QString Colour(QColor colour) {
    return colour.name(QColor::HexRgb);
}

} // namespace

std::vector<IconShape> IconShapes(int size) {
    const Plan plan = PlanFor(size);
    std::vector<IconShape> shapes;
    if (plan.rim > 0) {
        shapes.push_back(Box(plan.board, plan.boardRadius, kMaskRim));
        shapes.push_back(Box(plan.board.adjusted(plan.rim, plan.rim, -plan.rim, -plan.rim),
                             std::max(0.0, plan.boardRadius - plan.rim), kMaskTop, kMaskBottom));
    } else {
        shapes.push_back(
            Box(plan.board, plan.boardRadius, kMaskTop, plan.detailed ? kMaskBottom : QColor()));
    }
    if (plan.trace) AddTrace(shapes, plan);

    shapes.push_back(Box(plan.bezel, plan.bezelRadius, kBezel));
    for (size_t i = 0; i < plan.digitBoxes.size(); ++i)
        AddDigit(shapes, plan, plan.digitBoxes[i], plan.digits[i]);

    shapes.push_back(Box(plan.panel, plan.panelRadius,
                         plan.detailed ? kOliveTop : QColor(128, 128, 0),
                         plan.detailed ? kOliveBottom : QColor()));
    for (const QRectF& key : plan.keys) {
        if (plan.keyLift > 0)
            shapes.push_back(Box(key.translated(0, plan.keyLift), plan.keyRadius, kKeyShadow));
        shapes.push_back(Box(key, plan.keyRadius, kKeyTop, plan.detailed ? kKeyBottom : QColor()));
    }
    return shapes;
}

QImage RenderIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const IconShape& shape : IconShapes(size)) {
        if (shape.fillBottom.isValid()) {
            QLinearGradient gradient(0, 0, 0, 1);
            gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
            gradient.setColorAt(0, shape.fill);
            gradient.setColorAt(1, shape.fillBottom);
            p.setBrush(gradient);
        } else {
            p.setBrush(shape.fill);
        }
        if (!shape.polygon.isEmpty()) {
            p.drawPolygon(shape.polygon);
        } else if (shape.radius > 0) {
            p.drawRoundedRect(shape.rect, shape.radius, shape.radius);
        } else {
            p.drawRect(shape.rect);
        }
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray IconSvg() {
    constexpr int kSize = 256;
    const std::vector<IconShape> shapes = IconShapes(kSize);
    // One top-to-bottom gradient per pair of colours, over each shape's own
    // bounding box, as the painter draws it.
    std::vector<std::pair<QColor, QColor>> gradients;
    const auto gradientOf = [&gradients](const IconShape& shape) {
        const std::pair colours{shape.fill, shape.fillBottom};
        auto found = std::find(gradients.begin(), gradients.end(), colours);
        if (found == gradients.end()) found = gradients.insert(found, colours);
        return QStringLiteral("fill%1").arg(found - gradients.begin());
    };
    for (const IconShape& shape : shapes)
        if (shape.fillBottom.isValid()) gradientOf(shape);

    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(kSize));
    xml.writeAttribute(QStringLiteral("height"), QString::number(kSize));
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %1").arg(kSize));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Прамитон-580"));

    xml.writeStartElement(QStringLiteral("defs"));
    for (size_t i = 0; i < gradients.size(); ++i) {
        xml.writeStartElement(QStringLiteral("linearGradient"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("fill%1").arg(i));
        xml.writeAttribute(QStringLiteral("x1"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("y1"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("x2"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("y2"), QStringLiteral("1"));
        for (const auto& [offset, colour] :
             {std::pair{0, gradients[i].first}, std::pair{1, gradients[i].second}}) {
            xml.writeEmptyElement(QStringLiteral("stop"));
            xml.writeAttribute(QStringLiteral("offset"), QString::number(offset));
            xml.writeAttribute(QStringLiteral("stop-color"), Colour(colour));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    for (const IconShape& shape : shapes) {
        if (!shape.polygon.isEmpty()) {
            QStringList points;
            for (const QPointF& point : shape.polygon)
                points << Number(point.x()) + u',' + Number(point.y());
            xml.writeEmptyElement(QStringLiteral("polygon"));
            xml.writeAttribute(QStringLiteral("points"), points.join(u' '));
        } else {
            xml.writeEmptyElement(QStringLiteral("rect"));
            xml.writeAttribute(QStringLiteral("x"), Number(shape.rect.x()));
            xml.writeAttribute(QStringLiteral("y"), Number(shape.rect.y()));
            xml.writeAttribute(QStringLiteral("width"), Number(shape.rect.width()));
            xml.writeAttribute(QStringLiteral("height"), Number(shape.rect.height()));
            if (shape.radius > 0) xml.writeAttribute(QStringLiteral("rx"), Number(shape.radius));
        }
        xml.writeAttribute(QStringLiteral("fill"),
                           shape.fillBottom.isValid()
                               ? QStringLiteral("url(#%1)").arg(gradientOf(shape))
                               : Colour(shape.fill));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

} // namespace art
