// The main loop: the data files loaded in their fixed order, the identity
// screen, a new game, and then one key or click at a time turned into a
// move, a pass, a cursor movement or a command. The program itself moves
// only inside the human's turn (programTurn), never on its own.
#include <cstring>

#include "database/database.h"
#include "files/data_file.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "library/opening_library.h"
#include "screen/hot_zones.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/program.h"
#include "shell/settings_start.h"
#include "ui/dialogs.h"
#include "ui/info_screens.h"
#include "ui/main_screen.h"
#include "ui/menus.h"

namespace kelvo {

int quitRequested = 0;

namespace {

constexpr int FULL_REDRAW = REFRESH_CLEAR | REFRESH_FRAME | REFRESH_SQUARES | REFRESH_STATUS;
// matchKey's answer for the pass letter, the only entry of its list.
constexpr KeyCode PASS_KEY = MATCHED_KEY + 1;

// Where the typed column letter is echoed: right after the move prompt.
constexpr int ECHO_COLUMN = 58;
constexpr int ECHO_ROW = 15;

void prepare() {
    // Step 1. The base name every data file is opened under.
    std::strcpy(dataFileName, "SOLK.");
    // Steps 2-5. Library, database, settings, then the language they hold.
    loadOpeningLibrary();
    loadDatabase();
    readSettings();
    selectLanguage(settings.language);
    // Step 6. Who we are, until a key.
    showIdentity();
    pressAKey();
    // Step 7. A new game with an empty forward list.
    newGame();
    snapshotForwardList();
    // Step 8. Five minutes on the level-9 clock, the cursor on A1.
    level9Clock = 300;
    quitRequested = 0;
    cursorSquare = 11;
    // Step 9. The whole main screen.
    refreshMainScreen(FULL_REDRAW);
}

// A square the human chose (Enter, a click, a column letter and a digit):
// when legal, the program answers and the board is redrawn. An illegal
// square changes nothing and shows nothing.
// Deliberate (docs/behaviour.md): a refused move shows nothing.
void playHumanMove(int square) {
    if (humanMove(square) == 0) refreshMainScreen(programTurn(REFRESH_STATUS | REFRESH_SQUARES));
}

void functionMenu() {
    int count = static_cast<int>(std::strlen(commandLetters));
    drawPanelBox(1, count + 2);
    int index = chooseFromList(2, commandLetters, commandMenuItems);
    int canonicalCount = static_cast<int>(std::strlen(canonicalCommandLetters));
    char letter = (index >= 0 && index < canonicalCount) ? canonicalCommandLetters[index] : '-';
    runCommand(letter, REFRESH_CLEAR_PANEL | REFRESH_STATUS);
}

// What a key read by the main loop does, tested in this order.
void actOnKey(KeyCode key) {
    if (key == KEY_F10) {
        refreshMainScreen(REFRESH_CLEAR);
        showIdentity();
        pressAKey();
        refreshMainScreen(FULL_REDRAW);
        return;
    }
    // Deliberate (docs/behaviour.md): Enter plays the cursor square, even after a letter.
    if (key == KEY_ENTER) {
        playHumanMove(cursorSquare);
        return;
    }
    if (key == KEY_ESCAPE || key == PASS_KEY) {
        if (humanPass() == 0) refreshMainScreen(programTurn(REFRESH_STATUS));
        return;
    }
    if (key == KEY_F1) {
        functionMenu();
        return;
    }
    if (key == CLICK_LEFT) {
        int square = mouseSquare();
        if (square != 0) playHumanMove(square);
        return;
    }
    if (moveCursor(key)) return;
    if (key >= 256) {
        // Alt+letter in the current language; other extended keys, right
        // clicks and private codes are ignored.
        char letter = altLetter(key);
        if (letter != 0) runCommand(letter, FROM_ALT_KEY);
        return;
    }
    if (key >= '1' && key <= '9' && columnPending) {
        // Deliberate (docs/behaviour.md): the digit 9 names a border cell.
        // Row 9 names a border cell, which playMove refuses like any
        // illegal square; the column stays pending for another digit.
        playHumanMove((key - '0') * 10 + (pendingColumn - 'A' + 1));
        return;
    }
    if (key >= 'A' && key <= 'H') {
        pendingColumn = static_cast<char>(key);
        printfAt(ECHO_COLUMN, ECHO_ROW, "%c", pendingColumn);
        columnPending = 1;
    }
}

} // namespace

void mainLoop() {
    prepare();
    for (;;) {
        drawCursorMark(cursorSquare);
        if (quitRequested) break;
        hotZoneCount = 0;
        addHotZone(45, 2, 11, static_cast<uint8_t>(passLetter));
        addHotZone(58, 2, 12, KEY_F1);
        KeyCode key = matchKey(readKey(), {static_cast<uint8_t>(passLetter), 0});
        hotZoneCount = 0;
        drawSquare(cursorSquare);
        actOnKey(key);
    }
}

} // namespace kelvo
