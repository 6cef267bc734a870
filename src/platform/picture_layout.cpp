// The picture's place and scale in the window. Example, the 640 x 350
// surface: in a 641 x 481 window a 640 x 480 picture (a whole multiple,
// filling 99.8 % of the width); in 1000 x 700, 933 x 700 (640 would fill
// only 68.6 % of the height), smoothed down from 1280 x 700; in 3840 x 2160,
// 2880 x 2160 from 3200 x 2450.
#include "platform/picture_layout.h"

#include <algorithm>
#include <cstdint>

namespace kelvo {

namespace {

constexpr int ASPECT_WIDTH = 4, ASPECT_HEIGHT = 3;
// The least share of the limiting side that a whole multiple must fill.
constexpr int SHARP_PERCENT = 90;

// Division rounding towards minus infinity (points on the bars left of or
// above the picture give negative numerators).
int64_t floorDivide(int64_t numerator, int64_t denominator) {
    const int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                  : quotient;
}

int ceilDivide(int numerator, int denominator) {
    return (numerator + denominator - 1) / denominator;
}

} // namespace

PictureLayout layOutPicture(int outputWidth, int outputHeight, int surfaceWidth,
                            int surfaceHeight) {
    PictureLayout layout;
    if (outputWidth <= 0 || outputHeight <= 0 || surfaceWidth <= 0 || surfaceHeight <= 0)
        return layout;

    // Step 1. The largest 4:3 picture: the width limits it, or the height.
    const bool widthLimits =
        int64_t{outputWidth} * ASPECT_HEIGHT <= int64_t{outputHeight} * ASPECT_WIDTH;
    int width = widthLimits ? outputWidth : outputHeight * ASPECT_WIDTH / ASPECT_HEIGHT;
    int height = widthLimits ? outputWidth * ASPECT_HEIGHT / ASPECT_WIDTH : outputHeight;

    // Step 2. The whole multiple of the surface's width below it, if it
    // fills enough of the limiting side.
    const int multiple = width / surfaceWidth;
    if (multiple >= 1) {
        const int sharpWidth = multiple * surfaceWidth;
        const int sharpHeight = sharpWidth * ASPECT_HEIGHT / ASPECT_WIDTH;
        const int64_t side = widthLimits ? sharpWidth : sharpHeight;
        const int64_t limit = widthLimits ? outputWidth : outputHeight;
        if (side * 100 >= limit * SHARP_PERCENT) {
            width = sharpWidth;
            height = sharpHeight;
        }
    }

    // Step 3. Centred; enlarged to at least the picture's size, so that the
    // smoothing only ever shrinks (by less than one surface pixel a pixel).
    layout.width = std::max(1, width);
    layout.height = std::max(1, height);
    layout.x = (outputWidth - layout.width) / 2;
    layout.y = (outputHeight - layout.height) / 2;
    layout.enlargeX = std::max(1, ceilDivide(layout.width, surfaceWidth));
    layout.enlargeY = std::max(1, ceilDivide(layout.height, surfaceHeight));
    return layout;
}

void outputToSurface(const PictureLayout& layout, int surfaceWidth, int surfaceHeight, int outputX,
                     int outputY, int& x, int& y) {
    if (layout.width <= 0 || layout.height <= 0) {
        x = y = 0;
        return;
    }
    // The middle of output pixel p lies at p + 1/2; in surface pixels that
    // is (p - left + 1/2) * surface / picture, counted in halves.
    const int64_t column = floorDivide((2 * int64_t{outputX - layout.x} + 1) * surfaceWidth,
                                       2 * int64_t{layout.width});
    const int64_t row = floorDivide((2 * int64_t{outputY - layout.y} + 1) * surfaceHeight,
                                    2 * int64_t{layout.height});
    x = static_cast<int>(std::clamp<int64_t>(column, 0, surfaceWidth - 1));
    y = static_cast<int>(std::clamp<int64_t>(row, 0, surfaceHeight - 1));
}

} // namespace kelvo
