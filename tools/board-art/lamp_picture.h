// The two LED pictures the window shows over the board's LEDs: a round yellow
// lamp on black with a grey rim along its top, either dark (unlit) or glowing.
#pragma once

#include <QColor>
#include <QImage>

namespace art {

// The lamp colour at the centre of each picture.
inline const QColor kLampUnlit{197, 195, 2};
inline const QColor kLampLit{255, 254, 7};

// A 30 x 30 picture in 24-bit colour.
QImage RenderLamp(bool lit);

} // namespace art
