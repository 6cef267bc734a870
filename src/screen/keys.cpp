// The input helpers every screen uses: the waiting key reader, matching a
// key against a list of expected keys, the board square under the mouse,
// and the Alt+letter scan codes.
#include "screen/keys.h"

#include "platform/platform.h"
#include "screen/hot_zones.h"
#include "screen/input.h"

namespace kelvo {

// A..Z on the standard (US) keyboard.
const uint8_t LETTER_SCAN_CODES[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

namespace {
// Long enough to cost nothing while idle, short enough that a backend
// which cannot wake early still answers promptly.
constexpr int IDLE_WAIT_MILLISECONDS = 250;
} // namespace

char altLetter(KeyCode key) {
    if (key <= 256 || key > 511) return 0;
    for (int i = 0; i < 26; ++i) {
        if (LETTER_SCAN_CODES[i] == key - 256) return static_cast<char>('A' + i);
    }
    return 0;
}

KeyCode readRawKey() {
    KeyCode key = readInput();
    while (key == 0) {
        waitForInput(IDLE_WAIT_MILLISECONDS);
        key = readInput();
    }
    return key;
}

KeyCode readKey() {
    KeyCode key = readRawKey();
    if (key >= 'a' && key <= 'z') key = static_cast<KeyCode>(key - 'a' + 'A');
    if (key == CLICK_LEFT && hotZoneCount > 0) key = hotZoneKey(key);
    return key;
}

KeyCode matchKey(KeyCode key, std::initializer_list<int> expected) {
    if (key < 32 || key > 255) return key;
    KeyCode result = key;
    int position = 0;
    for (int candidate : expected) {
        if (candidate == 0) break;
        ++position;
        if (candidate == key) result = static_cast<KeyCode>(MATCHED_KEY + position);
    }
    return result;
}

int mouseSquare() {
    int x = mouseColumn, y = mouseRow;
    // Square (c, r) covers columns 4c+1..4c+3 of row 2r+5; the cells of
    // columns 4, 8, .. and of even rows carry the grid lines.
    if (y < 7 || y > 21 || y % 2 == 0) return 0;
    if (x < 5 || x > 35 || x % 4 == 0) return 0;
    int row = (y - 5) / 2, column = (x - 1) / 4;
    return row * 10 + column;
}

} // namespace kelvo
