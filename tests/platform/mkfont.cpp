// kelvo-mkfont: the font table built from a console font through its
// Unicode table, from small PSF1 and PSF2 fixtures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <vector>

#include "platform/cp437.h"

namespace kelvo {

namespace {

namespace fs = std::filesystem;

// The fixture's glyph k is 8 rows of the byte k, and its Unicode table
// names the character of CP437 byte k + 1: a tool that took glyphs by
// position instead of through the table would be off by one everywhere.
int byteShownBy(int glyph) {
    return (glyph + 1) % 256;
}
int glyphOfByte(int byte) {
    return byte == 0 ? 0x1F : (byte + 255) % 256;
} // byte 0 is a blank

void putLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> psf2(int height, bool table, int leaveOut = -1) {
    std::vector<uint8_t> out = {0x72, 0xB5, 0x4A, 0x86};
    for (const uint32_t field : {0u, 32u, table ? 1u : 0u, 256u, static_cast<uint32_t>(height),
                                 static_cast<uint32_t>(height), 8u})
        putLe32(out, field);
    for (int glyph = 0; glyph < 256; ++glyph)
        out.insert(out.end(), height, static_cast<uint8_t>(glyph));
    if (!table) return out;
    for (int glyph = 0; glyph < 256; ++glyph) {
        const int byte = byteShownBy(glyph);
        if (byte != 0 && byte != leaveOut) {
            std::string utf8;
            appendUtf8(utf8, cp437ToUnicode(static_cast<uint8_t>(byte)));
            out.insert(out.end(), utf8.begin(), utf8.end());
        }
        if (glyph == 5) {
            // A sequence (A with a combining accent) names no single character.
            out.push_back(0xFE);
            std::string sequence;
            appendUtf8(sequence, U'A');
            appendUtf8(sequence, 0x0301);
            out.insert(out.end(), sequence.begin(), sequence.end());
        }
        out.push_back(0xFF);
    }
    return out;
}

std::vector<uint8_t> psf1() {
    std::vector<uint8_t> out = {0x36, 0x04, 0x02, 8};
    for (int glyph = 0; glyph < 256; ++glyph) out.insert(out.end(), 8, static_cast<uint8_t>(glyph));
    for (int glyph = 0; glyph < 256; ++glyph) {
        const int byte = byteShownBy(glyph);
        const auto put16 = [&](uint32_t value) {
            out.push_back(static_cast<uint8_t>(value));
            out.push_back(static_cast<uint8_t>(value >> 8));
        };
        if (byte != 0) put16(cp437ToUnicode(static_cast<uint8_t>(byte)));
        if (glyph == 5) {
            put16(0xFFFE);
            put16('A');
            put16(0x0301);
        }
        put16(0xFFFF);
    }
    return out;
}

class MakeFont : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kelvo-mkfont-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the tool on the bytes; its exit status, and the table it wrote.
    int run(const std::vector<uint8_t>& font, std::string& table) {
        const fs::path input = folder_ / "font.psf", output = folder_ / "font8x8.cpp";
        std::ofstream(input, std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()),
                   static_cast<std::streamsize>(font.size()));
        fs::remove(output);
        const std::string command = std::string(KELVO_BIN_DIR) + "/kelvo-mkfont " + input.string() +
                                    " " + output.string() + " 2>/dev/null";
        const int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(output).rdbuf();
        table = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path folder_;
};

// The row of the table for a byte, e.g. "{0x1F, ... }, // 00".
std::string rowOf(const std::string& table, int byte) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "// %02X\n", byte);
    const size_t end = table.find(tag);
    if (end == std::string::npos) return "";
    const size_t start = table.rfind('{', end);
    return table.substr(start, table.find('}', start) - start + 1);
}

std::string glyphRow(int glyph) {
    char row[80];
    std::snprintf(row, sizeof row,
                  "{0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}", glyph, glyph,
                  glyph, glyph, glyph, glyph, glyph, glyph);
    return row;
}

TEST_F(MakeFont, GlyphsAreTakenThroughTheUnicodeTableOfBothVersions) {
    for (const auto& font : {psf2(8, true), psf1()}) {
        std::string table;
        ASSERT_EQ(run(font, table), 0);
        for (int byte = 0; byte < 256; ++byte)
            EXPECT_EQ(rowOf(table, byte), glyphRow(glyphOfByte(byte))) << "byte " << byte;
    }
}

TEST_F(MakeFont, UnusableFontsAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> font;
    };
    const std::vector<uint8_t> whole = psf2(8, true);
    const std::vector<uint8_t> truncated(whole.begin(), whole.begin() + 2000);
    const Case cases[] = {
        {"8 x 16 glyphs", psf2(16, true)},         {"no Unicode table", psf2(8, false)},
        {"no glyph for é", psf2(8, true, 0x82)},   {"truncated table", truncated},
        {"not a font", {'h', 'e', 'l', 'l', 'o'}}, {"empty", {}},
    };
    for (const Case& c : cases) {
        std::string table;
        EXPECT_EQ(run(c.font, table), 1) << c.what;
        EXPECT_EQ(table, "") << c.what;
    }
}

} // namespace

} // namespace kelvo
