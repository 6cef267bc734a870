// kelvo-icon FOLDER SOURCE.cpp
//
// Draws Kelvo's icon: the middle of an Othello board (the sixteen squares
// C3 to F6) after the Tiger opening, F5 D6 C3 D3 C4, on a dark rounded
// frame. Writes it as
//   FOLDER/hicolor/scalable/apps/kelvo.svg
//   FOLDER/hicolor/NxN/apps/kelvo.png        for N = 32, 48, 64, 128, 256
// (the layout of the freedesktop icon theme, ready to be installed) and as
// SOURCE.cpp, the 64 x 64 pixels for the window (KELVO_ICON_RGBA, see
// platform/icon.h). The SVG and the pixels come from the same shapes; the
// pixels are each the average of 16 x 16 samples, so edges are smooth at
// every size. Every file is written beside its place and then renamed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <sstream>
#include <string>
#include <vector>

#include "tool_options.h"

namespace {

namespace fs = std::filesystem;

// The squares C3..F6, one row a string, row 3 first: X black, O white.
constexpr const char* POSITION[4] = {"XO..", "XXX.", ".OXX", ".O.."};

// The shapes in units of the icon's side (0..1).
constexpr double FRAME_MARGIN = 0.03, FRAME_RADIUS = 0.12;
// Four squares of 0.205 from 0.09 end at 0.91, so the board is centred, with 0.09 left on both
// sides. LINE is taken out of SQUARE and does not add to it.
constexpr double BOARD_ORIGIN = 0.09, SQUARE = 0.205, LINE = 0.024;
// A radius of 0.082 makes a disc 0.164 wide, inside the 0.181 of green that is left of a square
// after its line.
constexpr double DISC_RADIUS = 0.4 * SQUARE;

struct Colour {
    uint8_t r, g, b;
};
constexpr Colour FRAME = {0x1B, 0x3A, 0x24};
constexpr Colour BOARD = {0x2A, 0x9D, 0x45};
constexpr Colour BLACK = {0x14, 0x14, 0x14};
constexpr Colour WHITE = {0xF4, 0xF4, 0xF0};

constexpr int SIZES[] = {32, 48, 64, 128, 256};
// Must be one of SIZES: main writes the C++ source while it handles the PNG of this size, and
// otherwise would not write it at all.
constexpr int WINDOW_SIZE = 64;
// Samples along one side of a pixel. The work grows with its square: the 256 pixel image alone
// takes 256 x 256 x 256 calls of colourAt(), nearly 17 million.
constexpr int SAMPLES = 16;

bool insideRoundedSquare(double u, double v) {
    // The corner circles have their centres at 0.15 and 0.85. The distance is measured from the
    // square between these, and is 0 along an axis where the point lies within it. At (0.05, 0.05)
    // both parts are 0.10, and 0.02 is more than 0.0144, so the point is outside; at (0.05, 0.5)
    // only one part counts and it is inside.
    const double low = FRAME_MARGIN + FRAME_RADIUS, high = 1 - FRAME_MARGIN - FRAME_RADIUS;
    if (u < FRAME_MARGIN || u > 1 - FRAME_MARGIN || v < FRAME_MARGIN || v > 1 - FRAME_MARGIN)
        return false;
    const double du = u < low ? low - u : (u > high ? u - high : 0);
    const double dv = v < low ? low - v : (v > high ? v - high : 0);
    return du * du + dv * dv <= FRAME_RADIUS * FRAME_RADIUS;
}

double squareStart(int index) {
    // Half of the line lies on either side of a square. Square 0 runs from 0.102 to 0.283 and
    // square 1 starts at 0.307, which leaves a gap of 0.024.
    return BOARD_ORIGIN + index * SQUARE + LINE / 2;
}
double squareCentre(int index) {
    return BOARD_ORIGIN + (index + 0.5) * SQUARE;
}

// The colour of the topmost shape at (u, v); false outside the icon.
bool colourAt(double u, double v, Colour& colour) {
    // Shapes are tried from the bottom up, each one replacing the colour of the one below. When
    // the result is false, colour has not been set.
    if (!insideRoundedSquare(u, v)) return false;
    colour = FRAME;
    // floor and not a plain cast: u = 0.05 gives -0.195, which a cast would turn into column 0 and
    // floor turns into -1, off the board.
    const int column = static_cast<int>(std::floor((u - BOARD_ORIGIN) / SQUARE));
    const int row = static_cast<int>(std::floor((v - BOARD_ORIGIN) / SQUARE));
    if (column < 0 || column > 3 || row < 0 || row > 3) return true;
    // The lines are not drawn as shapes; they are the frame's colour showing between the squares,
    // here and in the SVG.
    if (u < squareStart(column) || u > squareStart(column) + SQUARE - LINE ||
        v < squareStart(row) || v > squareStart(row) + SQUARE - LINE)
        return true;
    colour = BOARD;
    const char disc = POSITION[row][column];
    const double du = u - squareCentre(column), dv = v - squareCentre(row);
    if (disc != '.' && du * du + dv * dv <= DISC_RADIUS * DISC_RADIUS)
        colour = disc == 'X' ? BLACK : WHITE;
    return true;
}

// RGBA, rows top first, straight (not premultiplied) alpha.
std::vector<uint8_t> render(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0;
            // Counts the samples that hit the icon. The colour is averaged over these alone, while
            // alpha is their share of all 256.
            int covered = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    Colour colour;
                    // Samples sit at the middle of their cells, so they lie evenly about the
                    // pixel's centre. Dividing by size brings them to the 0..1 units of the
                    // shapes.
                    if (!colourAt((x + (sx + 0.5) / SAMPLES) / size,
                                  (y + (sy + 0.5) / SAMPLES) / size, colour))
                        continue;
                    r += colour.r;
                    g += colour.g;
                    b += colour.b;
                    ++covered;
                }
            }
            uint8_t* out = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            // Guards the division. A pixel wholly outside keeps the zeros the vector began with,
            // and its alpha comes out as 0.
            if (covered > 0) {
                // Dividing by covered keeps edge pixels from darkening. With 128 of 256 samples on
                // the frame and the rest outside, the colour is still exactly FRAME and alpha is
                // 127.5, rounded to 128.
                out[0] = static_cast<uint8_t>(std::lround(r / covered));
                out[1] = static_cast<uint8_t>(std::lround(g / covered));
                out[2] = static_cast<uint8_t>(std::lround(b / covered));
            }
            out[3] = static_cast<uint8_t>(std::lround(255.0 * covered / (SAMPLES * SAMPLES)));
        }
    }
    return pixels;
}

