// The drawing kit every board part is made from: the board's colours, a small
// repeatable random generator, and helpers for the things that appear all over
// a printed-circuit board (plated pads, vias, solder fillets, silkscreen text,
// soft shadows under raised parts).
//
// Every helper draws in board pixels (the 920 x 690 picture); the caller's
// painter may be scaled to make a sharper, larger copy.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace art {

// Board colours, named by what they are on the board.
namespace colour {
inline const QColor kMaskLight{44, 124, 68}; // solder mask where the light falls
inline const QColor kMaskDark{18, 78, 42};   // solder mask in the far corner
inline const QColor kTrace{190, 160, 72};    // copper seen through the mask
inline const QColor kTraceEdge{22, 70, 36};  // the mask's shadow beside a trace
inline const QColor kGold{226, 184, 92};     // plated pads, vias and fingers
inline const QColor kGoldDark{150, 112, 44}; // the rim of a plated pad
inline const QColor kSolder{206, 206, 200};  // tin on a soldered lead
inline const QColor kSilk{236, 238, 228};    // white silkscreen paint
inline const QColor kChip{24, 24, 27};       // black epoxy of a chip
inline const QColor kChipInk{196, 196, 188}; // marking printed on a chip
} // namespace colour

// Repeatable random numbers: the same start value always gives the same board.
class Random {
public:
    explicit Random(uint64_t start) : state_(start) {}
    // A value in [0, 1).
    double Unit();
    // A value in [low, high).
    double Between(double low, double high) { return low + (high - low) * Unit(); }

private:
    uint64_t state_;
};

// A plated round pad with a gold rim; `hole` draws the drilled hole.
void DrawPad(QPainter& p, QPointF centre, double radius, bool hole = true);
// A plated square pad, used for pin 1 and for the first terminal of a part.
void DrawSquarePad(QPainter& p, QPointF centre, double half, bool hole = true);
// A small plated hole that takes a trace to the other side of the board.
void DrawVia(QPainter& p, QPointF centre);
// A shiny tin blob where a lead is soldered into its pad.
void DrawSolder(QPainter& p, QPointF centre, double radius);
// Silkscreen text; `anchor` is the point the alignment refers to.
void DrawSilkText(QPainter& p, QPointF anchor, const QString& text, double size,
                  Qt::Alignment align = Qt::AlignCenter, bool bold = false);
// Text printed on a part (chip marking, crystal can), in the given colour.
void DrawPartText(QPainter& p, QRectF box, const QString& text, double size, QColor ink,
                  bool bold = false);
// A soft shadow under a raised part whose outline is `body`, cast down-right.
void DrawSoftShadow(QPainter& p, QRectF body, double radius, double lift);
// A soft round shadow under a cylinder or a lamp.
void DrawRoundShadow(QPainter& p, QPointF centre, double radius, double lift);

// The board's silkscreen font at a given pixel size.
QFont SilkFont(double size, bool bold);

} // namespace art
