// A picture drawn once and made into an SVG document or a PNG image: lines,
// rectangles, circles and anti-aliased text in the system's sans-serif
// font, drawn by cairo. Text is measured in the same font, with the same
// metrics for both kinds, so that a layout made for one fits the other.
// The bytes are made in memory, for a caller that replaces a file whole.
//
// Coordinates are pixels (SVG user units) from the top left corner;
// colours 0xRRGGBB.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

enum class PictureKind { SVG, PNG };
enum class TextAnchor { START, MIDDLE, END };

struct TextSize {
    double width = 0;   // the advance of the whole text
    double ascent = 0;  // above the baseline
    double descent = 0; // below it
};

struct Stroke {
    uint32_t colour = 0x000000;
    double width = 1;
    double dash = 0; // the length of each dash and of each gap; 0 is solid
};

class VectorPicture {
  public:
    VectorPicture(PictureKind kind, int width, int height);
    ~VectorPicture();
    VectorPicture(const VectorPicture&) = delete;
    VectorPicture& operator=(const VectorPicture&) = delete;

    // The size of UTF-8 text at `size` pixels.
    TextSize measure(const std::string& text, double size, bool bold = false) const;

    void line(double x1, double y1, double x2, double y2, const Stroke& stroke);
    // A line through the points (x0, y0, x1, y1, ...), joined round.
    void path(const std::vector<double>& points, const Stroke& stroke);
    void rectangle(double x, double y, double width, double height, uint32_t fill);
    void rectangleOutline(double x, double y, double width, double height, const Stroke& stroke);
    void circle(double x, double y, double radius, uint32_t fill, const Stroke& outline);
    // Text with its baseline at y, its start, middle or end at x, turned
    // by `degrees` (counter-clockwise) around that point.
    void text(double x, double y, const std::string& utf8, double size, uint32_t colour,
              TextAnchor anchor = TextAnchor::START, bool bold = false, double degrees = 0);

    // The SVG document or the PNG file; false when cairo could not make it.
    // The picture is done then: nothing more is drawn or measured.
    bool finish(std::vector<uint8_t>& bytes);

  private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

} // namespace kelvo
