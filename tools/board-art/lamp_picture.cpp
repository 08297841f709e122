#include "lamp_picture.h"

#include <QPainter>
#include <QPen>
#include <QRadialGradient>

namespace art {

namespace {

constexpr int kSide = 30;
const QPointF kCentre(15.5, 15.5); // the middle of pixel (15, 15)
constexpr double kRadius = 11.5;

} // namespace

QImage RenderLamp(bool lit) {
    const QColor centre = lit ? kLampLit : kLampUnlit;
    QImage image(kSide, kSide, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The grey rim: the lamp holder catching light along its top edge.
    p.setPen(QPen(QColor(150, 150, 150), 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(kCentre.x() - kRadius - 1.2, kCentre.y() - kRadius - 1.2, 2 * (kRadius + 1.2),
                     2 * (kRadius + 1.2)),
              25 * 16, 130 * 16);
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    p.drawEllipse(kCentre, kRadius + 0.8, kRadius + 0.8);

    // The lamp: flat colour in the middle, darker towards its edge; a lit lamp
    // glows warmer towards the edge instead.
    QRadialGradient glass(kCentre, kRadius);
    glass.setColorAt(0.0, centre);
    glass.setColorAt(0.35, centre);
    if (lit) {
        glass.setColorAt(0.75, QColor(250, 230, 6));
        glass.setColorAt(1.0, QColor(214, 170, 4));
    } else {
        glass.setColorAt(0.8, centre.darker(125));
        glass.setColorAt(1.0, centre.darker(175));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(kCentre, kRadius, kRadius);
    // A small reflection of the room light, up and left of the middle.
    p.setBrush(lit ? QColor(255, 255, 200, 150) : QColor(255, 255, 220, 90));
    p.drawEllipse(QPointF(10.5, 9.5), 2.6, 1.8);
    p.end();
    return image;
}

} // namespace art
