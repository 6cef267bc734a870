// kelvo-mkfont PSF-FILE OUTPUT.cpp
//
// Builds the 8 x 8 font of the graphics surface from a Linux console font
// (PSF version 1 or 2, uncompressed) that carries a Unicode table: for each
// CP437 byte it looks up the glyph of that byte's Unicode character and
// writes the 256 glyphs as the C++ array FONT_8X8. The font is thus the VGA
// console font itself, not a drawing of ours.
//
// PSF1 layout: bytes 0-1 magic 36 04, byte 2 mode (bit 0: 512 glyphs,
// bits 1-2: a Unicode table follows), byte 3 bytes per glyph (= height);
// then the glyphs; then per glyph little-endian 16-bit code points ending
// with FFFF, FFFE starting a sequence of several code points.
// PSF2 layout: bytes 0-3 magic 72 B5 4A 86, then little-endian 32-bit
// version, header size, flags (bit 0: Unicode table), glyph count, bytes per
// glyph, height, width; glyphs from the header size on; then per glyph
// UTF-8 characters ending with byte FF, FE starting a sequence.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

struct Font {
    int glyphCount = 0;
    int height = 0;
    int width = 0;
    int bytesPerGlyph = 0;
    std::vector<uint8_t> glyphs;
    std::map<char32_t, int> glyphOf; // code point -> glyph index
};

uint32_t le32(const std::vector<uint8_t>& data, size_t at) {
    return data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
           static_cast<uint32_t>(data[at + 3]) << 24;
}

// Records a code point for a glyph; the first glyph named wins.
void addMapping(Font& font, char32_t codePoint, int glyph) {
    font.glyphOf.emplace(codePoint, glyph);
}

bool parsePsf1(const std::vector<uint8_t>& data, Font& font, std::string& error) {
    if (data.size() < 4) return error = "truncated header", false;
    const int mode = data[2];
    font.glyphCount = (mode & 1) ? 512 : 256;
    font.height = data[3];
    font.width = 8;
    font.bytesPerGlyph = data[3];
    const size_t glyphEnd = 4 + static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph;
    if (data.size() < glyphEnd) return error = "truncated glyphs", false;
    font.glyphs.assign(data.begin() + 4, data.begin() + glyphEnd);
    if ((mode & 6) == 0) return error = "no Unicode table", false;
    size_t at = glyphEnd;
    for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
        bool inSequence = false;
        while (true) {
            if (at + 2 > data.size()) return error = "truncated Unicode table", false;
            const char32_t value = data[at] | data[at + 1] << 8;
            at += 2;
            if (value == 0xFFFF) break;
            if (value == 0xFFFE)
                inSequence = true;
            else if (!inSequence)
                addMapping(font, value, glyph);
        }
    }
    return true;
}

bool parsePsf2(const std::vector<uint8_t>& data, Font& font, std::string& error) {
    if (data.size() < 32) return error = "truncated header", false;
    const uint32_t headerSize = le32(data, 8);
    const uint32_t flags = le32(data, 12);
    font.glyphCount = static_cast<int>(le32(data, 16));
    font.bytesPerGlyph = static_cast<int>(le32(data, 20));
    font.height = static_cast<int>(le32(data, 24));
    font.width = static_cast<int>(le32(data, 28));
    if (font.glyphCount <= 0 || font.glyphCount > 65536 || font.bytesPerGlyph <= 0 ||
        font.bytesPerGlyph > 4096)
        return error = "unusable header", false;
    const size_t glyphEnd = headerSize + static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph;
    if (headerSize < 32 || data.size() < glyphEnd) return error = "truncated glyphs", false;
    font.glyphs.assign(data.begin() + headerSize, data.begin() + glyphEnd);
    if ((flags & 1) == 0) return error = "no Unicode table", false;
    size_t at = glyphEnd;
    for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
        bool inSequence = false;
        while (true) {
            if (at >= data.size()) return error = "truncated Unicode table", false;
            const uint8_t lead = data[at];
            if (lead == 0xFF) {
                ++at;
                break;
            }
            if (lead == 0xFE) {
                inSequence = true;
                ++at;
                continue;
            }
            // One UTF-8 character.
            int length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                                                 : 4;
            if (at + length > data.size()) return error = "truncated Unicode table", false;
            char32_t value = length == 1 ? lead : lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) value = value << 6 | (data[at + k] & 0x3F);
            at += length;
            if (!inSequence) addMapping(font, value, glyph);
        }
    }
    return true;
}

