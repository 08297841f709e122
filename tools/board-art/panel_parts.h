// The board's front-panel parts: the eight-digit seven-segment display, the
// row of eight LEDs, the hex keypad and the row of toggle switches. Their
// places come from board_layout.h, because the window's controls cover them.
#pragma once

#include <QPainter>

namespace art {

// The display assembly: a dark bezel with two four-digit modules (address and
// data) showing dim, unlit segments, and the captions below it.
void DrawDisplay(QPainter& p);

// The eight LEDs with their pads, outlines and names; `Footprint` paints the
// board, `Bodies` the lamps.
void DrawLedFootprints(QPainter& p);
void DrawLedBodies(QPainter& p);

// The keypad: a frame with four columns of hex keys and a column of wide
// function keys.
void DrawKeypad(QPainter& p);

// The toggle switches below the LEDs, whole above the olive strip along the
// bottom of the window.
void DrawSwitches(QPainter& p);

} // namespace art
