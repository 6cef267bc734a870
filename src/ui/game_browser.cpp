// The games file as the user meets it: a full-screen list of the 500 slots
// in 25 pages of 20 (A00..Y19), reading one game into the record after a
// confirmation, and writing the current game with a title. A slot is loaded
// only when its bytes make a sound game; a never-written one is refused.
#include "ui/game_browser.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "files/game_file.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "screen/input.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "ui/dialogs.h"

namespace kelvo {

namespace {

constexpr int PAGE_COUNT = 25;
constexpr int PAGE_ROWS = 20;
constexpr int FIRST_LIST_ROW = 5;
constexpr uint8_t BYTE_BLACK = 253;
constexpr char ROW_FORMAT[] = "%c%2.2d  %-35.35s";

constexpr KeyCode KEY_BACK_FIVE = 769;    // prompt "«-5-«"
constexpr KeyCode KEY_FORWARD_FIVE = 770; // prompt "»-5-»"

// The browser's state during one call of chooseGameSlot.
int page = 0;
int highlightedRow = 0;
int previousRow = 0;
char titles[PAGE_ROWS][GAME_TITLE_LENGTH + 1];

void printListRow(int row) {
    printfAt(1, row + FIRST_LIST_ROW, ROW_FORMAT, 'A' + page, row, titles[row]);
}

void drawPage(FILE* file) {
    drawBrowserBar();
    printAt(1, 3, msg(MSG_SLOT_LIST_HEADING));
    printAt(46, 3, msg(MSG_DISCS_PLAYER_HEADING));
    if (screenMode == SCREEN_TEXT) {
        printAt(1, 4, ruleText(66));
    } else {
        drawCellLine(1, 4, 66, 4);
    }
    for (int row = 0; row < PAGE_ROWS; ++row) {
        // A slot the file does not wholly hold is listed as a blank one.
        readGameSlot(file, page * PAGE_ROWS + row, gameRecordBuffer);
        std::memcpy(titles[row], gameRecordBuffer, GAME_TITLE_LENGTH);
        titles[row][GAME_TITLE_LENGTH] = 0;
        printListRow(row);
        printfAt(46, row + FIRST_LIST_ROW, "%2d-%2d", gameRecordBuffer[106], gameRecordBuffer[107]);
        printAt(54, row + FIRST_LIST_ROW,
                gameRecordBuffer[109] == BYTE_BLACK ? blackName : whiteName);
    }
    highlightedRow = 0;
}

void printSlotName(int slot) {
    printfAt(45, 18, msg(MSG_GAME_SELECTED), 'A' + slot / PAGE_ROWS, slot % PAGE_ROWS);
}

} // namespace

KeyCode gameListKey(KeyCode key) {
    switch (key) {
    case KEY_HOME: page = 0; break;
    case KEY_END: page = PAGE_COUNT - 1; break;
    case KEY_LEFT:
        if (page > 0) --page;
        break;
    case KEY_RIGHT:
        if (page < PAGE_COUNT - 1) ++page;
        break;
    case KEY_BACK_FIVE: page = page - 5 < 0 ? 0 : page - 5; break;
    case KEY_FORWARD_FIVE: page = page + 5 > PAGE_COUNT - 1 ? PAGE_COUNT - 1 : page + 5; break;
    case KEY_UP: --highlightedRow; break;
    case KEY_DOWN: ++highlightedRow; break;
    default:
        if (key >= 'A' && key <= 'Y') page = key - 'A';
        if (key >= 'a' && key <= 'y') page = key - 'a';
        break;
    }
    return key;
}

int chooseGameSlot() {
    // Step 1. Without the games file there is nothing to choose.
    FILE* file = openGameFile();
    if (file == nullptr) return -1;

    // Step 2. The first page, its first row highlighted.
    page = 0;
    highlightedRow = 0;
    previousRow = 0;
    int drawnPage = -1;
    int result = -1;

    // Step 3. Keys and clicks move the highlight and turn the pages until a
    // slot is chosen or Escape gives up.
    while (result < 0) {
        if (page != drawnPage) {
            drawPage(file);
            drawnPage = page;
        }
        highlightedRow = (highlightedRow + PAGE_ROWS) % PAGE_ROWS;
        setNormalVideo(1);
        printListRow(previousRow);
        setNormalVideo(0);
        printListRow(highlightedRow);
        setNormalVideo(1);
        previousRow = highlightedRow;

        const KeyCode key = gameListKey(readKey());
        if (key == KEY_ENTER) {
            result = page * PAGE_ROWS + highlightedRow;
        } else if (key == KEY_ESCAPE) {
            break;
        } else if (key == CLICK_LEFT && mouseRow >= FIRST_LIST_ROW &&
                   mouseRow < FIRST_LIST_ROW + PAGE_ROWS && mouseColumn <= 40) {
            // The first click highlights a row, a second one chooses it.
            const int row = mouseRow - FIRST_LIST_ROW;
            if (row == highlightedRow) {
                result = page * PAGE_ROWS + row;
            } else {
                highlightedRow = row;
            }
        }
    }

    // Step 4. The chosen slot, or -1.
    std::fclose(file);
    return result;
}

void readGame(int slot) {
    assert(slot >= 0 && slot < GAME_SLOT_COUNT);
    drawPanelBox(17, 24);
    printSlotName(slot);
    if (askYesNo(19, msg(MSG_READ_GAME)) == 0) return;
    FILE* file = openGameFile();
    if (file == nullptr) return;
    const bool whole = readGameSlot(file, slot, gameRecordBuffer);
    std::fclose(file);
    // A record that makes no sound game (a blank slot, a damaged file)
    // leaves the game as it was.
    if (whole && recordToGame(gameRecordBuffer)) snapshotForwardList();
}

void writeGame(int slot) {
    assert(slot >= 0 && slot < GAME_SLOT_COUNT);
    drawPanelBox(17, 24);
    printSlotName(slot);
    printAt(45, 19, msg(MSG_TITLE));
    printAt(1, 24, "->");
    printAt(38, 24, "<-");
    char* title = reinterpret_cast<char*>(gameRecordBuffer);
    if (editLine(GAME_TITLE_LENGTH, title, 3, 24) >= 0 && askYesNo(20, msg(MSG_WRITE_GAME)) != 0) {
        gameToRecord(gameRecordBuffer);
        // Deliberate (docs/behaviour.md): the Forward list only after a real write.
        if (writeGameSlot(slot, gameRecordBuffer)) snapshotForwardList();
    }
    clearArea(1, 24, 79, 24);
}

} // namespace kelvo
