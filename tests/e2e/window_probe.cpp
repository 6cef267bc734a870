// Reads a screenshot of the game's window (an X window dump, as `xwd -id`
// writes it) and names the colour found at points given in pixels of the
// 640 x 350 surface.
//
//   kelvo-window-probe FILE.xwd X,Y [X,Y ...]
//   kelvo-window-probe --frame FILE.xwd X,Y,WIDTH,HEIGHT
//
// The window may scale the surface by any factor on each axis. The board's
// green squares fix the mapping: in the surface they cover exactly
// (30,79)-(282,299), from A1's background to H8's. Prints the scale, then
// one line per point: black, green, grey or other (with its RGB), then
// where the point lies in the screenshot (for a click there).
//
// With --frame: where the green board lies in the screenshot, "board LEFT
// TOP RIGHT BOTTOM" (pixels, both ends included), and how many pixels
// outside the given rectangle (where the picture should be) are not black,
// "outside N".
//
// The dump: a header of big-endian 32-bit fields (header_size, ..., see
// XWDFileHeader) and the window name, ncolors colour entries of 12 bytes
// (pixel, red, green, blue as 16-bit, flags, pad), then the pixels in
// ZPixmap format, bytes_per_line a row, in the header's byte order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelvo {

namespace {

constexpr int BOARD_LEFT = 30, BOARD_TOP = 79, BOARD_RIGHT = 282, BOARD_BOTTOM = 299;

// Fields of the dump's header, by index.
enum Field {
    XWD_HEADER_SIZE = 0,
    XWD_PIXMAP_FORMAT = 2,
    XWD_PIXMAP_WIDTH = 4,
    XWD_PIXMAP_HEIGHT = 5,
    XWD_BYTE_ORDER = 7,
    XWD_BITS_PER_PIXEL = 11,
    XWD_BYTES_PER_LINE = 12,
    XWD_VISUAL_CLASS = 13,
    XWD_RED_MASK = 14,
    XWD_GREEN_MASK = 15,
    XWD_BLUE_MASK = 16,
    XWD_NCOLORS = 19,
    XWD_FIELD_COUNT = 25
};
constexpr uint32_t ZPIXMAP = 2, DIRECT_COLOR = 5;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) << 24 | uint32_t(bytes[offset + 1]) << 16 |
           uint32_t(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

// The 8-bit value of a colour component held under mask.
uint8_t component(uint32_t pixel, uint32_t mask, const std::vector<uint8_t>& map) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    uint32_t maximum = mask >> shift;
    uint32_t value = (pixel & mask) >> shift;
    // DirectColor: the component indexes the colour map.
    if (!map.empty() && value < map.size()) return map[value];
    return uint8_t(value * 255 / maximum);
}

bool readXwd(const char* path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < XWD_FIELD_COUNT * 4) return false;
    uint32_t field[XWD_FIELD_COUNT];
    for (int i = 0; i < XWD_FIELD_COUNT; ++i) field[i] = bigEndian(bytes, size_t(i) * 4);
    uint32_t bitsPerPixel = field[XWD_BITS_PER_PIXEL];
    if (field[XWD_PIXMAP_FORMAT] != ZPIXMAP || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return false;
    image.width = int(field[XWD_PIXMAP_WIDTH]);
    image.height = int(field[XWD_PIXMAP_HEIGHT]);
    size_t colours = field[XWD_NCOLORS];
    size_t pixels = size_t(field[XWD_HEADER_SIZE]) + colours * 12;
    size_t line = field[XWD_BYTES_PER_LINE];
    if (image.width <= 0 || image.height <= 0 || image.width > 10000 || image.height > 10000 ||
        pixels + line * size_t(image.height) > bytes.size() ||
        line < size_t(image.width) * bitsPerPixel / 8)
        return false;
    // Three maps (red, green, blue) by component value, for DirectColor.
    std::vector<uint8_t> maps[3];
    if (field[XWD_VISUAL_CLASS] == DIRECT_COLOR) {
        for (size_t i = 0; i < colours; ++i) {
            size_t entry = size_t(field[XWD_HEADER_SIZE]) + i * 12;
            for (int c = 0; c < 3; ++c) maps[c].push_back(bytes[entry + 4 + size_t(c) * 2]);
        }
    }
    image.rgb.resize(size_t(image.width) * image.height * 3);
    size_t step = bitsPerPixel / 8;
    bool lsbFirst = field[XWD_BYTE_ORDER] == 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &bytes[pixels + size_t(y) * line + size_t(x) * step];
            uint32_t pixel = 0;
            for (size_t b = 0; b < step; ++b)
                pixel |= uint32_t(p[lsbFirst ? b : step - 1 - b]) << (8 * b);
            uint8_t* out = &image.rgb[(size_t(y) * image.width + x) * 3];
            out[0] = component(pixel, field[XWD_RED_MASK], maps[0]);
            out[1] = component(pixel, field[XWD_GREEN_MASK], maps[1]);
            out[2] = component(pixel, field[XWD_BLUE_MASK], maps[2]);
        }
    }
    return true;
}

bool near(const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24;
}

std::string colourName(const uint8_t* p) {
    if (near(p, 0, 0, 0)) return "black";
    if (near(p, 0, 170, 0)) return "green";
    if (near(p, 170, 170, 170)) return "grey";
    return "other(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
           std::to_string(p[2]) + ")";
}

} // namespace

} // namespace kelvo

using namespace kelvo;

namespace {

int frame(const Image& image, const char* rectangle) {
    int x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(rectangle, "%d,%d,%d,%d", &x, &y, &width, &height) != 4) return 2;
    int left = image.width, top = image.height, right = -1, bottom = -1;
    long outside = 0;
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column) {
            const uint8_t* p = image.at(column, row);
            if (near(p, 0, 170, 0)) {
                left = std::min(left, column), right = std::max(right, column);
                top = std::min(top, row), bottom = std::max(bottom, row);
            }
            const bool inside = column >= x && column < x + width && row >= y && row < y + height;
            if (!inside && !near(p, 0, 0, 0)) ++outside;
        }
    std::printf("board %d %d %d %d\noutside %ld\n", left, top, right, bottom, outside);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Image image;
    if (argc == 4 && std::string(argv[1]) == "--frame") {
        if (!readXwd(argv[2], image)) return 2;
        return frame(image, argv[3]);
    }
    if (argc < 2 || !readXwd(argv[1], image)) {
        std::fprintf(stderr, "usage: kelvo-window-probe FILE.xwd X,Y ...\n");
        return 2;
    }
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (near(image.at(x, y), 0, 170, 0)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) {
        std::printf("no green board\n");
        return 1;
    }
    double scaleX = double(right - left + 1) / (BOARD_RIGHT - BOARD_LEFT + 1);
    double scaleY = double(bottom - top + 1) / (BOARD_BOTTOM - BOARD_TOP + 1);
    std::printf("scale %.2f %.2f\n", scaleX, scaleY);
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) return 2;
        // The middle of the surface pixel, in the screenshot.
        int sx = left + int(std::floor((x - BOARD_LEFT + 0.5) * scaleX));
        int sy = top + int(std::floor((y - BOARD_TOP + 0.5) * scaleY));
        if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) {
            std::printf("outside\n");
            continue;
        }
        std::printf("%s %d %d\n", colourName(image.at(sx, sy)).c_str(), sx, sy);
    }
    return 0;
}
