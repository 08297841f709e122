// Copper traces: polylines whose corners are cut at 45 degrees, the way board
// routing tools draw them, and bundles of parallel traces (an address or data
// bus) that leave one row of pins, run side by side along a channel and drop
// into another row of pins or a row of vias.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <vector>

namespace art {

using Polyline = std::vector<QPointF>;

// A path through `points` with every corner cut by a 45-degree chamfer of at
// most `chamfer` pixels (less where a segment is too short).
QPainterPath ChamferedPath(const Polyline& points, double chamfer);

// Draws one copper trace under the solder mask.
void DrawTrace(QPainter& p, const QPainterPath& path, double width);
void DrawTrace(QPainter& p, const Polyline& points, double width, double chamfer = 5.0);

// Routes a bundle from a row of start points (all at one height) to a row of
// end points (all at one height). Each trace runs straight out of its start
// point to its own row of the channel, along it, and straight into its end
// point. `channelY` is the channel row nearest the start points; the other rows
// follow `spacing` apart, away from the start points. The pairing of start and
// end points is chosen so that no two traces cross.
std::vector<Polyline> RouteBundle(std::vector<QPointF> starts, std::vector<QPointF> ends,
                                  double channelY, double spacing);

// Draws every trace of a bundle.
void DrawBundle(QPainter& p, const std::vector<Polyline>& traces, double width = 1.7,
                double chamfer = 6.0);

} // namespace art
