// The database screen: the board stays on the left, and the panel shows
// which moves the stored tournament games played next from the position on
// the board, how often, and how Black and White scored after each. The user
// keeps playing, passing and taking back here; the table follows the game.
// Key L lists the matching games on the whole screen, twenty at a time.
//
// Panel (columns 43..77, rows 1..24):
//   row 2 title, 4 subtitle, 6 header, 7..15 up to nine move lines,
//   17 the total, 19 and 21 the prompts, 23 the last move and move count.
// A move line: the move at column 46, the games "%5d" at 52, Black's share
// "= %3d.%d%%" at 59, White's "%3d.%d%%" at 69.
#include "ui/statistics_screen.h"

#include <algorithm>
#include <cstdio>

#include "database/database.h"
#include "game/game_record.h"
#include "library/normalise.h"
#include "screen/hot_zones.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "ui/dialogs.h"
#include "ui/main_screen.h"

namespace kelvo {

int16_t moveGames[89];
int16_t movePoints[89];
int16_t matchingGames = 0;
int firstShown = 0, lastShown = -1;

namespace {

constexpr int PAGE_LINES = 20;

// Prompt label slots of the message table.
constexpr int SLOT_ESCAPE = 0;
constexpr int SLOT_PASS = 11;
constexpr int SLOT_BACK = 13;
constexpr int SLOT_LIST = 15;
constexpr int SLOT_PAGE_DOWN = 16;
constexpr int SLOT_PAGE_UP = 17;

// Matched keys of statisticsStep, in the order of its list.
constexpr KeyCode PASS_KEY = MATCHED_KEY + 1;
constexpr KeyCode LIST_KEY = MATCHED_KEY + 2;
constexpr KeyCode BACK_KEY = MATCHED_KEY + 3;

// A canonical square in the orientation of the game on the board. Whether
// the game was transposed depends only on its first five moves.
int squareOnBoard(int canonical) {
    if (canonical == 0) return 0;
    const NormaliseCase k = normaliseGame(std::min<int>(searchPrefixLength, 5));
    return turnBackSquare(canonical, k);
}

void showNextPage() {
    int list[PAGE_LINES];
    const int count = findNextMatches(lastShown, list);
    showGamePage(list, count);
}

void showPreviousPage() {
    int list[PAGE_LINES];
    const int count = findPreviousMatches(firstShown, list);
    showGamePage(list, count);
}

} // namespace

void databaseCommand() {
    buildSearchPrefix();
    drawDatabaseFrame(false);
    if (databaseCount < 1) {
        printAt(45, 5, msg(MSG_DATABASE_MISSING));
        pressAKey();
        return;
    }
    drawDatabaseFrame(true);
    if (searchPrefixLength > 59) return; // the board is full
    int step;
    do {
        buildSearchPrefix();
        showStatistics();
        step = statisticsStep();
    } while (step != -1);
}

void drawDatabaseFrame(bool withSubtitle) {
    refreshMainScreen(REFRESH_CLEAR_PANEL);
    drawPanelBox(1, 24);
    printAt(45, 2, msg(MSG_DATABASE_TITLE));
    drawPanelRule(3);
    if (withSubtitle) {
        printAt(45, 4, msg(MSG_STATISTICS));
        drawPanelRule(5);
    }
}

void showStatistics() {
    // Step 1. "Recherche..." stays on screen while the store is scanned.
    clearArea(44, 6, 76, 23);
    printAt(45, 6, msg(MSG_COMPUTING));
    updateScreen();

    // Step 2. Count the matching games by their next move (index 0: none).
    std::fill(std::begin(moveGames), std::end(moveGames), 0);
    std::fill(std::begin(movePoints), std::end(movePoints), 0);
    int total = 0;
    int points = 0;
    for (int i = 0; i < databaseCount; ++i) {
        if (!recordMatches(i)) continue;
        const int next = nextDatabaseMove(i);
        const int blackCount = blackCountOf(i);
        const int won = blackCount > 32 ? 2 : blackCount == 32 ? 1 : 0;
        ++total;
        ++moveGames[next];
        movePoints[next] = static_cast<int16_t>(movePoints[next] + won);
        points += won;
    }

    // Step 3. The header covers "Recherche...", then the moves most played first.
    printfAt(45, 6, msg(MSG_STATISTICS_HEADING), blackName, whiteName);
    for (int line = 0; line < 9; ++line) {
        const int square = mostPlayedMove();
        if (square == 0) break;
        showMoveLine(line, square, moveGames[square], movePoints[square]);
        moveGames[square] = 0;
    }
    drawPanelRule(16);
    showMoveLine(10, 0, total, points);
    matchingGames = static_cast<int16_t>(total);
}

int mostPlayedMove() {
    int best = 0;
    int bestGames = 0;
    for (int square = 11; square <= 88; ++square) {
        if (moveGames[square] > bestGames) {
            best = square;
            bestGames = moveGames[square];
        }
    }
    return best;
}

void showMoveLine(int line, int square, int games, int points) {
    if (games < 1) return;
    const int row = line + 7;
    printSquareName(46, row, squareOnBoard(square));
    printfAt(52, row, "%5d", games);
    // Black's share in tenths of a percent, truncated; White has the rest.
    const int32_t share = static_cast<int32_t>(points) * 500 / games;
    printfAt(59, row, "= %3d.%d%%", share / 10, share % 10);
    printfAt(69, row, "%3d.%d%%", (1000 - share) / 10, (1000 - share) % 10);
}

int statisticsStep() {
    for (;;) {
        // Step 1. The prompts.
        hotZoneCount = 0;
        addHotZone(45, 21, SLOT_PASS, passLetter);
        addHotZone(-1, 21, SLOT_BACK, backLetter);
        addHotZone(45, 19, SLOT_LIST, listLetter);
        addHotZone(-1, 19, SLOT_ESCAPE, KEY_ESCAPE);

        // Step 2. The last ply and the number of disc moves.
        printAt(45, 23, msg(MSG_LAST_MOVE));
        if (gameRecord.moveCount > 0)
            printSquareName(60, 23, gameRecord.moves[gameRecord.moveCount]);
        printfAt(66, 23, msg(MSG_MOVE_COUNT), countDiscMoves());

        // Step 3. One key, with the cursor shown meanwhile.
        drawCursorMark(cursorSquare);
        int k = matchKey(readKey(), {passLetter, listLetter, backLetter});
        drawSquare(cursorSquare);

        // Step 4. What the key does: a move or a pass is played, Escape leaves.
        switch (k) {
        case KEY_ENTER: k = humanMove(cursorSquare); break;
        case KEY_ESCAPE: return -1;
        case PASS_KEY: k = humanPass(); break;
        case LIST_KEY:
            if (matchingGames > 0) {
                showGameList();
                return 0;
            }
            break;
        case BACK_KEY:
            if (gameRecord.moveCount > 0) {
                --gameRecord.moveCount;
                k = 0;
            }
            break;
        case CLICK_LEFT: {
            const int square = mouseSquare();
            if (square != 0) k = humanMove(square);
            break;
        }
        default: moveCursor(static_cast<KeyCode>(k)); break;
        }

        // Step 5. A move, a pass or a take-back: the table is computed anew.
        if (k == 0) {
            replayGame();
            refreshMainScreen(REFRESH_SQUARES);
            return 0;
        }
    }
}

void showGameList() {
    clearArea(1, 1, 80, 24);
    printAt(2, 3, msg(MSG_TOURNAMENT));
    printAt(32, 3, blackName);
    printAt(51, 3, whiteName);
    printAt(70, 3, msg(MSG_MOVE_SCORE_HEADING));
    if (screenMode == SCREEN_TEXT) {
        printAt(2, 4, ruleText(78));
    } else {
        drawCellLine(2, 4, 78, 4);
    }
    firstShown = 0;
    lastShown = -1;
    showNextPage();

    hotZoneCount = 0;
    addHotZone(2, 1, SLOT_ESCAPE, KEY_ESCAPE);
    addHotZone(-1, 1, SLOT_PAGE_DOWN, KEY_PGDN);
    addHotZone(-1, 1, SLOT_PAGE_UP, KEY_PGUP);
    for (;;) {
        const KeyCode k = readKey();
        if (k == KEY_ESCAPE) break;
        if (k == KEY_PGDN) showNextPage();
        if (k == KEY_PGUP) showPreviousPage();
    }
    refreshMainScreen(REFRESH_CLEAR | REFRESH_FRAME | REFRESH_SQUARES);
    drawDatabaseFrame(true);
}

void showGamePage(const int* list, int count) {
    clearArea(1, 5, 80, 24);
    if (count < 1) return;
    firstShown = list[0];
    for (int j = 0; j < count && j < PAGE_LINES; ++j) {
        lastShown = list[j];
        printAt(2, 5 + j, formatGameLine(list[j]));
    }
}

const char* formatGameLine(int index) {
    // Tournament "%-29s", the players " %-19s" twice, the next move " %c%c"
    // or three blanks, the score " %2d-%2d": 78 characters. The precisions
    // keep an overlong name of a damaged file inside its column. The buffer
    // has room to spare: the compiler cannot see that the count is 0..64.
    static char line[96];
    const int next = squareOnBoard(nextDatabaseMove(index));
    const int blackCount = blackCountOf(index);
    int length = std::snprintf(line, sizeof line, "%-29.29s %-19.19s %-19.19s",
                               tournamentNameOf(index), blackPlayerOf(index), whitePlayerOf(index));
    if (next != 0) {
        length += std::snprintf(line + length, sizeof line - length, " %c%c", 'A' + next % 10 - 1,
                                '0' + next / 10);
    } else {
        length += std::snprintf(line + length, sizeof line - length, "   ");
    }
    std::snprintf(line + length, sizeof line - length, " %2d-%2d", blackCount, 64 - blackCount);
    return line;
}

} // namespace kelvo
