// The checks of kelvo-soak after each key or click, once the program waits
// again:
//   - the border ring of currentBoard is intact;
//   - outside the position editor and the transcript, currentBoard is the
//     record replayed, and the record holds at most 99 plies, each a
//     playing square or a pass;
//   - on the main screen the board cells show currentBoard;
//   - every setting is within its range, and the screen mode agrees with
//     the surface;
//   - SOLK.BIB and SOLK.OVR never change; SOLK.CFG changes only when the
//     save question was on the screen, and then holds the settings;
//     SOLK.PAR changes only when the write question was on the screen, in
//     one slot, and then holds the game.
// Each check that fails ends the run through failure(). Along the way the
// checks count the screens and dialogs met, and the states seen in graphics
// and in English, for the report.
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"
#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "platform/platform.h"
#include "screen/hot_zones.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "soak.h"
#include "ui/game_browser.h"
#include "ui/main_screen.h"

namespace kelvo {

namespace soak {

namespace {

// The screens and dialogs counted for the report, each by its landmark.
Landmark landmarkTable[] = {
    {"identity screen", -1, false, "Nom du programme", 0},
    {"function menu", 39, false, nullptr, 0},
    {"configuration menu", 105, false, nullptr, 0},
    {"level chooser", 99, false, nullptr, 0},
    {"level-9 clock", 98, false, nullptr, 0},
    {"language chooser", 82, false, nullptr, 0},
    {"coefficient editor", 97, false, nullptr, 0},
    {"information screen", 100, false, nullptr, 0},
    {"disc type", 88, false, nullptr, 0},
    {"save configuration", 86, true, nullptr, 0},
    {"games browser", 80, false, nullptr, 0},
    {"read a game", 95, true, nullptr, 0},
    {"write a game", 87, true, nullptr, 0},
    {"database screen", 136, false, nullptr, 0},
    {"database game list", 135, false, nullptr, 0},
    {"database refused", 111, false, nullptr, 0},
    {"position editor", 78, false, nullptr, 0},
    {"editor: side to move", 85, true, nullptr, 0},
    {"evaluation", 84, false, nullptr, 0},
    {"new game", 91, true, nullptr, 0},
    {"quit", 103, true, nullptr, 0},
};
int lastScreenMode = -1, lastLanguage = -1;

bool borderIntact() {
    for (int i = 0; i < 10; ++i) {
        if (currentBoard[i] != BORDER || currentBoard[90 + i] != BORDER ||
            currentBoard[i * 10] != BORDER || currentBoard[i * 10 + 9] != BORDER)
            return false;
    }
    return true;
}

bool within(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

// The program waits in its main loop: only its two prompts are clickable.
bool onMainScreen() {
    return hotZoneCount == 2 && hotZones[0].row == 2 && hotZones[0].firstColumn == 45 &&
           hotZones[1].row == 2 && hotZones[1].key == KEY_F1;
}

// The position editor is open: its legend is in the panel, or its last
// question (who is to move) is asked.
bool inPositionEditor(const std::vector<std::string>& rows) {
    const int language = settings.language == 1 ? LANGUAGE_ENGLISH : LANGUAGE_FRENCH;
    const std::string legend = messageText(language, 78);
    const std::string question = landmarkText(language, 85) + " ?";
    return rows[21].compare(44, legend.size(), legend) == 0 ||
           rows[17].compare(44, question.size(), question) == 0;
}

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    char buffer[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

bool rowShowsAt(const std::vector<std::string>& rows, int column, int row,
                const std::string& text) {
    return rows[row - 1].compare(column - 1, text.size(), text) == 0;
}

// The main screen: the discs on the board cells (and, in the 16-colour
// mode, at the centre of each square's picture), the number of moves, the
// discs and the legal moves of both colours in the panel.
void checkMainScreen(const std::vector<std::string>& rows) {
    static constexpr uint8_t NONE = ' ', DARK = 0xB0, LIGHT = 0xDB; // ░ and █
    for (int square = 11; square <= 88; ++square) {
        if (!isPlayingSquare(square)) continue;
        const int8_t cell = currentBoard[square];
        uint8_t expected = NONE;
        if (cell == BLACK || cell == WHITE)
            expected = ((cell == BLACK) == (settings.discType == 0)) ? DARK : LIGHT;
        const int column = 4 * (square % 10) + 1, row = 2 * (square / 10) + 5;
        // The middle cell may hold the cursor mark.
        SOAK_CHECK(consoleGrid().at(column, row).character == expected &&
                       consoleGrid().at(column + 2, row).character == expected,
                   "the board on the screen is not currentBoard at square " +
                       std::to_string(square));
        if (screenMode == SCREEN_640x350 && square != cursorSquare) {
            static constexpr uint8_t COLOURS[3] = {2, 0, 7}; // green, black, light grey
            const uint8_t colour = COLOURS[expected == NONE ? 0 : expected == DARK ? 1 : 2];
            const int x = (column - 1) * 8 + 12, y = (row - 1) * 14 + 7;
            SOAK_CHECK(graphicsSurface().pixel(x, y) == colour,
                       "the picture of square " + std::to_string(square) + " is not currentBoard");
        }
    }
    int black = 0, white = 0;
    for (const int8_t cell : currentBoard) {
        black += cell == BLACK;
        white += cell == WHITE;
    }
    SOAK_CHECK(rowShowsAt(rows, 65, 7, formatted(msg(4), countDiscMoves())),
               "the panel does not show the number of moves");
    SOAK_CHECK(
        rowShowsAt(rows, 45, 10,
                   formatted("%s    %2d        %2d", blackName, black, countLegalMoves(BLACK))) &&
            rowShowsAt(rows, 45, 11,
                       formatted("%s    %2d        %2d", whiteName, white, countLegalMoves(WHITE))),
        "the panel does not show the discs and moves of the board");
}

void checkGame(const std::vector<std::string>& rows) {
    SOAK_CHECK(borderIntact(), "the border ring of currentBoard is broken");
    SOAK_CHECK(within(gameRecord.moveCount, 0, MAX_PLIES), "moveCount out of range");
    for (int ply = 1; ply <= gameRecord.moveCount; ++ply) {
        const int square = gameRecord.moves[ply];
        SOAK_CHECK(square == 0 || isPlayingSquare(square),
                   "ply " + std::to_string(ply) + " holds " + std::to_string(square));
    }
    // The editor works on currentBoard itself; the transcript shows the
    // start position until a key.
    if (inPositionEditor(rows) || currentBoard == gameRecord.startBoard) return;
    const Board shown = currentBoard;
    const Colour side = sideToMove;
    replayGame();
    const bool same = shown == currentBoard;
    // At the end of a game the side to move stays the human's colour
    // (nobody moves any more); before it, it is the record's.
    const bool over = countLegalMoves(BLACK) == 0 && countLegalMoves(WHITE) == 0;
    const bool sameSide = over || side == sideToMove;
    currentBoard = shown;
    sideToMove = side;
    SOAK_CHECK(same, "currentBoard is not the record replayed");
    SOAK_CHECK(sameSide, "sideToMove is not the record's");
}

void checkSettings() {
    SOAK_CHECK(within(settings.level, 0, 9) && within(settings.playMode, 0, 1) &&
                   within(settings.discType, 0, 1) && within(settings.beepOn, 0, 1) &&
                   within(settings.silentMode, 0, 1) && within(settings.language, 0, 1) &&
                   within(settings.coefPosition, 5, 20) && within(settings.coefMobility, 5, 20) &&
                   within(settings.coefDiscs, 5, 20),
               "a setting is out of its range");
    SOAK_CHECK(level9Clock >= 0, "the level-9 clock is negative");
    SOAK_CHECK(within(screenMode, SCREEN_TEXT, SCREEN_640x350) &&
                   graphicsOpen() == (screenMode != SCREEN_TEXT),
               "the screen mode and the surface disagree");
    SOAK_CHECK(within(hotZoneCount, 0, MAX_HOT_ZONES), "hotZoneCount out of range");
}

void checkFiles() {
    SOAK_CHECK(fileBytes("SOLK.BIB") == shippedLibrary, "SOLK.BIB changed");
    SOAK_CHECK(fileBytes("SOLK.OVR") == shippedDatabase, "SOLK.OVR changed");

    bool exists = false;
    const Bytes configuration = fileBytes("SOLK.CFG", &exists);
    if (exists != settingsFileExists || configuration != savedSettings) {
        SOAK_CHECK(screenShowsQuestion(previousScreen, 86),
                   "SOLK.CFG changed without the save question");
        Bytes expected(SETTINGS_RECORD_SIZE);
        encodeSettingsRecord(expected.data(), screenMode);
        SOAK_CHECK(exists && configuration == expected, "SOLK.CFG does not hold the settings");
        settingsFileExists = exists;
        savedSettings = configuration;
        ++settingsWrites;
    }

    const Bytes games = fileBytes("SOLK.PAR");
    SOAK_CHECK(games.size() == savedGames.size(), "SOLK.PAR changed its length");
    if (games != savedGames) {
        SOAK_CHECK(screenShowsQuestion(previousScreen, 87),
                   "SOLK.PAR changed without the write question");
        int changed = -1;
        for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
            const size_t at = static_cast<size_t>(slot) * GAME_RECORD_SIZE;
            if (std::memcmp(games.data() + at, savedGames.data() + at, GAME_RECORD_SIZE) == 0)
                continue;
            SOAK_CHECK(changed < 0, "SOLK.PAR changed in more than one slot");
            changed = slot;
        }
        uint8_t record[GAME_RECORD_SIZE] = {};
        gameToRecord(record);
        const uint8_t* written = games.data() + static_cast<size_t>(changed) * GAME_RECORD_SIZE;
        SOAK_CHECK(std::memcmp(written + 36, record + 36, GAME_RECORD_SIZE - 36) == 0,
                   "the written slot does not hold the game");
        SOAK_CHECK(written[35] == 0, "the written title is not ended");
        savedGames = games;
        ++gameWrites;
    }
}

} // namespace

std::span<Landmark> landmarks(landmarkTable);
long long graphicsChecks = 0, englishChecks = 0;
int graphicsSwitches = 0, languageSwitches = 0;

void checkAfterKey() {
    alarm(120);
    const std::vector<std::string> rows = screenRows();
    checkGame(rows);
    checkSettings();
    if (onMainScreen()) checkMainScreen(rows);
    checkFiles();
    for (Landmark& landmark : landmarks) {
        const bool shown = landmark.message < 0 ? screenShows(rows, landmark.fixed)
                           : landmark.question  ? screenShowsQuestion(rows, landmark.message)
                                                : screenShowsMessage(rows, landmark.message);
        if (shown) ++landmark.seen;
    }
    if (screenMode != SCREEN_TEXT) ++graphicsChecks;
    if (settings.language == 1) ++englishChecks;
    if (lastScreenMode >= 0 && screenMode != lastScreenMode) ++graphicsSwitches;
    if (lastLanguage >= 0 && settings.language != lastLanguage) ++languageSwitches;
    lastScreenMode = screenMode;
    lastLanguage = settings.language;
    previousScreen = rows;
}

} // namespace soak

} // namespace kelvo
