// Reads a screenshot of the game's window (a binary PPM) and names the
// colour found at points given in pixels of the 640 x 350 surface.
//
//   kelvo-window-probe FILE X,Y [X,Y ...]
//
// The window may scale the surface by any factor on each axis. The board's
// green squares fix the mapping: in the surface they cover exactly
// (30,79)-(282,299), from A1's background to H8's. Prints the scale, then
// one line per point: black, green, grey or other (with its RGB), then
// where the point lies in the screenshot (for a click there).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int BOARD_LEFT = 30, BOARD_TOP = 79, BOARD_RIGHT = 282, BOARD_BOTTOM = 299;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

bool readPpm(const char* path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    if (!in || magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0)
        return false;
    in.get(); // the single blank after the header
    image.rgb.resize(size_t(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
    return bool(in);
}

bool near(const unsigned char* p, int r, int g, int b) {
    return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24;
}

std::string colourName(const unsigned char* p) {
    if (near(p, 0, 0, 0)) return "black";
    if (near(p, 0, 170, 0)) return "green";
    if (near(p, 170, 170, 170)) return "grey";
    return "other(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
           std::to_string(p[2]) + ")";
}

} // namespace

int main(int argc, char** argv) {
    Image image;
    if (argc < 2 || !readPpm(argv[1], image)) {
        std::fprintf(stderr, "usage: kelvo-window-probe FILE.ppm X,Y ...\n");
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
