#include "lamp_picture.h"

#include <QPainter>
#include <QPen>
#include <QRadialGradient>

namespace art {

namespace {

constexpr int kSide = 30;
const QPointF kCentre(15.5, 15.5); // the middle of pixel (15, 15)
constexpr double kRadius = 11.5;

// A dark lamp: a dull olive body, darker towards its edge, with only a small
// spot of the lamp colour in its middle.
void DrawUnlitBody(QPainter& p) {
    QRadialGradient body(kCentre, kRadius);
    body.setColorAt(0.0, kLampUnlit);
    body.setColorAt(0.14, kLampUnlit);
    body.setColorAt(0.4, QColor(120, 118, 8));
    body.setColorAt(0.85, QColor(74, 72, 6));
    body.setColorAt(1.0, QColor(48, 46, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(kCentre, kRadius, kRadius);
    // A faint reflection of the room light, up and left of the middle.
    p.setBrush(QColor(255, 255, 220, 70));
    p.drawEllipse(QPointF(10.5, 9.5), 2.4, 1.6);
}

// A lit lamp: the same round body, glowing yellow from a bright core to its
// edge, with a thin glow just outside it. The glow stays round and the
// corners stay black, so a lit lamp keeps the shape of an unlit one and
// only its brightness changes.
void DrawLitBody(QPainter& p) {
    const double glowRadius = kRadius + 2.5;
    QRadialGradient glow(kCentre, glowRadius);
    glow.setColorAt(0.0, QColor(255, 220, 40));
    glow.setColorAt(kRadius / glowRadius, QColor(230, 170, 10, 220));
    glow.setColorAt(1.0, QColor(120, 70, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(kCentre, glowRadius, glowRadius);

    QRadialGradient body(kCentre, kRadius);
    body.setColorAt(0.0, kLampLit);
    body.setColorAt(0.3, kLampLit);
    body.setColorAt(0.7, QColor(255, 242, 36));
    body.setColorAt(1.0, QColor(236, 196, 16));
    p.setBrush(body);
    p.drawEllipse(kCentre, kRadius, kRadius);
    p.setBrush(QColor(255, 255, 235, 170));
    p.drawEllipse(QPointF(10.5, 9.5), 2.6, 1.8);
}

} // namespace

QImage RenderLamp(bool lit) {
    QImage image(kSide, kSide, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (lit)
        DrawLitBody(p);
    else
        DrawUnlitBody(p);
    // The lamp holder catching light along its top edge, lit or not.
    p.setPen(QPen(QColor(150, 150, 150), 2.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kCentre.x() - kRadius - 1.2, kCentre.y() - kRadius - 1.2, 2 * (kRadius + 1.2),
                     2 * (kRadius + 1.2)),
              25 * 16, 130 * 16);
    p.end();
    return image;
}

} // namespace art
