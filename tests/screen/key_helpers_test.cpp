// matchKey, mouseSquare and the Alt+letter scan codes: pure functions of
// their arguments and of the mouse cell of the last event.
#include <gtest/gtest.h>

#include "screen/input.h"
#include "screen/keys.h"

namespace kelvo {

namespace {

TEST(MatchKey, KeysOfTheListGiveTheirPosition) {
    struct Case {
        KeyCode key;
        KeyCode expected;
    } cases[] = {
        {'O', MATCHED_KEY + 1},
        {'N', MATCHED_KEY + 3}, // listed twice: the later position wins
        {'X', 'X'},             // not listed
        {' ', MATCHED_KEY + 4},
        {KEY_ENTER, KEY_ENTER}, // below 32: never looked up
        {300, 300},             // a key without a character
        {1025, 1025},           // already matched
        {CLICK_LEFT, CLICK_LEFT},
        {0xE9, MATCHED_KEY + 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchKey(c.key, {'O', 'N', 'N', ' ', 0xE9}), c.expected) << c.key;
    }
}

TEST(MatchKey, ListEndsAtItsFirstZero) {
    EXPECT_EQ(matchKey('B', {'A', 0, 'B'}), 'B');
    EXPECT_EQ(matchKey('A', {'A', 0, 'A'}), MATCHED_KEY + 1);
    EXPECT_EQ(matchKey('A', {}), 'A');
}

TEST(MouseSquare, CellsOfSquaresLinesAndOutside) {
    struct Case {
        int column, row, square;
    } cases[] = {
        {5, 7, 11},   {6, 7, 11},   {7, 7, 11},  // A1, its three cells
        {33, 21, 88}, {35, 21, 88},              // H8
        {21, 11, 35},                            // E3
        {8, 7, 0},    {4, 7, 0},    {36, 21, 0}, // vertical grid lines
        {6, 6, 0},    {6, 8, 0},    {6, 22, 0},  // horizontal grid lines
        {2, 7, 0},    {6, 4, 0},    {37, 7, 0},  // coordinates and beyond
        {6, 23, 0},   {0, 0, 0},    {-3, -1, 0}, // below the board; no mouse
    };
    for (const Case& c : cases) {
        mouseColumn = static_cast<int16_t>(c.column);
        mouseRow = static_cast<int16_t>(c.row);
        EXPECT_EQ(mouseSquare(), c.square) << c.column << "," << c.row;
    }
    resetInputState();
}

TEST(AltLetters, ScanCodesOfTheUsLayout) {
    EXPECT_EQ(altLetter(256 + 0x1E), 'A');
    EXPECT_EQ(altLetter(256 + 0x10), 'Q');
    EXPECT_EQ(altLetter(256 + 0x2C), 'Z');
    EXPECT_EQ(altLetter(256 + 0x2D), 'X');
    EXPECT_EQ(altLetter(KEY_F1), 0);
    EXPECT_EQ(altLetter(0x1E), 0); // the bare scan code is no Alt key
    EXPECT_EQ(altLetter(CLICK_LEFT), 0);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(altLetter(static_cast<KeyCode>(256 + LETTER_SCAN_CODES[i])), 'A' + i);
    }
}

} // namespace

} // namespace kelvo