std::string hex(Colour colour) {
    // Exactly enough for "#", six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

std::string svg() {
    // In units of 1/256 of the side, the size of the largest PNG.
    const auto at = [](double value) {
        std::ostringstream text;
        // Two decimals are kept: a square's start of 0.102 is 26.112 and is written as 26.11.
        text << std::round(value * 256 * 100) / 100;
        return text.str();
    };
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n";
    out << "  <title>Kelvo</title>\n";
    // The elements are written in the order colourAt() tries its shapes, since in SVG a later
    // element covers an earlier one. A change to a shape here needs the same change there, or the
    // SVG and the PNGs will differ.
    out << "  <rect x=\"" << at(FRAME_MARGIN) << "\" y=\"" << at(FRAME_MARGIN) << "\" width=\""
        << at(1 - 2 * FRAME_MARGIN) << "\" height=\"" << at(1 - 2 * FRAME_MARGIN) << "\" rx=\""
        << at(FRAME_RADIUS) << "\" fill=\"" << hex(FRAME) << "\"/>\n";
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out << "  <rect x=\"" << at(squareStart(column)) << "\" y=\"" << at(squareStart(row))
                << "\" width=\"" << at(SQUARE - LINE) << "\" height=\"" << at(SQUARE - LINE)
                << "\" fill=\"" << hex(BOARD) << "\"/>\n";
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const char disc = POSITION[row][column];
            if (disc == '.') continue;
            out << "  <circle cx=\"" << at(squareCentre(column)) << "\" cy=\""
                << at(squareCentre(row)) << "\" r=\"" << at(DISC_RADIUS) << "\" fill=\""
                << hex(disc == 'X' ? BLACK : WHITE) << "\"/>\n";
        }
    out << "</svg>\n";
    return out.str();
}

