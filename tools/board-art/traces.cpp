/*
 * Works out the corner points for bundles of traces and strokes polylines as copper lines. Routing
 * only computes points; drawing drops repeated points, cuts the corners into a path and strokes
 * that path in layers. Nothing is kept between calls, and the painter's state is restored after
 * each trace.
 */
#include "traces.h"

#include "art_kit.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace art {

namespace {

double Distance(QPointF a, QPointF b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Drops points that repeat their predecessor, so no segment has zero length.
Polyline WithoutRepeats(const Polyline& points) {
    Polyline kept;
    for (const QPointF& point : points) {
        // Measured from the last kept point, so a run of tiny steps cannot slip through.
        // RouteBundle yields a repeat when a start and its end share an x.
        if (kept.empty() || Distance(kept.back(), point) > 0.01) kept.push_back(point);
    }
    return kept;
}

bool ByX(QPointF a, QPointF b) {
    return a.x() < b.x();
}

} // namespace

QPainterPath ChamferedPath(const Polyline& points, double chamfer) {
    const Polyline kept = WithoutRepeats(points);
    QPainterPath path;
    if (kept.empty()) return path;
    path.moveTo(kept.front());
    for (size_t i = 1; i + 1 < kept.size(); ++i) {
        const QPointF before = kept[i - 1];
        const QPointF corner = kept[i];
        const QPointF after = kept[i + 1];
        const double in = Distance(before, corner);
        const double out = Distance(corner, after);
        // Stopping at half of each segment keeps the cuts at its two ends from overlapping:
        // chamfer 6 between segments of 8 and 20 gives 4.
        const double cut = std::min({chamfer, in * 0.5, out * 0.5});
        path.lineTo(corner + (before - corner) * (cut / in));
        path.lineTo(corner + (after - corner) * (cut / out));
    }
    path.lineTo(kept.back());
    return path;
}

void DrawTrace(QPainter& p, const QPainterPath& path, double width) {
    p.save();
    // An inherited brush would fill the path.
    p.setBrush(Qt::NoBrush);
    QColor edge = colour::kTraceEdge;
    edge.setAlpha(110);
    // The widest stroke goes first because later ones paint over it: at width 1.7 it is 3.0 wide.
    p.setPen(QPen(edge, width + 1.3, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPath(path.translated(0.35, 0.45));
    p.setPen(QPen(colour::kTrace, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPath(path);
    QColor shine = colour::kTrace.lighter(130);
    shine.setAlpha(120);
    p.setPen(QPen(shine, width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPath(path.translated(-width * 0.18, -width * 0.18));
    p.restore();
}

void DrawTrace(QPainter& p, const Polyline& points, double width, double chamfer) {
    DrawTrace(p, ChamferedPath(points, chamfer), width);
}

std::vector<Polyline> RouteBundle(std::vector<QPointF> starts, std::vector<QPointF> ends,
                                  double channelY, double spacing) {
    // Sorting discards the caller's order, so starts[k] may not lead to ends[k]; with unequal
    // counts the rightmost extras are dropped.
    std::sort(starts.begin(), starts.end(), ByX);
    std::sort(ends.begin(), ends.end(), ByX);
    const size_t count = std::min(starts.size(), ends.size());
    std::vector<Polyline> traces;
    if (count == 0) return traces;

    const double startY = starts.front().y();
    const double endY = ends.front().y();
    const double away = channelY >= startY ? 1.0 : -1.0; // from the start row into the channel
    // A Z bundle crosses the channel; a U bundle comes back to the same side.
    const bool crosses = (endY - channelY) * away > 0;
    double shift = 0;
    for (size_t i = 0; i < count; ++i)
        shift += ends[i].x() - starts[i].x();
    const bool rightwards = shift >= 0;

    for (size_t i = 0; i < count; ++i) {
        const QPointF from = starts[i];
        const QPointF to = crosses ? ends[i] : ends[count - 1 - i];
        // The trace on the leading side of the turn takes the row nearest the start.
        const size_t rank = rightwards ? count - 1 - i : i;
        // Starts at x 0 and 10, ends at 100 and 110, rows 50 and 53 below the starts: the left
        // trace takes 53, since on 50 it would cut the right one's drop at x 10.
        const double rowY = channelY + away * spacing * static_cast<double>(rank);
        traces.push_back({from, QPointF(from.x(), rowY), QPointF(to.x(), rowY), to});
    }
    return traces;
}

void DrawBundle(QPainter& p, const std::vector<Polyline>& traces, double width, double chamfer) {
    for (const Polyline& trace : traces)
        DrawTrace(p, trace, width, chamfer);
}

} // namespace art
