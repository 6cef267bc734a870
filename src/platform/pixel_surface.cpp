// The graphics surface and our own rasteriser: rectangles, Bresenham lines,
// filled ellipses with an outline and 8 x 8 text, all in palette indices.
// Coordinates are clamped to 16 bits first, so no call can loop for long or
// overflow, whatever it is given.
#include "platform/pixel_surface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/font8x8.h"

namespace kelvo {

namespace {
constexpr int COORDINATE_LIMIT = 32767;
// Radii above this would overflow the 64-bit ellipse test; no surface is
// that large.
constexpr int RADIUS_LIMIT = 16383;

int clampCoordinate(int value) {
    return std::clamp(value, -COORDINATE_LIMIT, COORDINATE_LIMIT);
}
} // namespace

void PixelSurface::open(int width, int height, int colours) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        close();
        return;
    }
    width_ = width;
    height_ = height;
    colours_ = colours == 2 ? 2 : 16;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    ++generation_;
}

void PixelSurface::close() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    ++generation_;
}

uint8_t PixelSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void PixelSurface::setPixel(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = colour & 0x0F;
    ++generation_;
}

void PixelSurface::fillRectangle(int x1, int y1, int x2, int y2, uint8_t colour) {
    const int left = std::max(0, std::min(x1, x2));
    const int right = std::min(width_ - 1, std::max(x1, x2));
    const int top = std::max(0, std::min(y1, y2));
    const int bottom = std::min(height_ - 1, std::max(y1, y2));
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) {
        uint8_t* row = &pixels_[static_cast<size_t>(y) * width_];
        std::fill(row + left, row + right + 1, static_cast<uint8_t>(colour & 0x0F));
    }
    ++generation_;
}

void PixelSurface::drawLine(int x1, int y1, int x2, int y2, uint8_t colour) {
    // Bresenham: every step moves one pixel along the major axis, both end
    // points are drawn.
    x1 = clampCoordinate(x1);
    y1 = clampCoordinate(y1);
    x2 = clampCoordinate(x2);
    y2 = clampCoordinate(y2);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1, y = y1;
    while (true) {
        setPixel(x, y, colour);
        if (x == x2 && y == y2) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    ++generation_;
}

void PixelSurface::fillEllipse(int cx, int cy, int rx, int ry, uint8_t fill, uint8_t outline) {
    if (rx < 0 || ry < 0) return;
    cx = clampCoordinate(cx);
    cy = clampCoordinate(cy);
    rx = std::min(rx, RADIUS_LIMIT);
    ry = std::min(ry, RADIUS_LIMIT);

    // Step 1. Half-width of every row dy = 0..ry: the largest x with
    // (x / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1, in integers scaled by 2.
    // The half pixel rounds the ends; x never exceeds rx and dy never ry, so
    // the ellipse stays inside its bounding box.
    const int64_t a = 2 * static_cast<int64_t>(rx) + 1;
    const int64_t b = 2 * static_cast<int64_t>(ry) + 1;
    std::vector<int> halfWidth(static_cast<size_t>(ry) + 1);
    int64_t x = rx;
    for (int dy = 0; dy <= ry; ++dy) {
        while (x > 0 && (2 * x) * (2 * x) * b * b + (2 * int64_t{dy}) * (2 * int64_t{dy}) * a * a >
                            a * a * b * b)
            --x;
        halfWidth[dy] = static_cast<int>(x);
    }

    // Step 2. The solid inside, one span per row, mirrored above and below.
    for (int dy = 0; dy <= ry; ++dy) {
        const int w = halfWidth[dy];
        fillRectangle(cx - w, cy - dy, cx + w, cy - dy, fill);
        fillRectangle(cx - w, cy + dy, cx + w, cy + dy, fill);
    }

    // Step 3. The outline: on each row the pixels from just past the end of
    // the next row outwards to this row's end, so that the outline is closed
    // (8-connected); the outermost rows are outline all along.
    for (int dy = 0; dy <= ry; ++dy) {
        const int w = halfWidth[dy];
        const int from = dy == ry ? -w : std::min(w, halfWidth[dy + 1] + 1);
        for (int px = from; px <= w; ++px) {
            setPixel(cx + px, cy - dy, outline);
            setPixel(cx - px, cy - dy, outline);
            setPixel(cx + px, cy + dy, outline);
            setPixel(cx - px, cy + dy, outline);
        }
    }
    ++generation_;
}

void PixelSurface::drawText(int x, int y, const uint8_t* bytes, int count, uint8_t colour) {
    if (bytes == nullptr || count <= 0) return;
    x = clampCoordinate(x);
    y = clampCoordinate(y);
    for (int i = 0; i < count && x + 8 * i < width_; ++i) {
        const uint8_t* glyph = FONT_8X8[bytes[i]];
        const int left = x + 8 * i;
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                if (glyph[row] & (0x80 >> bit)) setPixel(left + bit, y + row, colour);
            }
        }
    }
    ++generation_;
}

uint32_t PixelSurface::paletteRgb(uint8_t colour) {
    // The 16 colours of the EGA/VGA text and graphics palette.
    static constexpr uint32_t PALETTE[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    return PALETTE[colour & 0x0F];
}

uint32_t PixelSurface::displayRgb(uint8_t colour) const {
    if (colours_ == 2) return paletteRgb(colour == 0 ? 0 : 7);
    return paletteRgb(colour);
}

} // namespace kelvo
