// The parts soldered onto the board, seen from straight above: chips in DIP
// packages, resistors, capacitors, a crystal, transistors, connectors and
// mounting holes.
//
// Each part is drawn in two passes so the picture stacks like a real board:
// `...Footprint` paints what belongs to the board itself (plated pads and the
// white silkscreen outline and name) and `...Body` paints the part on top
// (its shadow, leads and package). The composition draws all traces, then all
// footprints, then all bodies.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QString>
#include <array>
#include <vector>

namespace art {

// Distance between neighbouring pins of a chip, in board pixels.
constexpr double kPitch = 9.0;

// A chip in a dual-in-line package lying with its long side horizontal; the
// notch and pin 1 are at the left (pin 1 bottom-left, counting on along the
// bottom row and back along the top row). Its name is written at its left.
struct Dip {
    QString ref;     // silkscreen name: D1, D2 ...
    QString label;   // big marking on the package
    QString marking; // small second line (a date code)
    QPointF centre;
    int pins;
    bool wide; // 0.6-inch rows (40-, 28- and 24-pin) instead of 0.3-inch
};

QPointF DipPin(const Dip& chip, int pin);
// `count` pins starting at `first` in pin-number order.
std::vector<QPointF> DipPins(const Dip& chip, int first, int count);
void DrawDipFootprint(QPainter& p, const Dip& chip);
void DrawDipBody(QPainter& p, const Dip& chip);

// An axial resistor with four colour bands, lying between two pads.
struct Resistor {
    QString ref;
    QPointF centre;
    bool vertical;
    std::array<int, 4> bands; // colour code digits 0-9; 10 is gold
};
std::array<QPointF, 2> ResistorPads(const Resistor& part);
void DrawResistorFootprint(QPainter& p, const Resistor& part);
void DrawResistorBody(QPainter& p, const Resistor& part);

// A small disc ceramic capacitor standing on edge between two pads.
struct Ceramic {
    QString ref;
    QPointF centre;
    bool vertical;
};
std::array<QPointF, 2> CeramicPads(const Ceramic& part);
void DrawCeramicFootprint(QPainter& p, const Ceramic& part);
void DrawCeramicBody(QPainter& p, const Ceramic& part);

// An electrolytic capacitor standing upright: a can seen from its top.
struct Electrolytic {
    QString ref;
    QPointF centre;
    double radius;
    QString value; // printed on the sleeve side, as a silkscreen note
};
void DrawElectrolyticFootprint(QPainter& p, const Electrolytic& part);
void DrawElectrolyticBody(QPainter& p, const Electrolytic& part);

// A quartz crystal in a low metal can, long side horizontal.
struct Crystal {
    QString ref;
    QPointF centre;
    QString text;
};
std::array<QPointF, 2> CrystalPads(const Crystal& part);
void DrawCrystalFootprint(QPainter& p, const Crystal& part);
void DrawCrystalBody(QPainter& p, const Crystal& part);

// A small transistor in a round-backed plastic case, flat face down.
struct Transistor {
    QString ref;
    QPointF centre;
};
std::array<QPointF, 3> TransistorPads(const Transistor& part);
void DrawTransistorFootprint(QPainter& p, const Transistor& part);
void DrawTransistorBody(QPainter& p, const Transistor& part);

// A mounting hole: a plated ring around a hole through the board.
void DrawMountingHole(QPainter& p, QPointF centre);

// Gold contact fingers along the top edge of the board, `count` of them at
// pin pitch starting at `left`, and the point where finger `finger` meets its trace.
void DrawEdgeFingers(QPainter& p, double left, int count);
QPointF EdgeFingerEnd(double left, int finger);

// A screw terminal block for the supply wires; returns its pad centres.
std::vector<QPointF> TerminalPads(QPointF topLeft, int ways);
void DrawTerminalBlock(QPainter& p, QPointF topLeft, int ways);

// A voltage regulator bolted to a finned heat sink, tab at the top.
void DrawRegulator(QPainter& p, QPointF centre);

} // namespace art
