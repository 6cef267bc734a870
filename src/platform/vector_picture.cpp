// The picture through cairo: an SVG surface writing into memory, or an
// image surface encoded as PNG at the end. Both draw with the same font
// options (no hinting of the metrics), so text measures the same on both.
#include "platform/vector_picture.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <fontconfig/fontconfig.h>

namespace kelvo {

namespace {

// Draws lines, shapes and text through one cairo context and hands the result over as the bytes of
// an SVG or PNG. The constructor picks the surface by kind; the drawing methods then put their
// marks on the context in call order, later ones on top. finish() ends the picture and sets the
// context to null, which is the mark the other methods test: drawing then does nothing and
// measure() returns an empty size.
constexpr const char* FONT = "sans-serif";

// The closure is the vector to append to: the surface's own svg buffer for SVG, the caller's
// vector in finish() for PNG.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The colour is 0xRRGGBB and the top eight bits are ignored: 0xFF8000 gives 1.0, about 0.502 and
// 0.
void setColour(cairo_t* cairo, uint32_t colour) {
    cairo_set_source_rgb(cairo, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         (colour & 0xFF) / 255.0);
}

void setStroke(cairo_t* cairo, const Stroke& stroke) {
    setColour(cairo, stroke.colour);
    cairo_set_line_width(cairo, stroke.width);
    if (stroke.dash > 0) {
        const double dashes[] = {stroke.dash, stroke.dash};
        cairo_set_dash(cairo, dashes, 2, 0);
    } else {
        // The dash pattern stays in the context, so a solid stroke must clear what an earlier
        // dashed one left.
        cairo_set_dash(cairo, nullptr, 0, 0);
    }
}

// cairo and fontconfig keep the fonts they found for the whole process;
// they are let go at its end, so that a leak checker finds nothing left.
void releaseFonts() {
    // cairo lets go of its fonts first, because they refer to fontconfig's data, which FcFini
    // frees.
    cairo_debug_reset_static_data();
    FcFini();
}

void releaseFontsAtExit() {
    // A static local is initialised once, so the handler is registered once however many pictures
    // are made.
    static const bool registered = std::atexit(releaseFonts) == 0;
    (void)registered;
}

void setFont(cairo_t* cairo, double size, bool bold) {
    cairo_select_font_face(cairo, FONT, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, size);
}

} // namespace

struct VectorPicture::Surface {
    PictureKind kind;
    std::vector<uint8_t> svg; // what the SVG surface has written so far
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;

