// The main screen: title, board with coordinates, discs and the status
// panel; redrawn in parts selected by RefreshFlags, squares only when they
// changed since they were last drawn. Also the board cursor and the column
// letter typed as the first half of a move.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace kelvo {

enum RefreshFlags : int {
    REFRESH_STATUS = 1,
    REFRESH_SQUARES = 2,
    REFRESH_FRAME = 4,
    REFRESH_CLEAR = 8,
    REFRESH_CLEAR_PANEL = 16,
};

// What each square showed when last drawn; a cell value, or NOT_DRAWN.
extern int8_t shownBoard[100];
// A value no board cell holds: a square marked with it is redrawn by the
// next square refresh.
constexpr int8_t NOT_DRAWN = '0';
extern int16_t blackDiscCount, whiteDiscCount;
extern int cursorSquare;
extern char pendingColumn;
extern int columnPending;

void refreshMainScreen(int flags);
void drawSquare(int square);
void drawCursorMark(int square);
// 1 when key was a cursor key and cursorSquare changed, else 0.
int moveCursor(KeyCode key);

void resetMainScreenState();

} // namespace kelvo
