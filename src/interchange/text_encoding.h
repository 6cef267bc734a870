// The character sets games arrive in and the one the games file keeps:
// WTHOR names are Latin-1 (Windows-1252), GGF and transcripts UTF-8, a
// slot's title CP437 bytes 32..255 as the games browser shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

// Windows-1252 bytes (Latin-1 with the printable 0x80..0x9F) as UTF-8.
std::string windows1252ToUtf8(std::string_view bytes);
// Text from a file said to be UTF-8 made sound: a byte that starts no
// valid UTF-8 character is taken as Windows-1252 (a Latin-1 file read as
// UTF-8), and control characters (tabs, line ends) become blanks.
std::string cleanText(std::string_view bytes);

// A title as the bytes of a slot: CP437, every character outside the
// codes 32..255 replaced by '?' (common typographic quotes and dashes by
// their plain forms first), cut at 35 characters.
struct TitleBytes {
    std::string bytes;
    bool cut = false;      // it was longer than 35 characters
    bool replaced = false; // some character had no CP437 code 32..255
};
TitleBytes titleBytes(std::string_view utf8);
// The title field of a slot (CP437, up to the first zero byte) as UTF-8.
std::string titleText(const uint8_t* field, size_t size);

// The players of a title of the form "Black - White" (what follows a
// comma after White's name, such as the tournament, is not a name).
// False, names untouched, when the title has no " - ".
bool playersOfTitle(std::string_view title, std::string& black, std::string& white);

} // namespace kelvo