    // The body runs before the members are destroyed, so svg still exists if destroying an
    // unfinished SVG surface writes its remaining output. finish() nulls both pointers, so nothing
    // is released twice.
    ~Surface() {
        if (cairo != nullptr) cairo_destroy(cairo);
        if (surface != nullptr) cairo_surface_destroy(surface);
    }
};

VectorPicture::VectorPicture(PictureKind kind, int width, int height)
    : surface_(std::make_unique<Surface>()) {
    releaseFontsAtExit();
    Surface& s = *surface_;
    s.kind = kind;
    if (kind == PictureKind::SVG) {
        // cairo keeps the address of svg until the surface is finished; the Surface lives on the
        // heap and must not be moved or copied.
        s.surface = cairo_svg_surface_create_for_stream(appendBytes, &s.svg, width, height);
        cairo_svg_surface_set_document_unit(s.surface, CAIRO_SVG_UNIT_PX);
    } else {
        // The image has no alpha and starts black wherever nothing is drawn.
        s.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    s.cairo = cairo_create(s.surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(s.cairo, options);
    // The context took its own copy of the options.
    cairo_font_options_destroy(options);
    cairo_set_line_join(s.cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(s.cairo, CAIRO_LINE_CAP_ROUND);
}

VectorPicture::~VectorPicture() = default;

TextSize VectorPicture::measure(const std::string& text, double size, bool bold) const {
    cairo_t* cairo = surface_->cairo;
    if (cairo == nullptr) return {};
    cairo_save(cairo);
    setFont(cairo, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cairo, &font);
    cairo_restore(cairo);
    // The width is the advance, so trailing spaces count; ascent and descent are the font's, the
    // same for any text of that size and weight.
    return TextSize{extents.x_advance, font.ascent, font.descent};
}

void VectorPicture::line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
    path({x1, y1, x2, y2}, stroke);
}

void VectorPicture::path(const std::vector<double>& points, const Stroke& stroke) {
    if (points.size() < 4) return;
    cairo_t* cairo = surface_->cairo;
    if (cairo == nullptr) return; // finished
    cairo_move_to(cairo, points[0], points[1]);
    // An odd number at the end is ignored: five values draw one segment.
    for (size_t i = 2; i + 1 < points.size(); i += 2)
        cairo_line_to(cairo, points[i], points[i + 1]);
    setStroke(cairo, stroke);
    cairo_stroke(cairo);
}

void VectorPicture::rectangle(double x, double y, double width, double height, uint32_t fill) {
    cairo_t* cairo = surface_->cairo;
    if (cairo == nullptr) return; // finished
    cairo_rectangle(cairo, x, y, width, height);
    setColour(cairo, fill);
    cairo_fill(cairo);
}

void VectorPicture::rectangleOutline(double x, double y, double width, double height,
                                     const Stroke& stroke) {
    cairo_t* cairo = surface_->cairo;
    if (cairo == nullptr) return; // finished
    cairo_rectangle(cairo, x, y, width, height);
    setStroke(cairo, stroke);
    cairo_stroke(cairo);
}

void VectorPicture::circle(double x, double y, double radius, uint32_t fill,
                           const Stroke& outline) {
    cairo_t* cairo = surface_->cairo;
    if (cairo == nullptr) return; // finished
    // Without a new sub-path, a current point left by text() would be joined to the circle by a
    // line; cairo_restore does not bring the path back.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, y, radius, 0, 2 * M_PI);
    setColour(cairo, fill);
    // The path is kept for the outline, which is centred on the edge: radius 5 with width 2
    // reaches 6.
    cairo_fill_preserve(cairo);
    setStroke(cairo, outline);
    cairo_stroke(cairo);
}

void VectorPicture::text(double x, double y, const std::string& utf8, double size, uint32_t colour,
                         TextAnchor anchor, bool bold, double degrees) {
    cairo_t* cairo = surface_->cairo;
    if (cairo == nullptr) return; // finished
    cairo_save(cairo);
    setFont(cairo, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, utf8.c_str(), &extents);
    // For an advance of 40 the text moves back by 0, 20 or 40.
    const double shift = anchor == TextAnchor::START    ? 0
                         : anchor == TextAnchor::MIDDLE ? extents.x_advance / 2
                                                        : extents.x_advance;
    cairo_translate(cairo, x, y);
    // Moving the origin first makes the text turn about its anchor. cairo's positive angles run
    // clockwise on the screen, so the minus makes 90 degrees read upwards.
    cairo_rotate(cairo, -degrees * M_PI / 180);
    cairo_move_to(cairo, -shift, 0);
    setColour(cairo, colour);
    cairo_show_text(cairo, utf8.c_str());
    cairo_restore(cairo);
}

bool VectorPicture::finish(std::vector<uint8_t>& bytes) {
    Surface& s = *surface_;
    bytes.clear();
    // A cairo context keeps its first error, so a failure in an earlier drawing call shows here. A
    // second call also ends here, with bytes empty.
    if (s.cairo == nullptr || cairo_status(s.cairo) != CAIRO_STATUS_SUCCESS) return false;
    cairo_destroy(s.cairo);
    s.cairo = nullptr;
    cairo_surface_flush(s.surface);
    bool made = false;
    if (s.kind == PictureKind::SVG) {
        // The document is whole once the surface is finished.
        cairo_surface_finish(s.surface);
        made = cairo_surface_status(s.surface) == CAIRO_STATUS_SUCCESS;
        // Taken only after the surface is finished, since finishing writes the end of the document
        // into svg.
        bytes = std::move(s.svg);
    } else {
        made = cairo_surface_write_to_png_stream(s.surface, appendBytes, &bytes) ==
               CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(s.surface);
    s.surface = nullptr;
    return made;
}

} // namespace kelvo
