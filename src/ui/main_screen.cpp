// The main screen: the title, the board with its coordinates and discs on
// the left half, the status panel on the right half. refreshMainScreen
// redraws the parts its flags select, in a fixed order; squares are drawn
// only when their cell differs from what shownBoard says was drawn last.
#include "ui/main_screen.h"

#include <cstring>
#include <string>

#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "platform/cp437.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"

namespace kelvo {

int8_t shownBoard[100];
int16_t blackDiscCount, whiteDiscCount;
int cursorSquare = 11;
char pendingColumn = 0;
int columnPending = 0;

static_assert(PROGRAM_MOVED == (REFRESH_STATUS | REFRESH_SQUARES),
              "the program's move refreshes the status and the squares");

namespace {

// The console grid, 33 cells a row, drawn from column 4.
const std::string GRID_TOP = utf8ToCp437("┌───┬───┬───┬───┬───┬───┬───┬───┐");
const std::string GRID_SQUARES = utf8ToCp437("│   │   │   │   │   │   │   │   │");
const std::string GRID_SEPARATOR = utf8ToCp437("├───┼───┼───┼───┼───┼───┼───┼───┤");
const std::string GRID_BOTTOM = utf8ToCp437("└───┴───┴───┴───┴───┴───┴───┴───┘");

void countDiscs() {
    blackDiscCount = 0;
    whiteDiscCount = 0;
    for (int square = 11; square <= 88; ++square) {
        if (currentBoard[square] == BLACK) ++blackDiscCount;
        if (currentBoard[square] == WHITE) ++whiteDiscCount;
    }
}

void drawFrame() {
    printAt(3, 2, "KELVO  version 2,0");
    for (int i = 0; i < 8; ++i) {
        printfAt(4 * i + 6, 5, "%c", 'A' + i);
        printfAt(4 * i + 6, 23, "%c", 'A' + i);
    }
    for (int i = 1; i <= 8; ++i) {
        printfAt(2, 2 * i + 5, "%d", i);
        printfAt(38, 2 * i + 5, "%d", i);
    }
    if (screenMode != SCREEN_TEXT) {
        for (int j = 0; j <= 8; ++j) {
            drawCellLine(4, 2 * j + 6, 36, 2 * j + 6);
            drawCellLine(4 * j + 4, 6, 4 * j + 4, 22);
        }
    } else {
        printAt(4, 6, GRID_TOP.c_str());
        for (int i = 1; i <= 8; ++i) {
            printAt(4, 2 * i + 5, GRID_SQUARES.c_str());
            printAt(4, 2 * i + 6, GRID_SEPARATOR.c_str());
        }
        printAt(4, 22, GRID_BOTTOM.c_str()); // over the eighth separator
    }
    std::memset(shownBoard, NOT_DRAWN, sizeof shownBoard);
}

void drawChangedSquares() {
    blackDiscCount = 0;
    whiteDiscCount = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const int square = squareAt(column, row);
            const int8_t cell = currentBoard[square];
            if (cell == BLACK) ++blackDiscCount;
            if (cell == WHITE) ++whiteDiscCount;
            if (cell != shownBoard[square]) {
                shownBoard[square] = cell;
                drawSquare(square);
            }
        }
    }
}

void drawStatus() {
    countDiscs();
    printAt(75, 2, settings.beepOn ? "Bip" : "   ");
    printfAt(45, 5, msg(MSG_LEVEL), settings.level);
    if (settings.level == 9)
        printfAt(58, 5, msg(MSG_TIME_LEFT), level9Clock / 60, level9Clock % 60);
    printfAt(45, 6, "%s=%s", playerName, sideToMove == BLACK ? blackName : whiteName);
    printfAt(45, 7, msg(MSG_MODE), playerName, settings.playMode == 0 ? "Kelvo " : playerName);
    printfAt(65, 7, msg(MSG_MOVE_COUNT), countDiscMoves());
    printAt(53, 9, msg(MSG_DISCS_MOVES_HEADING));
    printfAt(45, 10, "%s    %2d        %2d", blackName, blackDiscCount, countLegalMoves(BLACK));
    printfAt(45, 11, "%s    %2d        %2d", whiteName, whiteDiscCount, countLegalMoves(WHITE));
    printAt(45, 13, msg(MSG_LAST_MOVES));
    // The last four plies, oldest first, packed from column 62.
    int column = 62;
    for (int ply = gameRecord.moveCount - 3; ply <= gameRecord.moveCount; ++ply) {
        if (ply <= 0 || ply > MAX_PLIES) continue;
        printSquareName(column, 13, gameRecord.moves[ply]);
        column += 3;
    }
    printAt(45, 15, msg(MSG_YOUR_MOVE));
    columnPending = 0; // the echoed column letter was just overwritten
}

} // namespace

void refreshMainScreen(int flags) {
    if (flags & REFRESH_CLEAR) clearArea(1, 1, 80, 24);
    if (flags & REFRESH_FRAME) drawFrame();
    if (flags & REFRESH_SQUARES) drawChangedSquares();
    if (flags & REFRESH_CLEAR_PANEL) clearArea(42, 1, 79, 24);
    if (flags & REFRESH_STATUS) drawStatus();
}

// Deliberate (docs/behaviour.md): a square off the board is ignored.
void drawSquare(int square) {
    if (!isPlayingSquare(square)) return;
    const int8_t cell = currentBoard[square];
    int style = DISC_NONE;
    if (cell == BLACK || cell == WHITE) {
        // Normal discs: black dark, white light; the inverse type swaps them.
        style = ((cell == BLACK) == (settings.discType == 0)) ? DISC_DARK : DISC_LIGHT;
    }
    drawDisc(square, style);
}

void drawCursorMark(int square) {
    if (!isPlayingSquare(square)) return;
    printAt(4 * (square % 10) + 2, 2 * (square / 10) + 5, "*");
}

int moveCursor(KeyCode key) {
    int s = cursorSquare;
    switch (key) {
    case KEY_HOME: s = 11; break;
    case KEY_UP:
        s -= 10;
        if (s < 11) s += 80; // row 1 to row 8, same column
        break;
    case KEY_DOWN:
        s += 10;
        if (s > 88) s -= 80;
        break;
    case KEY_LEFT:
        s -= 1;
        if (s % 10 == 0) s -= 2; // to column 8 of the row above
        if (s < 11) s = 88;
        break;
    case KEY_RIGHT:
        s += 1;
        if (s % 10 == 9) s += 2; // to column 1 of the row below
        if (s > 88) s = 11;
        break;
    default: return 0;
    }
    cursorSquare = s;
    return 1;
}

void resetMainScreenState() {
    std::memset(shownBoard, NOT_DRAWN, sizeof shownBoard);
    blackDiscCount = 0;
    whiteDiscCount = 0;
    cursorSquare = 11;
    pendingColumn = 0;
    columnPending = 0;
}

} // namespace kelvo
