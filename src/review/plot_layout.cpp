// The plot's geometry: the frame and its axes, the curve's points, and a
// place for every mistake's label. Labels are placed one at a time, the
// largest loss first, at the nearest spot around their point that stays
// inside the frame and clear of every point, the notes and the labels
// placed before; among the spots equally near, the one that crosses the
// curve least.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "review/plot.h"

namespace kelvo {

namespace {

// The frame inside the picture: room for the title and legend above, the
// ticks and the axes' names around.
constexpr double FRAME_LEFT = 70, FRAME_RIGHT = PLOT_WIDTH - 24;
constexpr double FRAME_TOP = 64, FRAME_BOTTOM = PLOT_HEIGHT - 56;
constexpr double POINT_RADIUS = 2.5, MISTAKE_RADIUS = 5.5;
// Text inside a label's box, and the clear space kept around each box.
constexpr double PADDING_X = 3, PADDING_Y = 2, GAP = 2;
// The round steps of the vertical axis, and the most ticks on either side.
constexpr double STEPS[] = {1, 2, 5, 10, 20};
constexpr int MOST_TICKS = 5;
// A little room above the largest value, so that its point is not on the
// frame's edge.
constexpr double HEADROOM = 1.04;

// How far from its point a label may go (the first: touching it), and the
// directions tried, in degrees counter-clockwise from the right, for a
// point in the upper half (a lower one tries them mirrored).
constexpr double DISTANCES[] = {2, 10, 20, 32, 48, 68, 92, 120, 155, 195, 240, 300};
constexpr double DIRECTIONS[] = {90,  45,  135, 60,  120, 0,   180, 30,
                                 150, 270, 315, 225, 300, 240, 330, 210};

Box inflated(const Box& box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// Whether the segment from (x1, y1) to (x2, y2) passes through the box.
bool crosses(const Box& box, double x1, double y1, double x2, double y2) {
    // Clipped to the box's slab in x, then in y (Liang and Barsky).
    double from = 0, to = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        if (from > to) return false;
    }
    return true;
}

// The vertical axis: the smallest round step that shows the largest value
// with at most MOST_TICKS ticks on either side; the scale is that many
// steps, or 64 discs where those would go beyond them (no value does: an
// estimate beyond 64 is drawn at 64).
void fitAxis(double largest, PlotLayout& layout) {
    const double room = std::max(largest, 1.0) * HEADROOM;
    for (const double step : STEPS) {
        const double ticks = std::ceil(room / step);
        layout.step = step;
        layout.scale = std::min(64.0, ticks * step);
        if (ticks <= MOST_TICKS) break;
    }
}

std::string labelText(const PlyReview& row) {
    char loss[32];
    std::snprintf(loss, sizeof loss, row.exact ? "%.0f" : "%.1f", row.loss);
    // A true minus sign: the text is drawn, not typed.
    return std::to_string(row.ply) + " " + plyText(row.played) + " \u2212" + loss;
}

// A place for one label around its point: the nearest ring of spots that
// has a clear one, and there the spot that crosses the curve least; when
// the frame holds no clear spot at all, the one that overlaps least.
void placeLabel(PlotLabel& label, const PlotLayout& layout, const std::vector<Box>& taken,
                double width, double height) {
    const PlotPoint& point = layout.points[label.point];
    const bool upper = point.blackDiscs >= 0;
    struct Spot {
        Box box;
        int ring = 0;
        int crossings = 0;
        int overlaps = 0;
    };
    std::optional<Spot> clear, leastBad;
    for (int ring = 0; ring < static_cast<int>(std::size(DISTANCES)) && !clear; ++ring) {
        for (const double degrees : DIRECTIONS) {
            const double angle = (upper ? degrees : -degrees) * M_PI / 180;
            const double reach = point.radius + DISTANCES[ring];
            const double cx = point.x + std::cos(angle) * (reach + width / 2);
            const double cy = point.y - std::sin(angle) * (reach + height / 2);
            Spot spot;
            spot.box = {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
            spot.ring = ring;
            const Box room = inflated(spot.box, GAP);
            if (!layout.frame.contains(room)) continue;
            for (const Box& box : taken) spot.overlaps += room.overlaps(box);
            for (size_t i = 1; i < layout.points.size(); ++i) {
                const PlotPoint& a = layout.points[i - 1];
                const PlotPoint& b = layout.points[i];
                spot.crossings += crosses(spot.box, a.x, a.y, b.x, b.y);
            }
            if (spot.overlaps == 0) {
                if (!clear || spot.crossings < clear->crossings) clear = spot;
            } else if (!leastBad || spot.overlaps < leastBad->overlaps ||
                       (spot.overlaps == leastBad->overlaps &&
                        spot.crossings < leastBad->crossings)) {
                leastBad = spot;
            }
        }
    }
    Spot chosen;
    if (clear) {
        chosen = *clear;
    } else if (leastBad) {
        chosen = *leastBad;
    } else {
        // A frame too small for the label: above its point, as it comes.
        chosen.box = {point.x - width / 2, point.y - point.radius - height, point.x + width / 2,
                      point.y - point.radius};
    }
    label.box = chosen.box;
    label.leader = chosen.ring > 0;
}

} // namespace

bool Box::overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

bool Box::contains(const Box& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
}

Box PlotPoint::box() const {
    return {x - radius, y - radius, x + radius, y + radius};
}

double PlotLayout::xOf(double ply) const {
    return frame.left + (frame.right - frame.left) * ply / std::max(1, plies);
}

double PlotLayout::yOf(double discs) const {
    return frame.top + (frame.bottom - frame.top) * (scale - discs) / (2.0 * scale);
}

PlotLayout layOutPlot(const GameReview& review, const TextMeasure& measure) {
    PlotLayout layout;
    layout.frame = {FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM};
    layout.plies = std::max<int>(1, static_cast<int>(review.plies.size()));
    layout.plyStep = layout.plies > 30 ? 10 : layout.plies > 10 ? 5 : 1;

    // Step 1. The points from Black's side, and the axis that holds them.
    double largest = 0;
    std::vector<const PlyReview*> mistakes;
    for (const PlyReview& row : review.plies) {
        if (!row.analysed) continue;
        PlotPoint point;
        point.ply = row.ply;
        point.blackDiscs = std::clamp(row.side == BLACK ? row.value : -row.value, -64.0, 64.0);
        point.exact = row.exact;
        point.mistake = row.mistake;
        point.side = row.side;
        point.radius = row.mistake ? MISTAKE_RADIUS : POINT_RADIUS;
        largest = std::max(largest, std::fabs(point.blackDiscs));
        if (row.mistake) mistakes.push_back(&row);
        layout.points.push_back(point);
    }
    fitAxis(largest, layout);
    for (PlotPoint& point : layout.points) {
        point.x = layout.xOf(point.ply);
        point.y = layout.yOf(point.blackDiscs);
    }

    // Step 2. The notes in the frame's left corners.
    const auto note = [&](const char* text, bool top) {
        const TextSize size = measure(text, NOTE_SIZE);
        const double x = layout.frame.left + 6;
        const double baseline = top ? layout.frame.top + 6 + size.ascent : layout.frame.bottom - 6;
        return Box{x, baseline - size.ascent, x + size.width, baseline + size.descent};
    };
    layout.upNote = note("Black ahead", true);
    layout.downNote = note("White ahead", false);

    // Step 3. The labels, the largest loss first.
    std::stable_sort(mistakes.begin(), mistakes.end(),
                     [](const PlyReview* a, const PlyReview* b) { return a->loss > b->loss; });
    std::vector<Box> taken{inflated(layout.upNote, GAP), inflated(layout.downNote, GAP)};
    for (const PlotPoint& point : layout.points) taken.push_back(inflated(point.box(), 1));
    for (const PlyReview* row : mistakes) {
        PlotLabel label;
        for (size_t i = 0; i < layout.points.size(); ++i) {
            if (layout.points[i].ply == row->ply) label.point = i;
        }
        label.text = labelText(*row);
        const TextSize size = measure(label.text, LABEL_SIZE);
        placeLabel(label, layout, taken, size.width + 2 * PADDING_X,
                   size.ascent + size.descent + 2 * PADDING_Y);
        taken.push_back(label.box);
        layout.labels.push_back(label);
    }
    return layout;
}

PlotLayout layOutPlot(const GameReview& review) {
    VectorPicture picture(PictureKind::SVG, PLOT_WIDTH, PLOT_HEIGHT);
    return layOutPlot(review, [&picture](const std::string& text, double size) {
        return picture.measure(text, size);
    });
}

} // namespace kelvo
