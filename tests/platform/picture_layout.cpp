// The window's picture: where it goes at 4:3, when it is a sharp whole
// multiple and when it fills the limiting side, and the surface pixel under
// every output pixel.
#include <gtest/gtest.h>

#include "platform/picture_layout.h"

namespace kelvo {

namespace {

struct LayoutCase {
    int outputWidth, outputHeight, surfaceWidth, surfaceHeight;
    int x, y, width, height, enlargeX, enlargeY;
};

// Sharp where 640 x k fills 90 % of the limiting side, else filled.
const LayoutCase LAYOUTS[] = {
    {641, 481, 640, 350, 0, 0, 640, 480, 1, 2},       // sharp, a pixel of bar
    {1000, 700, 640, 350, 33, 0, 933, 700, 2, 2},     // 640 would fill 69 %
    {1920, 1080, 640, 350, 240, 0, 1440, 1080, 3, 4}, // 1280 would fill 89 %
    {3840, 2160, 640, 350, 480, 0, 2880, 2160, 5, 7}, // 2560 would fill 89 %
    {960, 720, 640, 350, 0, 0, 960, 720, 2, 3},       // once a 640 x 480 picture
    {1280, 960, 640, 350, 0, 0, 1280, 960, 2, 3},     // exactly twice
    {1400, 1050, 640, 350, 60, 45, 1280, 960, 2, 3},  // 1280 fills 91 %
    {700, 1000, 640, 350, 30, 260, 640, 480, 1, 2},   // the width limits
    {800, 1000, 640, 350, 0, 200, 800, 600, 2, 2},    // 640 fills 80 % of it
    {320, 240, 640, 350, 0, 0, 320, 240, 1, 1},       // smaller than the surface
    {1280, 960, 640, 200, 0, 0, 1280, 960, 2, 5},     // the two-colour mode
};

TEST(PictureLayout, FourThreeSharpOrFillingTheLimitingSide) {
    for (const LayoutCase& c : LAYOUTS) {
        const PictureLayout layout =
            layOutPicture(c.outputWidth, c.outputHeight, c.surfaceWidth, c.surfaceHeight);
        SCOPED_TRACE(testing::Message() << c.outputWidth << " x " << c.outputHeight);
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.y, c.y);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.enlargeX, c.enlargeX);
        EXPECT_EQ(layout.enlargeY, c.enlargeY);
    }
}

TEST(PictureLayout, NothingToShowInAnEmptyOutput) {
    const PictureLayout layout = layOutPicture(0, 0, 640, 350);
    EXPECT_EQ(layout.width, 0);
    int x = -1, y = -1;
    outputToSurface(layout, 640, 350, 10, 10, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// The renderer's way, step by step: the output pixel's middle in the
// enlarged texture (whose texel there dominates the linear filter), then
// the surface pixel that nearest-neighbour enlargement copied there.
int shownPixel(int output, int start, int size, int surface, int enlarge) {
    const double enlarged = (output - start + 0.5) * surface * enlarge / size;
    return static_cast<int>(enlarged) / enlarge;
}

TEST(PictureLayout, EveryOutputPixelMapsToTheSurfacePixelShownThere) {
    for (const LayoutCase& c : LAYOUTS) {
        const PictureLayout layout =
            layOutPicture(c.outputWidth, c.outputHeight, c.surfaceWidth, c.surfaceHeight);
        SCOPED_TRACE(testing::Message() << c.outputWidth << " x " << c.outputHeight);
        int x = 0, y = 0;
        for (int p = layout.x; p < layout.x + layout.width; ++p) {
            outputToSurface(layout, c.surfaceWidth, c.surfaceHeight, p, layout.y, x, y);
            ASSERT_EQ(x, shownPixel(p, layout.x, layout.width, c.surfaceWidth, layout.enlargeX))
                << "output column " << p;
        }
        for (int p = layout.y; p < layout.y + layout.height; ++p) {
            outputToSurface(layout, c.surfaceWidth, c.surfaceHeight, layout.x, p, x, y);
            ASSERT_EQ(y, shownPixel(p, layout.y, layout.height, c.surfaceHeight, layout.enlargeY))
                << "output row " << p;
        }
        // The bars count as the nearest edge.
        const int right = layout.x + layout.width, bottom = layout.y + layout.height;
        if (layout.x > 0) {
            outputToSurface(layout, c.surfaceWidth, c.surfaceHeight, 0, layout.y, x, y);
            EXPECT_EQ(x, 0);
            outputToSurface(layout, c.surfaceWidth, c.surfaceHeight, right, layout.y, x, y);
            EXPECT_EQ(x, c.surfaceWidth - 1);
        }
        if (layout.y > 0) {
            outputToSurface(layout, c.surfaceWidth, c.surfaceHeight, layout.x, 0, x, y);
            EXPECT_EQ(y, 0);
            outputToSurface(layout, c.surfaceWidth, c.surfaceHeight, layout.x, bottom, x, y);
            EXPECT_EQ(y, c.surfaceHeight - 1);
        }
    }
}

} // namespace

} // namespace kelvo
