// Scan codes of the standard PC keyboard (US layout), the second half of
// every key the program reads.
#pragma once

#include <cstdint>

namespace kelvo {

constexpr uint8_t SCAN_ESCAPE = 0x01;
constexpr uint8_t SCAN_BACKSPACE = 0x0E;
constexpr uint8_t SCAN_TAB = 0x0F;
constexpr uint8_t SCAN_ENTER = 0x1C;
constexpr uint8_t SCAN_SPACE = 0x39;
constexpr uint8_t SCAN_F1 = 0x3B; // F1..F10 are 0x3B..0x44
constexpr uint8_t SCAN_F10 = 0x44;
constexpr uint8_t SCAN_F11 = 0x85;
constexpr uint8_t SCAN_F12 = 0x86;
constexpr uint8_t SCAN_HOME = 0x47;
constexpr uint8_t SCAN_UP = 0x48;
constexpr uint8_t SCAN_PAGE_UP = 0x49;
constexpr uint8_t SCAN_LEFT = 0x4B;
constexpr uint8_t SCAN_RIGHT = 0x4D;
constexpr uint8_t SCAN_END = 0x4F;
constexpr uint8_t SCAN_DOWN = 0x50;
constexpr uint8_t SCAN_PAGE_DOWN = 0x51;
constexpr uint8_t SCAN_INSERT = 0x52;
constexpr uint8_t SCAN_DELETE = 0x53;

// Scan code of the key that types an ASCII character on the US layout
// (shifted or not; a control character counts as its letter), 0 if none.
uint8_t scanCodeOf(uint8_t ascii);

} // namespace kelvo
