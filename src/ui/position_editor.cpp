// The position editor: any arrangement of discs set up on the board with
// the keyboard or the mouse, then made the start position of a new game
// record with the chosen colour to move. The record is touched only on
// Enter; Escape rebuilds the board from the unchanged record.
#include "ui/position_editor.h"

#include "game/board.h"
#include "game/game_record.h"
#include "screen/hot_zones.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "ui/dialogs.h"
#include "ui/main_screen.h"

namespace kelvo {

namespace {

constexpr int REDRAW = REFRESH_SQUARES | REFRESH_STATUS;

// The editor's cursor is an index 0..63 over the squares in reading order.
int squareOfIndex(int index) {
    return (index / 8 + 1) * 10 + index % 8 + 1;
}

// A click puts a disc of the colour, or empties a square that holds one.
void toggleClickedSquare(int8_t colour) {
    const int square = mouseSquare();
    if (square == 0) return;
    currentBoard[square] = currentBoard[square] == colour ? EMPTY : colour;
    refreshMainScreen(REDRAW);
}

void confirmPosition() {
    gameRecord.startSide = BLACK;
    drawPanelBox(17, 24);
    if (askYesNo(18, msg(MSG_WHITE_TO_PLAY))) gameRecord.startSide = WHITE;
    expectedReply = 0;
    gameRecord.moveCount = 0;
    gameRecord.startBoard = currentBoard;
    replayGame();
    gameRecord.setUpPosition = 1;
}

} // namespace

void editPosition() {
    // Step 1. The screen: panel box, clickable prompts, the key legends.
    refreshMainScreen(REFRESH_CLEAR_PANEL | REFRESH_STATUS);
    drawPanelBox(17, 24);
    hotZoneCount = 0;
    addHotZone(57, 18, 1, KEY_ENTER);
    addHotZone(57, 20, 0, KEY_ESCAPE);
    addHotZone(57, 22, 10, clearLetter);
    printfAt(45, 18, "<%c>=%s", blackLetter, blackName);
    printfAt(45, 20, "<%c>=%s", whiteLetter, whiteName);
    printAt(45, 22, msg(MSG_EMPTY_KEY));

    // Step 2. Editing, until Enter or Escape.
    int index = 0;
    for (;;) {
        const int square = squareOfIndex(index);
        drawCursorMark(square);
        const KeyCode key = matchKey(readKey(), {clearLetter, blackLetter, whiteLetter, 0});
        drawSquare(square);

        switch (key) {
        case KEY_RIGHT: ++index; break;
        case KEY_LEFT: --index; break;
        case KEY_UP: index -= 8; break;
        case KEY_DOWN: index += 8; break;
        case KEY_HOME: index = 0; break;
        case KEY_SPACE:
            currentBoard[square] = EMPTY;
            refreshMainScreen(REDRAW);
            ++index;
            break;
        case MATCHED_KEY + 2:
            currentBoard[square] = BLACK;
            refreshMainScreen(REDRAW);
            ++index;
            break;
        case MATCHED_KEY + 3:
            currentBoard[square] = WHITE;
            refreshMainScreen(REDRAW);
            ++index;
            break;
        case MATCHED_KEY + 1:
            for (int s = 11; s <= 88; ++s) {
                if (isPlayingSquare(s)) currentBoard[s] = EMPTY;
            }
            refreshMainScreen(REDRAW);
            break;
        case CLICK_LEFT: toggleClickedSquare(BLACK); break;
        case CLICK_RIGHT: toggleClickedSquare(WHITE); break;
        case KEY_ENTER: confirmPosition(); return;
        case KEY_ESCAPE:
            replayGame(); // the record is unchanged: back to the old position
            refreshMainScreen(REDRAW);
            return;
        default: break;
        }
        index = (index + 64) % 64; // H8 wraps to A1, row 1 to row 8
    }
}

} // namespace kelvo
