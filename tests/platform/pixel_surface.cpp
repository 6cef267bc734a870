// Our rasteriser: rectangles, lines, ellipses, text, and the PNG file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <png.h>
#include <vector>

#include "platform/font8x8.h"
#include "platform/pixel_surface.h"

namespace kelvo {

namespace {

// The pixels of a colour inside a box, as a count and their bounds.
struct Extent {
    // Starts as the extent of nothing: left and top lie beyond every coordinate and right and
    // bottom below them, so the first matching pixel replaces all four. A colour found nowhere
    // leaves 0, 1 << 30, 1 << 30, -1, -1, which the wholly outside rectangle below spells out. The
    // cases fill this struct by position, so the field order matters.
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
// Reads the whole surface through pixel(), so a stray pixel anywhere raises the count or widens
// the bounds.
Extent extentOf(const PixelSurface& surface, uint8_t colour) {
    Extent e;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (surface.pixel(x, y) != colour) continue;
            ++e.count;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

TEST(PixelSurface, OpensClearedAndIgnoresPixelsOutside) {
    PixelSurface surface;
    EXPECT_FALSE(surface.isOpen());
    surface.open(640, 350, 16);
    ASSERT_TRUE(surface.isOpen());
    EXPECT_EQ(extentOf(surface, 0).count, 640 * 350);
    // The three writes each miss by one step: left of column 0, right of column 639 and below row
    // 349.
    surface.setPixel(-1, 0, 7);
    surface.setPixel(640, 349, 7);
    surface.setPixel(0, 350, 7);
    EXPECT_EQ(extentOf(surface, 7).count, 0);
    // A read outside gives 0, the same value as a cleared pixel, so the result alone does not tell
    // the two apart.
    EXPECT_EQ(surface.pixel(-1, -1), 0);
    // 0x1F is 11111 in binary; without its fifth bit it is 1111, or 15.
    surface.setPixel(639, 349, 0x1F); // only the palette's four bits are kept
    EXPECT_EQ(surface.pixel(639, 349), 15);
    surface.close();
    EXPECT_FALSE(surface.isOpen());
    EXPECT_EQ(surface.pixel(0, 0), 0);
    // Nothing is checked afterwards: the test passes when the call returns.
    surface.fillRectangle(0, 0, 10, 10, 7); // drawing on a closed surface is harmless
}

TEST(PixelSurface, RectangleIncludesBothCornersAndIsClipped) {
    struct Case {
        int x1, y1, x2, y2;
        Extent expected;
    };
    // The count is width times height with both corners included: 2,3 to 5,4 is 4 columns by 2
    // rows, so 8. On the 20 by 10 surface, -5,-5 to 1,0 keeps columns 0 and 1 of row 0, and 18,8
    // to 40,40 keeps columns 18 and 19 of rows 8 and 9.
    const Case cases[] = {
        {2, 3, 5, 4, {8, 2, 3, 5, 4}},
        {5, 4, 2, 3, {8, 2, 3, 5, 4}},                 // corners in the other order
        {-5, -5, 1, 0, {2, 0, 0, 1, 0}},               // clipped at the top left
        {18, 8, 40, 40, {4, 18, 8, 19, 9}},            // clipped at the bottom right
        {3, 3, 3, 3, {1, 3, 3, 3, 3}},                 // a single pixel
        {25, 0, 30, 5, {0, 1 << 30, 1 << 30, -1, -1}}, // wholly outside
    };
    for (const Case& c : cases) {
        PixelSurface surface;
        surface.open(20, 10, 16);
        surface.fillRectangle(c.x1, c.y1, c.x2, c.y2, 2);
        const Extent e = extentOf(surface, 2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
        EXPECT_EQ(e.count, c.expected.count);
        EXPECT_EQ(e.left, c.expected.left);
        EXPECT_EQ(e.top, c.expected.top);
        EXPECT_EQ(e.right, c.expected.right);
        EXPECT_EQ(e.bottom, c.expected.bottom);
    }
}

TEST(PixelSurface, LineJoinsItsEndPointsOnePixelPerStep) {
    // Both directions of a level line, an upright one, an exact diagonal, shallow and steep slopes
    // and a single point. Every end lies inside the 40 by 25 surface, because the counts below
    // leave no room for clipping.
    const int lines[][4] = {
        {3, 5, 30, 5}, {30, 5, 3, 5}, {7, 2, 7, 20},    {1, 1, 21, 21},
        {20, 3, 2, 9}, {4, 22, 9, 0}, {10, 10, 10, 10}, {0, 0, 37, 1},
    };
    for (const auto& l : lines) {
        PixelSurface surface;
        surface.open(40, 25, 16);
        surface.drawLine(l[0], l[1], l[2], l[3], 7);
        SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << "-" << l[2] << "," << l[3]);
        EXPECT_EQ(surface.pixel(l[0], l[1]), 7);
        EXPECT_EQ(surface.pixel(l[2], l[3]), 7);
        // The longer of the two distances sets the length: 4,22 to 9,0 spans 5 columns and 22
        // rows, so 23 pixels. The single point has 0 steps and still one pixel.
        const int steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        EXPECT_EQ(extentOf(surface, 7).count, steps + 1);
        // Each step along the major axis stays within half a pixel of the
        // true line: at most one pixel per row (or column) of the major axis.
        const bool wide = std::abs(l[2] - l[0]) >= std::abs(l[3] - l[1]);
        // Starts from the smaller coordinate, since a line may be given from either end. With
        // exactly one hit in each column (or row), the line has neither gaps nor doubled pixels;
        // an exact diagonal is scanned by columns.
        for (int k = 0; k <= steps; ++k) {
            int hits = 0;
            // The scan crosses the whole surface, so 25 and 40 must follow the size given to
            // open().
            for (int m = 0; m < (wide ? 25 : 40); ++m)
                hits += wide ? surface.pixel(std::min(l[0], l[2]) + k, m) == 7
                             : surface.pixel(m, std::min(l[1], l[3]) + k) == 7;
            EXPECT_EQ(hits, 1) << "step " << k;
        }
    }
}

TEST(PixelSurface, LineFarOutsideIsClippedWithoutHarm) {
    PixelSurface surface;
    surface.open(64, 32, 16);
    // The ends are 4000000000 apart, more than a 32-bit int holds, so a plain int subtraction of
    // them would overflow.
    surface.drawLine(-2000000000, 10, 2000000000, 10, 7);
    for (int x = 0; x < 64; ++x) EXPECT_EQ(surface.pixel(x, 10), 7);
    // Row 10 already accounts for 64 pixels, so this total shows that no other row was touched.
    EXPECT_EQ(extentOf(surface, 7).count, 64);
}

// Every ellipse stays inside its bounding box, reaches its four extreme
// points, is symmetric about both axes and has a closed outline: no pixel of
// the inside touches the outside.
TEST(PixelSurface, EllipseInsideItsBoxSymmetricAndClosed) {
    // A zero radius flattens the ellipse to a straight line, and two zeros to one pixel. Around
    // 40,20 the boxes reach at most columns 10 to 70 and rows 10 to 30, so nothing is clipped.
    const int radii[][2] = {{12, 10}, {12, 6}, {0, 5}, {5, 0}, {1, 1}, {3, 7}, {30, 2}, {0, 0}};
    for (const auto& r : radii) {
        const int rx = r[0], ry = r[1], cx = 40, cy = 20;
        PixelSurface surface;
        surface.open(80, 40, 16);
        // The background needs a colour of its own: on a merely cleared surface the inside, drawn
        // in 0, would look the same as the outside.
        surface.fillRectangle(0, 0, 79, 39, 2);
        surface.fillEllipse(cx, cy, rx, ry, 0, 7);
        SCOPED_TRACE(testing::Message() << "radii " << rx << "," << ry);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                const uint8_t colour = surface.pixel(x, y);
                if (colour == 2) continue;
                EXPECT_TRUE(x >= cx - rx && x <= cx + rx && y >= cy - ry && y <= cy + ry)
                    << x << "," << y;
                // Mirrors the column about the centre: with cx = 40, column 28 must match column
                // 52.
                EXPECT_EQ(surface.pixel(2 * cx - x, y), colour) << x << "," << y;
                EXPECT_EQ(surface.pixel(x, 2 * cy - y), colour) << x << "," << y;
                if (colour != 0) continue;
                // Only the four direct neighbours count, so an outline whose pixels meet at
                // corners is still closed.
                for (const auto& d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    EXPECT_NE(surface.pixel(x + d.first, y + d.second), 2) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(surface.pixel(cx - rx, cy), 7);
        EXPECT_EQ(surface.pixel(cx + rx, cy), 7);
        EXPECT_EQ(surface.pixel(cx, cy - ry), 7);
        EXPECT_EQ(surface.pixel(cx, cy + ry), 7);
        // With a zero radius the centre is itself an extreme point and has to be 7, as checked
        // above. For radii 1,1 the centre's colour is left open.
        if (rx >= 2 && ry >= 2) {
            EXPECT_EQ(surface.pixel(cx, cy), 0);
        }
    }
}

TEST(PixelSurface, EllipseWithNegativeRadiusDrawsNothing) {
    PixelSurface surface;
    surface.open(20, 20, 16);
    // Inside and outline share colour 7, so a pixel of either would show in the count.
    surface.fillEllipse(10, 10, -3, 4, 7, 7);
    surface.fillEllipse(10, 10, 3, -4, 7, 7);
    EXPECT_EQ(extentOf(surface, 7).count, 0);
}

// Square A1 as the board draws it: the green (or black) background, then a
// light disc. The disc sits inside the background, two pixels from the
// grid-facing edges in the 16-colour mode.
TEST(PixelSurface, SquareA1GeometryInBothModes) {
    struct Mode {
        int height, colours;
        int left, top, right, bottom, cx, cy, rx, ry;
        uint8_t background;
    };
    // In the first mode the box spans 30 to 58 by 79 to 103, and the disc 44 ± 12 by 91 ± 10, that
    // is 32 to 56 by 81 to 101. In the second the disc's rows, 52 ± 6, are exactly the box's 46 to
    // 58, so no vertical margin is left.
    const Mode modes[] = {{350, 16, 30, 79, 58, 103, 44, 91, 12, 10, 2},
                          {200, 2, 30, 46, 58, 58, 44, 52, 12, 6, 0}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.height);
        PixelSurface surface;
        surface.open(640, m.height, m.colours);
        surface.fillRectangle(m.left, m.top, m.right, m.bottom, m.background);
        surface.fillEllipse(m.cx, m.cy, m.rx, m.ry, 7, 7);
        const Extent disc = extentOf(surface, 7);
        EXPECT_EQ(disc.left, 32);
        EXPECT_EQ(disc.right, 56);
        EXPECT_EQ(disc.top, m.cy - m.ry);
        EXPECT_EQ(disc.bottom, m.cy + m.ry);
        EXPECT_GE(disc.top, m.top);
        EXPECT_LE(disc.bottom, m.bottom);
        // The background can be counted only here: in the other mode it is 0, like the rest of the
        // cleared surface.
        if (m.height == 350) {
            EXPECT_EQ(disc.top - m.top, 2);
            EXPECT_EQ(m.bottom - disc.bottom, 2);
            // The box holds 29 * 25 = 725 pixels, each either background or disc; a disc pixel
            // outside it would raise the sum.
            EXPECT_EQ(extentOf(surface, 2).count + disc.count, 29 * 25);
        }
    }
}

TEST(PixelSurface, TextSetsOnlyTheGlyphPixels) {
    PixelSurface surface;
    surface.open(64, 24, 16);
    // The text is drawn in 0, so the surface must first be another colour for the glyphs to show,
    // and for their gaps to be seen left alone.
    surface.fillRectangle(0, 0, 63, 23, 2);
    const uint8_t text[] = {'A', 0x82};
    surface.drawText(5, 3, text, 2, 0);
    for (int i = 0; i < 2; ++i) {
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                // The highest bit of a font row is its leftmost pixel. Glyph i starts at column 5
                // + 8 * i, so the second one begins at 13.
                const bool set = FONT_8X8[text[i]][row] & (0x80 >> bit);
                EXPECT_EQ(surface.pixel(5 + 8 * i + bit, 3 + row), set ? 0 : 2)
                    << "glyph " << i << " row " << row << " bit " << bit;
            }
        }
    }
    int drawn = 0;
    for (int i = 0; i < 2; ++i)
        for (int row = 0; row < 8; ++row) drawn += __builtin_popcount(FONT_8X8[text[i]][row]);
    // The loop above looks only inside the two glyph cells; the equal total rules out pixels drawn
    // elsewhere.
    EXPECT_EQ(extentOf(surface, 0).count, drawn);
    // Clipped at the right and bottom edges, and nothing for no text.
    surface.drawText(60, 20, text, 2, 7);
    // A null text with a positive length, then a real text with a negative one: both calls merely
    // have to return.
    surface.drawText(0, 0, nullptr, 3, 7);
    surface.drawText(0, 0, text, -1, 7);
}

TEST(PixelSurface, GenerationCountsChanges) {
    PixelSurface surface;
    surface.open(10, 10, 16);
    // Only growth is required, not its size, so one drawing call may raise the number by more than
    // one.
    uint64_t before = surface.generation();
    surface.setPixel(1, 1, 7);
    EXPECT_GT(surface.generation(), before);
    before = surface.generation();
    surface.fillEllipse(5, 5, 2, 2, 0, 7);
    EXPECT_GT(surface.generation(), before);
    before = surface.generation();
    // Closing counts as a change too, so whoever compares a remembered number notices it.
    surface.close();
    EXPECT_GT(surface.generation(), before);
}

TEST(PixelSurface, TwoColourModeShowsEveryColourAsLightGrey) {
    PixelSurface surface;
    surface.open(640, 200, 2);
    EXPECT_EQ(surface.colours(), 2);
    EXPECT_EQ(surface.displayRgb(0), 0x000000u);
    EXPECT_EQ(surface.displayRgb(2), 0xAAAAAAu);
    EXPECT_EQ(surface.displayRgb(15), 0xAAAAAAu);
    // Opened again without a close(): the new mode alone decides how colour 2 is shown.
    surface.open(640, 350, 16);
    EXPECT_EQ(surface.displayRgb(2), 0x00AA00u);
    EXPECT_EQ(PixelSurface::paletteRgb(7), 0xAAAAAAu);
    EXPECT_EQ(PixelSurface::paletteRgb(15), 0xFFFFFFu);
}

// Reads a PNG back with libpng's simple API as RGB.
bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
    // libpng wants the structure zeroed and its version set before the read begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format has to be chosen before the size is computed: RGB takes 3 bytes a pixel, so 640
    // by 350 needs 672000.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which the index arithmetic of the
    // caller relies on.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

TEST(PixelSurface, WritePngGivesTheSurfaceInPaletteColours) {
    // The process number keeps test runs going on at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kelvo-surface-" + std::to_string(getpid()) + ".png"))
                                 .string();
    struct Case {
        int height, colours;
        uint32_t green; // what colour 2 shows as
    };
    for (const Case c : {Case{350, 16, 0x00AA00}, Case{200, 2, 0xAAAAAA}}) {
        PixelSurface surface;
        surface.open(640, c.height, c.colours);
        surface.fillRectangle(10, 20, 19, 29, 2);
        surface.setPixel(639, c.height - 1, 15);
        // The second case writes to the same path, so an existing file must be replaced, not
        // refused.
        ASSERT_TRUE(surface.writePng(path));
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(readPng(path, width, height, rgb));
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, c.height);
        const auto at = [&](int x, int y) {
            // The last pixel, 639,349, starts at byte (349 * 640 + 639) * 3 = 671997, the final
            // three of 672000.
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        };
        EXPECT_EQ(at(0, 0), 0u);
        EXPECT_EQ(at(15, 25), c.green);
        EXPECT_EQ(at(639, c.height - 1), c.colours == 2 ? 0xAAAAAAu : 0xFFFFFFu);
    }
    std::filesystem::remove(path);
    PixelSurface closed;
    EXPECT_FALSE(closed.writePng(path));
    PixelSurface open;
    open.open(8, 8, 16);
    EXPECT_FALSE(open.writePng("/nonexistent-folder/x.png"));
}

} // namespace

} // namespace kelvo
