// Conversions between the character sets of the formats and the games
// file's CP437 titles.
#include "interchange/text_encoding.h"

#include "files/game_file.h"
#include "platform/cp437.h"

namespace kelvo {

namespace {

// Windows-1252's characters at 0x80..0x9F; 0 where the code page has none
// (those bytes are taken as Latin-1's control characters and then blanked).
constexpr char32_t WINDOWS_1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, //
};

// Outside 0x80..0x9F the byte is its own code point. Inside, 0x80 becomes U+20AC, while 0x81,
// which has no entry, stays U+0081.
char32_t windows1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        const char32_t high = WINDOWS_1252_HIGH[byte - 0x80];
        return high != 0 ? high : byte;
    }
    return byte;
}

// One UTF-8 character at text[i], advancing i; -1 (i unmoved) when the
// bytes there are not a valid, shortest-form encoding.
long decodeUtf8(std::string_view text, size_t& i) {
    // Plain char may be signed, and the range tests below need values from 0 to 255. The caller
    // must make sure that i is inside the text.
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        // These leads cannot begin a valid character: 0x80..0xBF are continuation bytes, 0xC0 and
        // 0xC1 could only start an overlong form, and 0xF5 and up lie beyond U+10FFFF.
        return -1;
    }
    // A character cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return -1;
    for (size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return -1;
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (at(i + k) & 0x3F);
    }
    // The lead byte alone does not rule out all bad forms: E0 9F BF decodes to 0x7FF, which fits
    // in two bytes, and ED A0 80 to the surrogate 0xD800.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return -1;
    i += length;
    return static_cast<long>(codePoint);
}

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0);
}

// The plain character for a typographic one CP437 lacks, or 0.
char plainForm(char32_t codePoint) {
    switch (codePoint) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032: return '\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033: return '"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212: return '-';
    case 0x2039: return '<';
    case 0x203A: return '>';
    default: return 0;
    }
}

} // namespace

// Control characters pass through here unchanged; blanking them is left to cleanText.
std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) appendUtf8(out, windows1252(static_cast<unsigned char>(c)));
    return out;
}

// The choice of encoding is made anew at each position, so one stray byte does not affect the
// rest: a lone E9 before an ASCII letter becomes U+00E9, while C3 A9 is read as the same character
// in UTF-8.
std::string cleanText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        long decoded = decodeUtf8(bytes, i);
        char32_t codePoint = 0;
        if (decoded < 0) {
            codePoint = windows1252(static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            codePoint = static_cast<char32_t>(decoded);
        }
        // Each control character gives one blank, so CR LF becomes two.
        appendUtf8(out, isControl(codePoint) ? U' ' : codePoint);
    }
    return out;
}

TitleBytes titleBytes(std::string_view utf8) {
    TitleBytes title;
    size_t i = 0;
    while (i < utf8.size()) {
        // Tested only while input remains, so a title of exactly GAME_TITLE_LENGTH characters is
        // not marked as cut.
        if (title.bytes.size() == GAME_TITLE_LENGTH) {
            title.cut = true;
            break;
        }
        const long decoded = decodeUtf8(utf8, i);
        int byte = -1;
        if (decoded < 0) {
            // Step over one byte only, so each undecodable byte becomes its own '?' and the loop
            // moves on.
            ++i; // not UTF-8: nothing the browser could show
        } else {
            const auto codePoint = static_cast<char32_t>(decoded);
            byte = isControl(codePoint) ? -1 : unicodeToCp437(codePoint);
            // The plain form is a fallback for when CP437 offers no code from 32 up. It does not
            // set `replaced`, which marks only characters lost to '?'.
            if (byte < 32 && plainForm(codePoint) != 0) byte = plainForm(codePoint);
        }
        if (byte < 32) {
            byte = '?';
            title.replaced = true;
        }
        title.bytes.push_back(static_cast<char>(byte));
    }
    return title;
}

std::string titleText(const uint8_t* field, size_t size) {
    std::string bytes;
    // A title that fills the whole field has no zero byte, so size must also end the loop.
    for (size_t i = 0; i < size && field[i] != 0; ++i) bytes.push_back(static_cast<char>(field[i]));
    return cp437ToUtf8(bytes);
}

// The first " - " with its blanks divides the names, so a hyphen inside a name does not. "A - B,
// Open 1999" gives "A" and "B".
bool playersOfTitle(std::string_view title, std::string& black, std::string& white) {
    const size_t dash = title.find(" - ");
    if (dash == std::string_view::npos) return false;
    std::string_view second = title.substr(dash + 3);
    // The comma is sought only after the dash, so one in Black's name stays part of it.
    const size_t comma = second.find(", ");
    if (comma != std::string_view::npos) second = second.substr(0, comma);
    const auto trim = [](std::string_view text) {
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::string();
        const size_t last = text.find_last_not_of(' ');
        return std::string(text.substr(first, last - first + 1));
    };
    black = trim(title.substr(0, dash));
    white = trim(second);
    return true;
}

} // namespace kelvo
