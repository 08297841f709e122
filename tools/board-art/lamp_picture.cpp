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
// spot of the lamp colour in its middle. Nothing around it shines.
void DrawUnlit(QPainter& p) {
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

// A lit lamp: a bright core, the body glowing yellow to its edge, and a halo
// that lights the black around it, so that lit reads as lit from the back
// of a classroom.
void DrawLit(QPainter& p) {
    QRadialGradient halo(kCentre, kSide * 0.72);
    halo.setColorAt(0.0, QColor(255, 236, 60));
    halo.setColorAt(0.55, QColor(235, 185, 20));
    halo.setColorAt(0.75, QColor(140, 92, 6));
    halo.setColorAt(1.0, QColor(24, 14, 0));
    p.fillRect(QRectF(0, 0, kSide, kSide), halo);

    QRadialGradient body(kCentre, kRadius);
    body.setColorAt(0.0, kLampLit);
    body.setColorAt(0.3, kLampLit);
    body.setColorAt(0.7, QColor(255, 246, 40));
    body.setColorAt(1.0, QColor(250, 222, 24));
    p.setPen(Qt::NoPen);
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
    if (lit) {
        DrawLit(p);
    } else {
        DrawUnlit(p);
        // The lamp holder catching light along its top edge.
        p.setPen(QPen(QColor(150, 150, 150), 2.0, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(kCentre.x() - kRadius - 1.2, kCentre.y() - kRadius - 1.2,
                         2 * (kRadius + 1.2), 2 * (kRadius + 1.2)),
                  25 * 16, 130 * 16);
    }
    p.end();
    return image;
}

} // namespace art
