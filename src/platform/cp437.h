// Code page 437 <-> Unicode. Texts are CP437 bytes inside the program;
// source files, the terminal and the window speak UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// Unicode code point of a CP437 byte (0x20..0x7E are ASCII; control bytes
// map to their CP437 glyphs except 0, which is a blank).
char32_t cp437ToUnicode(uint8_t byte);
// CP437 byte of a code point, or -1 when CP437 cannot hold it.
int unicodeToCp437(char32_t codePoint);
// A UTF-8 text as CP437 bytes; characters CP437 cannot hold become '?'.
std::string utf8ToCp437(const std::string& utf8);
// CP437 bytes as UTF-8.
std::string cp437ToUtf8(const std::string& cp437);
// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace kelvo
