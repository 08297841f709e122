// The whole board picture: solder-mask background, copper buses, parts,
// front-panel parts and the lighting over everything.
#pragma once

#include <QImage>

namespace art {

// Draws the board at `scale` times the window's 920 x 690 pixels.
QImage RenderBoard(int scale);

} // namespace art
