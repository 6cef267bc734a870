// CP437 <-> Unicode and the font built from the console font.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"
#include "platform/font8x8.h"

namespace kelvo {

namespace {

struct Glyph {
    uint8_t byte;
    const char* utf8;
};

// The characters the game prints, and a few of the control-range glyphs.
const Glyph KEY_GLYPHS[] = {
    {0x41, "A"}, {0x00, " "}, {0xC4, "─"}, {0xB3, "│"}, {0xDA, "┌"}, {0xBF, "┐"},      {0xC0, "└"},
    {0xD9, "┘"}, {0xC3, "├"}, {0xB4, "┤"}, {0xC2, "┬"}, {0xC1, "┴"}, {0xC5, "┼"},      {0xCD, "═"},
    {0xBA, "║"}, {0xC9, "╔"}, {0xBC, "╝"}, {0xB0, "░"}, {0xB1, "▒"}, {0xB2, "▓"},      {0xDB, "█"},
    {0x82, "é"}, {0x8A, "è"}, {0x85, "à"}, {0x97, "ù"}, {0x87, "ç"}, {0x88, "ê"},      {0x8C, "î"},
    {0x93, "ô"}, {0x90, "É"}, {0xAE, "«"}, {0xAF, "»"}, {0x01, "☺"}, {0x03, "♥"},      {0x10, "►"},
    {0x18, "↑"}, {0x1A, "→"}, {0x7F, "⌂"}, {0xE1, "ß"}, {0xF8, "°"}, {0xFF, "\u00A0"},
};

TEST(Cp437, KeyGlyphsBothWays) {
    for (const Glyph& glyph : KEY_GLYPHS) {
        SCOPED_TRACE(glyph.utf8);
        EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(glyph.byte))), glyph.utf8);
        if (glyph.byte != 0) {
            EXPECT_EQ(utf8ToCp437(glyph.utf8), std::string(1, static_cast<char>(glyph.byte)));
        }
    }
}

TEST(Cp437, EveryByteRoundTripsAndNamesItsOwnCharacter) {
    std::set<char32_t> seen;
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t codePoint = cp437ToUnicode(static_cast<uint8_t>(byte));
        EXPECT_TRUE(seen.insert(codePoint).second) << "byte " << byte << " repeats a character";
        EXPECT_EQ(unicodeToCp437(codePoint), byte);
        all.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), all);
}

TEST(Cp437, Utf8TextsWithWhatCp437CannotHold) {
    struct Case {
        std::string utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"Mémoire insuffisante", "M\x82moire insuffisante"},
        {"« à »\n", "\xAE \x85 \xAF\n"}, // control characters stay themselves
        {"5 €", "5 ?"},                  // no euro sign in CP437
        {"\xF0\x9F\x98\x80!", "?!"},     // a four-byte character
        {"a\xC3", "a?"},                 // truncated sequence at the end
        {"\xC3(b", "?(b"},               // broken continuation byte
        {"\x80x", "?x"},                 // stray continuation byte
        {"β", "\xE1"},                   // beta, drawn as the sharp s
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToCp437(c.utf8), c.cp437) << c.utf8;
    EXPECT_EQ(unicodeToCp437(0x20AC), -1);
    EXPECT_EQ(unicodeToCp437(0x110000), -1);
}

TEST(Cp437, AppendUtf8EncodesEveryLength) {
    struct Case {
        char32_t codePoint;
        const char* utf8;
    };
    const Case cases[] = {{0x41, "A"},
                          {0xE9, "é"},
                          {0x2500, "─"},
                          {0x1F600, "\xF0\x9F\x98\x80"},
                          {0xD800, "\xEF\xBF\xBD"}, // a surrogate is no character
                          {0x110000, "\xEF\xBF\xBD"}};
    for (const Case& c : cases) {
        std::string out;
        appendUtf8(out, c.codePoint);
        EXPECT_EQ(out, c.utf8);
    }
}

// The font was mapped through the console font's Unicode table: the
// glyphs show the characters of their CP437 bytes.
TEST(Font8x8, GlyphsAreThoseOfTheirCharacters) {
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(FONT_8X8[0x20][row], 0) << "space";
        EXPECT_EQ(FONT_8X8[0x00][row], 0) << "byte 0 is a blank";
        EXPECT_EQ(FONT_8X8[0xDB][row], 0xFF) << "full block";
    }
    // é and è are the e with an accent above it, different accents.
    constexpr int E = 'e';
    for (int row = 2; row < 8; ++row) {
        EXPECT_EQ(FONT_8X8[0x82][row], FONT_8X8[E][row]);
        EXPECT_EQ(FONT_8X8[0x8A][row], FONT_8X8[E][row]);
    }
    EXPECT_EQ(FONT_8X8[E][0] | FONT_8X8[E][1], 0);
    EXPECT_NE(FONT_8X8[0x82][0] | FONT_8X8[0x82][1], 0);
    EXPECT_NE(FONT_8X8[0x82][0], FONT_8X8[0x8A][0]);
    // The light shade has about a quarter of its pixels set.
    int shade = 0;
    for (int row = 0; row < 8; ++row) shade += __builtin_popcount(FONT_8X8[0xB0][row]);
    EXPECT_EQ(shade, 16);
}

TEST(Font8x8, BoxDrawingPiecesJoin) {
    // ─ is one full row; │ one column pair in every row; ┌ ┐ └ ┘ ┼ meet them.
    int lineRow = -1;
    for (int row = 0; row < 8; ++row) {
        if (FONT_8X8[0xC4][row] == 0xFF)
            lineRow = row;
        else
            EXPECT_EQ(FONT_8X8[0xC4][row], 0);
    }
    ASSERT_GE(lineRow, 0);
    const uint8_t bar = FONT_8X8[0xB3][0];
    ASSERT_NE(bar, 0);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(FONT_8X8[0xB3][row], bar);
    const uint8_t corners[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC5};
    for (const uint8_t corner : corners) {
        SCOPED_TRACE(static_cast<int>(corner));
        const bool below = corner == 0xDA || corner == 0xBF || corner == 0xC5;
        const bool above = corner == 0xC0 || corner == 0xD9 || corner == 0xC5;
        EXPECT_EQ(FONT_8X8[corner][0] & bar, above ? bar : 0);
        EXPECT_EQ(FONT_8X8[corner][7] & bar, below ? bar : 0);
        // The horizontal stroke reaches the cell's edge on its side.
        const bool right = corner == 0xDA || corner == 0xC0 || corner == 0xC5;
        EXPECT_EQ((FONT_8X8[corner][lineRow] & 0x01) != 0, right);
        EXPECT_EQ((FONT_8X8[corner][lineRow] & 0x80) != 0, !right || corner == 0xC5);
    }
}

} // namespace

} // namespace kelvo