std::string cppSource(const std::vector<uint8_t>& pixels) {
    std::ostringstream out;
    out << "// Generated by kelvo-icon: Kelvo's icon at " << WINDOW_SIZE << " x " << WINDOW_SIZE
        << " pixels, RGBA.\n#include \"platform/icon.h\"\n\nnamespace kelvo {\n\n"
        << "const uint8_t KELVO_ICON_RGBA[KELVO_ICON_SIZE * KELVO_ICON_SIZE * 4] = {";
    // Sixteen numbers a line are four pixels, so the 16384 numbers of a 64 x 64 icon take 1024
    // lines. KELVO_ICON_SIZE in the header must equal WINDOW_SIZE: if it is smaller the generated
    // file does not compile, and if larger the rest of the array is zero.
    for (size_t i = 0; i < pixels.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(pixels[i]) << ",";
    out << "\n};\n\n} // namespace kelvo\n";
    return out.str();
}

// Writes the file beside its place, then puts it there.
bool replaceWith(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    // The result is not tested here: if the folder cannot be made, opening the temporary file
    // fails and the flush below reports it.
    fs::create_directories(path.parent_path(), error);
    // In the same folder as the target, so the rename stays within one file system.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Forces the buffered bytes out, so that a full disk is noticed before the old file is
        // replaced. The block closes the file before the rename.
        if (!out.flush()) return false;
    }
    // Sets error afresh, so a failure left by the folder step does not count against a rename that
    // worked.
    fs::rename(temporary, path, error);
    return !error;
}

bool pngBytes(const std::vector<uint8_t>& pixels, int size, std::string& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports an error in the calls below by jumping back to this setjmp, which then
    // returns non-zero, so one branch frees the structures for both kinds of failure. Code added
    // after it must not rely on destructors being run by that jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Sends the PNG to memory, so that replaceWith() can write it whole. Data is appended, so
    // bytes must come in empty.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A row is size * 4 bytes, and its rows and alpha go in as render() made them, since PNG also
    // stores the top row first and alpha that is not premultiplied.
    for (int y = 0; y < size; ++y) png_write_row(png, &pixels[static_cast<size_t>(y) * size * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

const kelvo::ToolHelp HELP = {"kelvo-icon", "usage: kelvo-icon FOLDER SOURCE.cpp\n",
                              "\n"
                              "Draws Kelvo's icon: the icon theme's SVG and PNG files under\n"
                              "FOLDER/hicolor, and the window's 64 x 64 pixels as C++ source.\n"
                              "Run by the build.\n"
                              "\n"
                              "  --help     show this text and exit\n"
                              "  --version  show the name and version and exit\n"};

int main(int argc, char** argv) {
    // Comes before the argument count is tested, or --help alone would be a usage error.
    kelvo::answerHelpOrVersion(argc, argv, HELP);
    if (argc != 3 || kelvo::isOption(argv[1]) || kelvo::isOption(argv[2])) kelvo::usageError(HELP);
    const fs::path folder = argv[1];
    const auto fail = [](const fs::path& path) {
        std::fprintf(stderr, "kelvo-icon: %s: cannot write\n", path.c_str());
        return 1;
    };
    const fs::path scalable = folder / "hicolor/scalable/apps/kelvo.svg";
    // The first file that cannot be written ends the run with status 1; those already written
    // stay.
    if (!replaceWith(scalable, svg())) return fail(scalable);
    for (const int size : SIZES) {
        const std::vector<uint8_t> pixels = render(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path path = folder / "hicolor" / name / "apps/kelvo.png";
        std::string bytes;
        if (!pngBytes(pixels, size, bytes) || !replaceWith(path, bytes)) return fail(path);
        // Takes the same pixels as the 64 x 64 PNG, so the window's icon and that file match
        // exactly.
        if (size == WINDOW_SIZE && !replaceWith(argv[2], cppSource(pixels))) return fail(argv[2]);
    }
    return 0;
}
