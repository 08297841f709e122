/*
 * Paints the small repeated features of a circuit board through a QPainter and supplies repeatable
 * random numbers. Highlights sit up and left of each centre and shadows fall down and right, so
 * separately drawn parts agree on one light. The drawing helpers save the painter and restore it
 * before returning, so their pen, brush and font don't reach the caller. Only the generator keeps
 * state between calls, so its call order decides the values.
 */
#include "art_kit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>

namespace art {

double Random::Unit() {
    // A 64-bit mixing step; the top 53 bits become the fraction.
    state_ += 0x9E3779B97F4A7C15ULL;
    // Mix a copy: the state itself must advance by the fixed step alone, wrapping modulo 2^64.
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The divisor is 2^53, and a double holds any 53-bit integer exactly, so the largest result,
    // (2^53 - 1) / 2^53, stays below 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

QFont SilkFont(double size, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSizeF(size * 0.75); // point sizes at 96 dpi: 0.75 pt per pixel
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DrawPad(QPainter& p, QPointF centre, double radius, bool hole) {
    p.save();
    p.setPen(Qt::NoPen);
    // The far rim lies about 1.5 radii from the shifted centre, past the gradient's 1.4, so it
    // takes the full dark colour.
    QRadialGradient shine(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    shine.setColorAt(0.0, colour::kGold.lighter(125));
    shine.setColorAt(0.6, colour::kGold);
    shine.setColorAt(1.0, colour::kGoldDark);
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
    if (hole) {
        p.setBrush(QColor(40, 34, 22));
        p.drawEllipse(centre, radius * 0.42, radius * 0.42);
    }
    p.restore();
}

void DrawSquarePad(QPainter& p, QPointF centre, double half, bool hole) {
    p.save();
    p.setPen(Qt::NoPen);
    const QRectF box(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
    QLinearGradient shine(box.topLeft(), box.bottomRight());
    shine.setColorAt(0.0, colour::kGold.lighter(125));
    shine.setColorAt(0.5, colour::kGold);
    shine.setColorAt(1.0, colour::kGoldDark);
    p.setBrush(shine);
    p.drawRect(box);
    if (hole) {
        p.setBrush(QColor(40, 34, 22));
        p.drawEllipse(centre, half * 0.42, half * 0.42);
    }
    p.restore();
}

void DrawVia(QPainter& p, QPointF centre) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kGoldDark);
    p.drawEllipse(centre, 2.5, 2.5);
    p.setBrush(colour::kGold);
    // The 0.2 shift leaves the dark rim wider at the lower right.
    p.drawEllipse(centre - QPointF(0.2, 0.2), 2.0, 2.0);
    p.setBrush(QColor(28, 30, 22));
    p.drawEllipse(centre, 0.95, 0.95);
    p.restore();
}

void DrawSolder(QPainter& p, QPointF centre, double radius) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient shine(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.5);
    shine.setColorAt(0.0, QColor(250, 250, 246));
    shine.setColorAt(0.35, colour::kSolder);
    shine.setColorAt(1.0, QColor(112, 114, 110));
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void DrawSilkText(QPainter& p, QPointF anchor, const QString& text, double size,
                  Qt::Alignment align, bool bold) {
    p.save();
    p.setFont(SilkFont(size, bold));
    p.setPen(colour::kSilk);
    const double w = 400.0;
    const double h = size * 2.0;
    double left = anchor.x() - w / 2;
    // Place the box so that its aligned edge meets the anchor: right-aligned at x = 146, it spans
    // -254 to 146.
    if (align & Qt::AlignLeft) left = anchor.x();
    if (align & Qt::AlignRight) left = anchor.x() - w;
    double top = anchor.y() - h / 2;
    if (align & Qt::AlignTop) top = anchor.y();
    if (align & Qt::AlignBottom) top = anchor.y() - h;
    p.drawText(QRectF(left, top, w, h), static_cast<int>(align), text);
    p.restore();
}

void DrawPartText(QPainter& p, QRectF box, const QString& text, double size, QColor ink,
                  bool bold) {
    p.save();
    p.setFont(SilkFont(size, bold));
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void DrawSoftShadow(QPainter& p, QRectF body, double radius, double lift) {
    p.save();
    p.setPen(Qt::NoPen);
    const QRectF cast = body.translated(lift * 0.6, lift);
    constexpr int kLayers = 5;
    // Overlapping layers build the fade: the middle gets all five, about 36% dark together, the
    // outermost rim just one, about 9%.
    for (int i = kLayers; i >= 1; --i) {
        const double grow = i * 0.9;
        p.setBrush(QColor(0, 12, 0, 22));
        p.drawRoundedRect(cast.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    p.restore();
}

void DrawRoundShadow(QPainter& p, QPointF centre, double radius, double lift) {
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF cast = centre + QPointF(lift * 0.6, lift);
    QRadialGradient soft(cast, radius + lift + 3);
    soft.setColorAt(0.0, QColor(0, 12, 0, 120));
    // This stop falls at the part's own radius: radius 10 and lift 4 give 10 / 17, and the
    // remaining 7 pixels fade to nothing.
    soft.setColorAt(radius / (radius + lift + 3), QColor(0, 12, 0, 90));
    soft.setColorAt(1.0, QColor(0, 12, 0, 0));
    p.setBrush(soft);
    p.drawEllipse(cast, radius + lift + 3, radius + lift + 3);
    p.restore();
}

} // namespace art
