// The plot as a PNG image: the same layout drawn into a 16-colour surface
// with the platform's primitives and 8 x 8 font, then encoded in memory so
// that the tool can replace the file whole.
#include <cmath>
#include <string>

#include "platform/pixel_surface.h"
#include "review/plot.h"

namespace kelvo {

namespace {

// The standard palette's indices used.
constexpr uint8_t BLACK_INK = 0, BLUE = 1, GREEN = 2, RED = 4, LIGHT_GREY = 7, DARK_GREY = 8,
                  WHITE_PAPER = 15;

// Rounds to the nearest pixel, halves away from zero: 402.5 becomes 403.
int pixel(double value) {
    return static_cast<int>(std::lround(value));
}

// `x` is the left edge. The callers place text by the font's 8 pixels a character, taking off 4 a
// character to centre it.
void text(PixelSurface& surface, int x, int y, const std::string& words, uint8_t colour) {
    surface.drawText(x, y, reinterpret_cast<const uint8_t*>(words.data()),
                     static_cast<int>(words.size()), colour);
}

// Every other stretch of 6 pixels of the line.
void dashedLine(PixelSurface& surface, int x1, int y1, int x2, int y2, uint8_t colour) {
    // One step for each pixel along the longer axis, so that a dash has no gaps whatever its
    // slope.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        // Steps 0 to 5 are drawn, 6 to 11 left out, 12 to 17 drawn. The count starts anew with
        // each call, so a segment of fewer than 6 steps comes out solid.
        if ((i / 6) % 2 == 1) continue;
        // Two equal ends give 0 steps; dividing by them would give NaN, so the single pixel is set
        // at the start.
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        surface.setPixel(pixel(x1 + (x2 - x1) * t), pixel(y1 + (y2 - y1) * t), colour);
    }
}

} // namespace

// Later drawing covers earlier, so the order matters: paper, grid, frame, curve, then points and
// labels on top.
bool plotPng(const GameReview& review, const std::string& title, std::vector<uint8_t>& bytes) {
    const PlotLayout layout = layOutPlot(review);
    PixelSurface surface;
    surface.open(PLOT_WIDTH, PLOT_HEIGHT, 16);
    // Both corners belong to the rectangle, hence the - 1.
    surface.fillRectangle(0, 0, PLOT_WIDTH - 1, PLOT_HEIGHT - 1, WHITE_PAPER);
    const int left = pixel(layout.left), right = pixel(layout.right);
    const int top = pixel(layout.top), bottom = pixel(layout.bottom);
    // Step 1. Title, grid and axes' names.
    text(surface, PLOT_WIDTH / 2 - static_cast<int>(title.size()) * 4, 14, title, BLACK_INK);
    // The scale is a multiple of 8, so the lines meet 0 and both edges: at scale 16 they stand at
    // -16, -8, 0, 8 and 16.
    for (int discs = -layout.scale; discs <= layout.scale; discs += 8) {
        const int y = pixel(layout.yOf(discs));
        surface.drawLine(left, y, right, y, discs == 0 ? DARK_GREY : LIGHT_GREY);
        const std::string label = (discs > 0 ? "+" : "") + std::to_string(discs);
        // Set flush right, 6 pixels off the frame: "+16" is 24 wide and starts at 60 - 6 - 24 =
        // 30. The - 4 centres the 8-pixel letters on the line.
        text(surface, left - 6 - static_cast<int>(label.size()) * 8, y - 4, label, BLACK_INK);
    }
    for (int ply = 0; ply <= layout.plies; ply += 10) {
        const int x = pixel(layout.xOf(ply));
        surface.drawLine(x, top, x, bottom, LIGHT_GREY);
        const std::string label = std::to_string(ply);
        text(surface, x - static_cast<int>(label.size()) * 4, bottom + 8, label, BLACK_INK);
    }
    // The frame comes after the grid, whose outermost lines would otherwise paint over its dark
    // grey.
    surface.drawLine(left, top, right, top, DARK_GREY);
    surface.drawLine(left, bottom, right, bottom, DARK_GREY);
    surface.drawLine(left, top, left, bottom, DARK_GREY);
    surface.drawLine(right, top, right, bottom, DARK_GREY);
    const std::string across = "move number (ply)";
    text(surface, (left + right) / 2 - static_cast<int>(across.size()) * 4, bottom + 26, across,
         BLACK_INK);
    text(surface, 4, top - 16, "discs for Black", BLACK_INK);
    // The key's offsets count characters back from the right edge: the entries start at x = 508,
    // 612 and 700, and the last, 9 characters long, ends at 772, inside the frame's 780.
    text(surface, right - 8 * 34, top - 16, "-- estimate", BLUE);
    text(surface, right - 8 * 21, top - 16, "== exact", GREEN);
    text(surface, right - 8 * 10, top - 16, "o mistake", RED);
    // Step 2. The curve: estimates dashed, the exact part doubled.
    for (size_t i = 1; i < layout.points.size(); ++i) {
        const PlotPoint& a = layout.points[i - 1];
        const PlotPoint& b = layout.points[i];
        // The later point decides the style, so the step from the last estimate to the first exact
        // value is drawn as exact.
        if (b.exact) {
            for (const int offset : {0, 1})
                surface.drawLine(pixel(a.x), pixel(a.y) + offset, pixel(b.x), pixel(b.y) + offset,
                                 GREEN);
        } else {
            dashedLine(surface, pixel(a.x), pixel(a.y), pixel(b.x), pixel(b.y), BLUE);
        }
    }
    // Step 3. The points and the mistakes with their labels.
    for (const PlotPoint& point : layout.points) {
        const int x = pixel(point.x), y = pixel(point.y);
        if (point.mistake) {
            surface.fillEllipse(x, y, 4, 4, RED, RED);
            // The label goes on the side away from the zero line: above a point at 0 or more,
            // where its 8 rows end clear of the circle's radius of 4, and below a negative one.
            text(surface, x + 6, point.blackDiscs >= 0 ? y - 14 : y + 6, point.label, RED);
        } else {
            surface.fillEllipse(x, y, 2, 2, point.exact ? GREEN : BLUE, point.exact ? GREEN : BLUE);
        }
    }
    return surface.encodePng(bytes);
}

} // namespace kelvo
