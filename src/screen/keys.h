// KeyCode: one value space for keys, mouse clicks, hot zones and matched
// keys, and the three input helpers every screen uses.
//   1..255          character code ("a".."z" upper-cased by readKey)
//   256 + scan      keys without a character: function, cursor, Alt+letter
//   0x200 | buttons mouse click (513 left, 514 right, 515 both)
//   768..1023       private codes of hot zones
//   1024 + k        the k-th key of a list given to matchKey
#pragma once

#include <cstdint>
#include <initializer_list>

namespace kelvo {

using KeyCode = int16_t;

constexpr KeyCode KEY_BACKSPACE = 8;
constexpr KeyCode KEY_ENTER = 13;
constexpr KeyCode KEY_ESCAPE = 27;
constexpr KeyCode KEY_SPACE = 32;
constexpr KeyCode KEY_F1 = 315;
constexpr KeyCode KEY_F10 = 324;
constexpr KeyCode KEY_HOME = 327;
constexpr KeyCode KEY_UP = 328;
constexpr KeyCode KEY_PGUP = 329;
constexpr KeyCode KEY_LEFT = 331;
constexpr KeyCode KEY_RIGHT = 333;
constexpr KeyCode KEY_END = 335;
constexpr KeyCode KEY_DOWN = 336;
constexpr KeyCode KEY_PGDN = 337;
constexpr KeyCode CLICK_LEFT = 0x201;
constexpr KeyCode CLICK_RIGHT = 0x202;
constexpr KeyCode MATCHED_KEY = 1024; // matchKey gives MATCHED_KEY + position

// Scan codes of the letter keys A..Z on the standard (US) layout; Alt+letter
// arrives as 256 + this code.
extern const uint8_t LETTER_SCAN_CODES[26];
// The letter 'A'..'Z' of an Alt+letter code, or 0.
char altLetter(KeyCode key);

// Waits (without spinning) for a code; upper-cases a..z; maps a left click
// through the hot-zone table.
KeyCode readKey();
// Waits (without spinning) for a raw code of readInput: letters keep their
// case, clicks are not mapped.
KeyCode readRawKey();
// 1024 + the (last) position of key in the list when key is 32..255 and
// listed; otherwise key unchanged. A 0 in the list ends it.
KeyCode matchKey(KeyCode key, std::initializer_list<int> expected);
// The board square under the mouse cell of the last event, or 0.
int mouseSquare();

} // namespace kelvo
