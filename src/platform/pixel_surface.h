// The graphics screen as data: an indexed framebuffer (palette colours
// 0..15) with the drawing primitives the game uses, rasterised by our own
// code. The window backend scales and shows it; tests read its pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

class PixelSurface {
  public:
    PixelSurface() = default;
    void open(int width, int height, int colours); // cleared to colour 0
    void close();
    bool isOpen() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // 16 in the 640x350 mode; 2 in the 640x200 mode, where every non-zero
    // colour index shows as the foreground (light grey).
    int colours() const { return colours_; }

    uint8_t pixel(int x, int y) const; // 0 outside the surface
    void setPixel(int x, int y, uint8_t colour);
    // Solid rectangle, both corners included, clipped to the surface.
    void fillRectangle(int x1, int y1, int x2, int y2, uint8_t colour);
    void drawLine(int x1, int y1, int x2, int y2, uint8_t colour);
    // Solid ellipse around (cx, cy) with radii rx, ry, then its outline.
    void fillEllipse(int cx, int cy, int rx, int ry, uint8_t fill, uint8_t outline);
    // CP437 text in the 8 x 8 font, top-left pixel at (x, y); only the glyph
    // pixels are set, the background is left as it is.
    void drawText(int x, int y, const uint8_t* bytes, int count, uint8_t colour);

    // RGB of a palette index (the standard 16-colour palette).
    static uint32_t paletteRgb(uint8_t colour);
    // RGB a pixel of this colour shows as on this surface: the palette
    // colour, or in the two-colour mode light grey for every non-zero index.
    uint32_t displayRgb(uint8_t colour) const;
    // Writes the surface as a PNG with palette colours; false on failure.
    bool writePng(const std::string& path) const;
    // The same PNG file in memory (for a tool that replaces a file whole);
    // false on failure.
    bool encodePng(std::vector<uint8_t>& bytes) const;

    // Bumped by every change, so a backend knows when to present again.
    uint64_t generation() const { return generation_; }

  private:
    int width_ = 0, height_ = 0, colours_ = 16;
    std::vector<uint8_t> pixels_;
    uint64_t generation_ = 0;
};

} // namespace kelvo