// Look-alikes for the few CP437 characters that a Unicode console font
// (Uni2 among them) does not name; the program never prints them, but the
// font table has a glyph for every byte.
char32_t fallback(char32_t codePoint) {
    switch (codePoint) {
    case 0x00A0: return 0x0020; // no-break space
    case 0x2219: return 0x00B7; // bullet operator: the middle dot
    case 0x25BA: return 0x25B6; // black right-pointing pointer: the triangle
    case 0x25C4: return 0x25C0; // black left-pointing pointer: the triangle
    case 0x20A7: return 0x0050; // peseta sign: P
    case 0x2310: return 0x00AC; // reversed not sign: the not sign
    case 0x221E: return 0x006F; // infinity: o
    case 0x2229: return 0x006E; // intersection: n
    case 0x2261: return 0x039E; // identical to: capital xi, three bars
    default: return 0;
    }
}

} // namespace

const ToolHelp HELP = {"kelvo-mkfont", "usage: kelvo-mkfont PSF-FILE OUTPUT.cpp\n",
                       "\n"
                       "Writes the window's 8 x 8 font, the CP437 glyphs of the console font\n"
                       "PSF-FILE (uncompressed, with a Unicode table), as C++ source. Run by\n"
                       "the build.\n"
                       "\n"
                       "  --help     show this text and exit\n"
                       "  --version  show the name and version and exit\n"};

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    if (argc != 3 || isOption(argv[1]) || isOption(argv[2])) usageError(HELP);
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "kelvo-mkfont: cannot read %s\n", argv[1]);
        return 1;
    }

    Font font;
    std::string error = "not a PSF font";
    bool parsed = false;
    if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) {
        parsed = parsePsf1(data, font, error);
    } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
               data[3] == 0x86) {
        parsed = parsePsf2(data, font, error);
    }
    if (parsed && (font.width != 8 || font.height != 8 || font.bytesPerGlyph != 8)) {
        error = "not an 8 x 8 font";
        parsed = false;
    }
    if (!parsed) {
        std::fprintf(stderr, "kelvo-mkfont: %s: %s\n", argv[1], error.c_str());
        return 1;
    }

    std::string out = "// Generated by kelvo-mkfont from a console font; do not edit.\n"
                      "#include \"platform/font8x8.h\"\n\n"
                      "namespace kelvo {\n\n"
                      "const uint8_t FONT_8X8[256][8] = {\n";
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = cp437ToUnicode(static_cast<uint8_t>(byte));
        auto found = font.glyphOf.find(codePoint);
        if (found == font.glyphOf.end() && fallback(codePoint) != 0)
            found = font.glyphOf.find(fallback(codePoint));
        if (found == font.glyphOf.end()) {
            std::fprintf(stderr, "kelvo-mkfont: %s has no glyph for U+%04X (CP437 byte 0x%02X)\n",
                         argv[1], static_cast<unsigned>(codePoint), byte);
            return 1;
        }
        char line[96];
        const uint8_t* glyph =
            &font.glyphs[static_cast<size_t>(found->second) * font.bytesPerGlyph];
        std::snprintf(
            line, sizeof line,
            "    {0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}, // %02X\n",
            glyph[0], glyph[1], glyph[2], glyph[3], glyph[4], glyph[5], glyph[6], glyph[7], byte);
        out += line;
    }
    out += "};\n\n} // namespace kelvo\n";

    std::FILE* file = std::fopen(argv[2], "w");
    if (file == nullptr || std::fputs(out.c_str(), file) < 0 || std::fclose(file) != 0) {
        std::fprintf(stderr, "kelvo-mkfont: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
