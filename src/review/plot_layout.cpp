// The plot's geometry, shared by its two renderings.
#include "review/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvo {

double PlotLayout::xOf(double ply) const {
    return left + (right - left) * ply / std::max(1, plies);
}

double PlotLayout::yOf(double discs) const {
    return top + (bottom - top) * (scale - discs) / (2.0 * scale);
}

PlotLayout layOutPlot(const GameReview& review) {
    PlotLayout layout;
    layout.plies = std::max<int>(1, static_cast<int>(review.plies.size()));
    double largest = 0;
    for (const PlyReview& row : review.plies) {
        if (!row.analysed) continue;
        PlotPoint point;
        point.ply = row.ply;
        point.blackDiscs = row.side == BLACK ? row.value : -row.value;
        point.exact = row.exact;
        point.mistake = row.mistake;
        if (row.mistake) {
            char loss[32];
            std::snprintf(loss, sizeof loss, row.exact ? "%.0f" : "%.1f", row.loss);
            point.label = std::to_string(row.ply) + " " + plyText(row.played) + " -" + loss;
        }
        largest = std::max(largest, std::fabs(point.blackDiscs));
        layout.points.push_back(point);
    }
    // Whole multiples of 8 discs, with room above the largest value for a
    // mistake's label, which would otherwise run into the legend.
    layout.scale = std::clamp(static_cast<int>(std::ceil((largest + 4) / 8)) * 8, 16, 64);
    for (PlotPoint& point : layout.points) {
        point.x = layout.xOf(point.ply);
        point.y = layout.yOf(point.blackDiscs);
    }
    return layout;
}

} // namespace kelvo
