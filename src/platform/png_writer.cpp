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

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Writes rows to an open file, or with `bytes` to memory; false when libpng
// reports an error. Kept free of objects with destructors, because libpng
// leaves through longjmp.
bool writeRows(std::FILE* file, std::vector<uint8_t>* bytes, int width, int height,
               const png_color* palette, png_bytep* rows) {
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
    if (bytes != nullptr)
        png_set_write_fn(png, bytes, appendBytes, flushNothing);
    else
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

namespace {

// The surface's palette and rows, as the writer takes them.
struct PngImage {
    png_color palette[16];
    std::vector<png_byte> image;
    std::vector<png_bytep> rows;
};

void prepareImage(const PixelSurface& surface, const std::vector<uint8_t>& pixels, PngImage& out) {
    for (int i = 0; i < 16; ++i) {
        const uint32_t rgb = PixelSurface::paletteRgb(static_cast<uint8_t>(i));
        out.palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                          static_cast<png_byte>(rgb)};
    }
    out.image.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        out.image[i] = surface.colours() == 2 ? (pixels[i] == 0 ? 0 : 7) : pixels[i];
    out.rows.resize(static_cast<size_t>(surface.height()));
    for (int y = 0; y < surface.height(); ++y)
        out.rows[y] = &out.image[static_cast<size_t>(y) * surface.width()];
}

} // namespace

bool PixelSurface::writePng(const std::string& path) const {
    if (!isOpen()) return false;
    PngImage image;
    prepareImage(*this, pixels_, image);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written =
        writeRows(file, nullptr, width_, height_, image.palette, image.rows.data());
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

bool PixelSurface::encodePng(std::vector<uint8_t>& bytes) const {
    bytes.clear();
    if (!isOpen()) return false;
    PngImage image;
    prepareImage(*this, pixels_, image);
    return writeRows(nullptr, &bytes, width_, height_, image.palette, image.rows.data());
}

} // namespace kelvo
