// Where the window shows the surface, and which surface pixel lies under a
// point of the window. The surface stands for a 4:3 monitor, so its picture
// keeps that aspect whatever its pixels are (640 x 350 pixels were never
// square); it fills as much of the window as the aspect allows, with black
// bars on the other side. Pure arithmetic, so that the rules are tested
// without a display.
#pragma once

namespace kelvo {

struct PictureLayout {
    // The picture in the renderer's output, in output pixels.
    int x = 0, y = 0, width = 0, height = 0;
    // The surface is first enlarged by these whole factors without
    // smoothing, then brought to the picture's size with linear filtering:
    // sharp where the last step is small, and no pixel row or column
    // visibly wider than its neighbours.
    int enlargeX = 1, enlargeY = 1;
};

// The picture for a surface of this size in an output of that size. Its
// width is a whole multiple of the surface's (an integer scale, every
// column sharp) when that multiple still fills at least 90 % of the side
// that limits the picture; otherwise the picture fills that side and is
// smoothed down from the next larger multiple.
PictureLayout layOutPicture(int outputWidth, int outputHeight, int surfaceWidth, int surfaceHeight);

// The surface pixel shown at an output pixel: the one the middle of that
// pixel falls in, as the renderer samples it; points on the bars count as
// the nearest edge.
void outputToSurface(const PictureLayout& layout, int surfaceWidth, int surfaceHeight, int outputX,
                     int outputY, int& x, int& y);

} // namespace kelvo
