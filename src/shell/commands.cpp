// The command dispatcher: the sixteen commands of the function menu and of
// the Alt hot keys. Most commands call the folder that owns the work; the
// transcript and the where-to-play marks are drawn here. Each command
// leaves the refresh flags the main screen is redrawn with at the end.
#include "shell/commands.h"

#include <cstring>

#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "ui/dialogs.h"
#include "ui/game_browser.h"
#include "ui/main_screen.h"
#include "ui/menus.h"
#include "ui/position_editor.h"
#include "ui/search_panel.h"
#include "ui/statistics_screen.h"

namespace kelvo {

namespace {

constexpr int MOVED = REFRESH_STATUS | REFRESH_SQUARES;
constexpr int PANEL = REFRESH_CLEAR_PANEL | REFRESH_STATUS;
constexpr int PANEL_AND_BOARD = REFRESH_CLEAR_PANEL | REFRESH_SQUARES | REFRESH_STATUS;
constexpr int FULL_REDRAW = REFRESH_CLEAR | REFRESH_FRAME | REFRESH_SQUARES | REFRESH_STATUS;

// The box most commands open in the right-hand panel.
void panelBox() {
    drawPanelBox(17, 24);
}

// An Alt letter of the current language as the canonical letter of the
// same command; a blank when the language has no such command.
char canonicalLetter(char letter) {
    const char* found = std::strchr(commandLetters, letter);
    if (letter == 0 || found == nullptr) return ' ';
    size_t position = static_cast<size_t>(found - commandLetters);
    if (position >= std::strlen(canonicalCommandLetters)) return ' ';
    return canonicalCommandLetters[position];
}

// H: the start position with a number on every disc played, in order;
// passes take a ply but no number. Odd plies in normal video, even plies
// in inverse video with a minus sign.
void showTranscript() {
    panelBox();
    currentBoard = gameRecord.startBoard;
    refreshMainScreen(REFRESH_SQUARES);
    int number = 0;
    for (int ply = 1; ply <= gameRecord.moveCount && ply <= MAX_PLIES; ++ply) {
        int square = gameRecord.moves[ply];
        // Deliberate (docs/behaviour.md): numbers count discs: a pass gets none.
        if (square == 0) continue;
        ++number;
        // Deliberate (docs/behaviour.md): a damaged ply is counted, not drawn.
        if (!isPlayingSquare(square)) continue;
        bool even = ply % 2 == 0;
        if (even) setNormalVideo(0);
        printfAt((square % 10) * 4 + 1, (square / 10) * 2 + 5, "%c%2d", even ? '-' : ' ', number);
        setNormalVideo(1);
        // Forgotten as drawn, so that the refresh after the transcript
        // erases the number even where the game left the square as it
        // began (a ply of a damaged game that placed no disc).
        shownBoard[square] = NOT_DRAWN;
    }
    pressAKey();
    replayGame();
}

// O: a mark on every legal square; shownBoard forgets those squares so
// that the final refresh erases the marks.
void showWhereToPlay() {
    panelBox();
    for (int square = 11; square <= 88; ++square) {
        if (currentBoard[square] != EMPTY || !isLegalMove(square, sideToMove)) continue;
        drawCursorMark(square);
        shownBoard[square] = NOT_DRAWN;
    }
}

// B: the database screen, which only games from the initial position can
// use.
void databaseFromHere() {
    if (gameRecord.setUpPosition) {
        panelBox();
        printWrapped(45, 18, 30, msg(MSG_DATABASE_NEEDS_START));
        pressAKey();
        return;
    }
    databaseCommand();
}

void chooseNewLevel() {
    panelBox();
    if (chooseLevel() == 9)
        level9Clock = static_cast<int16_t>(chooseClockMinutes(level9Clock / 60) * 60);
}

void evaluate() {
    refreshMainScreen(PANEL);
    panelBox();
    printAt(45, 16, msg(MSG_ANALYSING_POSITION));
    evaluatePosition();
    pressAKey();
}

// Deliberate (docs/behaviour.md): the reply may come from a file: checked first.
// S: the cursor to the reply the search expected, when it can be played.
void suggest() {
    int square = expectedReply;
    if (square > 10 && isPlayingSquare(square) && currentBoard[square] == EMPTY &&
        isLegalMove(square, sideToMove))
        cursorSquare = square;
}

} // namespace

void runCommand(char letter, int flags) {
    // Deliberate (docs/behaviour.md): Alt letters follow the interface language.
    // Step 1. An Alt letter names the command in the current language.
    if (flags == FROM_ALT_KEY) letter = canonicalLetter(letter);

    // Step 2. The command, leaving its refresh flags.
    int f = flags;
    switch (letter) {
    case 'A':
        if (stepForward()) f |= MOVED;
        break;
    case 'B':
        f = PANEL;
        databaseFromHere();
        break;
    case 'C':
        configurationMenu();
        f = PANEL;
        break;
    case 'E': {
        int slot = chooseGameSlot();
        refreshMainScreen(FULL_REDRAW); // the games list used the whole screen
        if (slot >= 0) writeGame(slot);
        f = PANEL;
        break;
    }
    case 'F':
        panelBox();
        f = PANEL;
        if (askYesNo(18, msg(MSG_END_OF_GAME))) {
            newGame();
            f = PANEL_AND_BOARD;
        }
        break;
    case 'H':
        if (gameRecord.moveCount == 0) break;
        showTranscript();
        f = PANEL_AND_BOARD;
        break;
    case 'L': {
        int slot = chooseGameSlot();
        if (slot >= 0) readGame(slot);
        f = FULL_REDRAW; // the games list used the whole screen
        break;
    }
    case 'M':
        settings.playMode = static_cast<int16_t>(1 - settings.playMode);
        f |= REFRESH_STATUS;
        break;
    case 'N':
        chooseNewLevel();
        f = PANEL;
        break;
    case 'O':
        showWhereToPlay();
        f = PANEL_AND_BOARD;
        pressAKey();
        break;
    case 'P':
        editPosition();
        f = PANEL;
        break;
    case 'Q':
        panelBox();
        f = PANEL;
        if (askYesNo(18, msg(MSG_QUIT_KELVO))) {
            // Deliberate (docs/behaviour.md): Quit leaves its question on the screen.
            // The loop ends; the screen is left as it is.
            quitRequested = 1;
            return;
        }
        break;
    case 'R':
        if (stepBack()) f |= MOVED;
        break;
    case 'S': suggest(); break;
    case 'V':
        evaluate();
        f = PANEL;
        break;
    case 'X':
        sideToMove = opponentOf(sideToMove);
        f = programTurn(PANEL);
        break;
    default: // '-' (the menu's escape entry), a blank, any other letter
        break;
    }

    // Step 3. The main screen redrawn as the command asks.
    refreshMainScreen(f);
}

} // namespace kelvo
