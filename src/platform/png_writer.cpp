// The surface as a PNG file: an 8-bit paletted image holding the 16
// palette colours, each pixel its index (in the two-colour mode the index
// it shows as, 0 or 7). Written with libpng.
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

#include "platform/pixel_surface.h"

namespace kelvo {

namespace {

// Writes rows to an open file; false when libpng reports an error. Kept free
// of objects with destructors, because libpng leaves through longjmp.
bool writeRows(std::FILE* file, int width, int height, const png_color* palette, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool PixelSurface::writePng(const std::string& path) const {
    if (!isOpen()) return false;
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const uint32_t rgb = paletteRgb(static_cast<uint8_t>(i));
        palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                      static_cast<png_byte>(rgb)};
    }
    std::vector<png_byte> image(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i)
        image[i] = colours_ == 2 ? (pixels_[i] == 0 ? 0 : 7) : pixels_[i];
    std::vector<png_bytep> rows(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) rows[y] = &image[static_cast<size_t>(y) * width_];

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = writeRows(file, width_, height_, palette, rows.data());
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

} // namespace kelvo
