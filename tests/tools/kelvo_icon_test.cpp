// Kelvo's icon as the build drew it: every PNG size shows the centre of the
// board after the Tiger opening as the game's own rules play it, the SVG
// holds the same discs, and the window's compiled pixels are the 64 px PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <png.h>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_record.h"
#include "platform/icon.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

const std::string ICONS = KELVO_ICON_FOLDER;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

bool readPng(const std::string& path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGBA;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

// The squares C3..F6 after F5 D6 C3 D3 C4, row 3 first, by the game's rules.
std::vector<int8_t> tigerCentre() {
    resetGameState();
    Colour side = BLACK;
    for (const int square : parseMoves("F5 D6 C3 D3 C4")) {
        EXPECT_EQ(playMove(square, side), 1);
        side = opponentOf(side);
    }
    std::vector<int8_t> cells;
    for (int row = 3; row <= 6; ++row)
        for (int column = 3; column <= 6; ++column)
            cells.push_back(currentBoard[squareAt(column, row)]);
    return cells;
}

TEST(KelvoIcon, EverySizeShowsTheTigerOnAGreenBoard) {
    const std::vector<int8_t> cells = tigerCentre();
    for (const int size : {32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        Image image;
        ASSERT_TRUE(readPng(ICONS + "/hicolor/" + name + "/apps/kelvo.png", image)) << name;
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        // The corners are transparent; the middle of each square shows its disc.
        EXPECT_EQ(image.at(0, 0)[3], 0) << name;
        EXPECT_EQ(image.at(size - 1, size - 1)[3], 0) << name;
        for (int i = 0; i < 16; ++i) {
            // The squares' middles, at 0.09 + (k + 1/2) x 0.205 of the side.
            const int x = int((0.09 + (i % 4 + 0.5) * 0.205) * size);
            const int y = int((0.09 + (i / 4 + 0.5) * 0.205) * size);
            const uint8_t* p = image.at(x, y);
            SCOPED_TRACE(testing::Message() << name << " square " << i);
            EXPECT_EQ(p[3], 255);
            if (cells[i] == BLACK) {
                EXPECT_LT(p[0] + p[1] + p[2], 120);
            } else if (cells[i] == WHITE) {
                EXPECT_GT(p[0] + p[1] + p[2], 650);
            } else {
                EXPECT_GT(p[1], p[0] + 80);
                EXPECT_GT(p[1], p[2] + 80);
            }
        }
    }
}

TEST(KelvoIcon, TheSvgHoldsTheSameDiscs) {
    std::ifstream in(ICONS + "/hicolor/scalable/apps/kelvo.svg");
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(svg.empty());
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    // Each disc's middle, in 256ths, with the colour of the 256 px PNG there.
    Image image;
    ASSERT_TRUE(readPng(ICONS + "/hicolor/256x256/apps/kelvo.png", image));
    int discs = 0;
    for (size_t at = svg.find("<circle"); at != std::string::npos;
         at = svg.find("<circle", at + 1), ++discs) {
        double x = 0, y = 0, r = 0;
        unsigned colour = 0;
        ASSERT_EQ(std::sscanf(svg.c_str() + at,
                              "<circle cx=\"%lf\" cy=\"%lf\" r=\"%lf\" fill=\"#%x\"", &x, &y, &r,
                              &colour),
                  4)
            << svg.substr(at, 80);
        const uint8_t* p = image.at(int(x), int(y));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], (colour >> (16 - 8 * c)) & 0xFF, 2) << svg.substr(at, 80);
    }
    const std::vector<int8_t> cells = tigerCentre();
    EXPECT_EQ(discs, 16 - std::count(cells.begin(), cells.end(), EMPTY));
}

TEST(KelvoIcon, TheWindowShowsTheSixtyFourPixelImage) {
    Image image;
    ASSERT_TRUE(readPng(ICONS + "/hicolor/64x64/apps/kelvo.png", image));
    ASSERT_EQ(image.width, KELVO_ICON_SIZE);
    const std::vector<uint8_t> compiled(KELVO_ICON_RGBA, KELVO_ICON_RGBA + sizeof KELVO_ICON_RGBA);
    EXPECT_TRUE(compiled == image.rgba);
}

} // namespace

} // namespace kelvo
