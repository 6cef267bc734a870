// kelvo-soak: the real program on the headless backend, played by a long
// seeded stream of random keys and clicks, with its state checked after
// every one of them.
//
//   kelvo-soak [--keys N] [--seed S] [--nodes-per-second N]
//              [--adapter none|cga|vga] [--no-mouse] [--trace]
//
// The program runs in a fresh folder holding the shipped SOLK.BIB and
// SOLK.OVR and a SOLK.PAR whose first 40 slots hold strange but loadable
// games (any start position, plies, passes, level, clock and expected
// reply), with a VGA adapter (or the one asked for) and a mouse, on the
// deterministic clock (one second per N nodes searched), so that every
// search is short and a run is the same on every machine. When the user
// quits, the program is started again in the same folder, as a user would.
//
// After each key or click, once the program waits again, the checks are:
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
// A failure prints the seed, the key number and the last events, and
// exits 1. A run that stops taking keys for two minutes is a failure too.
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "database/database.h"
#include "engine/search_state.h"
#include "files/game_file.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "library/opening_library.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/hot_zones.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "ui/game_browser.h"
#include "ui/main_screen.h"

namespace {

struct Options {
    long long keys = 20000;
    uint32_t seed = 1;
    uint64_t nodesPerSecond = 2000;
    Adapter adapter = Adapter::VGA;
    bool mouse = true;
    bool trace = false;
};

Options options;
std::mt19937 randomUser;
long long keysPlayed = 0;
int restarts = 0;
std::deque<std::string> lastEvents; // for the failure report

using Bytes = std::vector<uint8_t>;
Bytes shippedLibrary, shippedDatabase, savedSettings, savedGames;
bool settingsFileExists = false;
int settingsWrites = 0, gameWrites = 0;
// The screen as it was settled before the last key, as CP437 rows.
std::vector<std::string> previousScreen;

// Screens and dialogs met, by a text that only they show: a message (as a
// question when it is asked with yes and no), or a fixed text.
struct Landmark {
    const char* name;
    int message; // MessageId; -1 for the fixed text
    bool question;
    const char* fixed;
    long long seen;
};
Landmark landmarks[] = {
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
long long graphicsChecks = 0, englishChecks = 0;
int graphicsSwitches = 0, languageSwitches = 0;
int lastScreenMode = -1, lastLanguage = -1;

Bytes fileBytes(const char* name, bool* exists = nullptr) {
    std::ifstream in(name, std::ios::binary);
    if (exists != nullptr) *exists = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const char* name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void note(const std::string& event) {
    if (options.trace) std::printf("%lld %s\n", keysPlayed, event.c_str());
    lastEvents.push_back(event);
    if (lastEvents.size() > 40) lastEvents.pop_front();
}

std::vector<std::string> screenRows() {
    std::vector<std::string> rows;
    for (int row = 1; row <= CellGrid::ROWS; ++row) {
        std::string text;
        for (int column = 1; column <= CellGrid::COLUMNS; ++column)
            text.push_back(static_cast<char>(consoleGrid().at(column, row).character));
        rows.push_back(text);
    }
    return rows;
}

[[noreturn]] void failure(const std::string& what) {
    std::printf("kelvo-soak: FAILED after %lld keys (seed %u, %d restarts): %s\n", keysPlayed,
                options.seed, restarts, what.c_str());
    std::printf("last events:");
    for (const std::string& event : lastEvents) std::printf(" %s", event.c_str());
    std::printf("\nscreen:\n");
    for (int row = 1; row <= CellGrid::ROWS; ++row)
        std::printf("|%s\n", consoleGrid().rowText(row).c_str());
    std::printf("previous screen:\n");
    for (const std::string& row : previousScreen) {
        std::string shown = row;
        for (char& c : shown) c = static_cast<unsigned char>(c) < 128 ? c : '?';
        std::printf("|%s\n", shown.c_str());
    }
    std::fflush(stdout);
    std::_Exit(1);
}

#define SOAK_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) failure(what);                                                           \
    } while (0)

// The text of a message up to its first format directive, at most 24
// characters of it (a long text is wrapped on the screen), trailing blanks
// removed, in the language given.
std::string landmarkText(int language, int message) {
    std::string text = messageText(language, message);
    text = text.substr(0, std::min(text.find('%'), size_t{24}));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool screenShows(const std::vector<std::string>& rows, const std::string& text) {
    if (text.size() < 4) return false;
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

bool screenShowsMessage(const std::vector<std::string>& rows, int message) {
    return screenShows(rows, landmarkText(LANGUAGE_FRENCH, message)) ||
           screenShows(rows, landmarkText(LANGUAGE_ENGLISH, message));
}

// A yes/no question is its text followed by " ?".
bool screenShowsQuestion(const std::vector<std::string>& rows, int message) {
    return screenShows(rows, landmarkText(LANGUAGE_FRENCH, message) + " ?") ||
           screenShows(rows, landmarkText(LANGUAGE_ENGLISH, message) + " ?");
}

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

void report() {
    std::printf("kelvo-soak: %lld keys and clicks (seed %u), %d restarts, %d configuration "
                "saves, %d games written, %d switches of the screen mode and %d of the language "
                "(%lld of the states checked in graphics, %lld in English); nothing broke\n",
                keysPlayed, options.seed, restarts, settingsWrites, gameWrites, graphicsSwitches,
                languageSwitches, graphicsChecks, englishChecks);
    std::printf("screens seen (states checked):");
    for (const Landmark& landmark : landmarks)
        std::printf(" %s %lld;", landmark.name, landmark.seen);
    std::printf("\n");
    std::fflush(stdout);
}

// --- the games file ----------------------------------------------------------

// A record the program accepts but would never write itself: any start
// position (also without the set-up flag), plies on any squares in any
// order, passes, up to 99 plies, any level, clock and expected reply.
std::array<uint8_t, GAME_RECORD_SIZE> strangeRecord(std::mt19937& random, int number) {
    std::array<uint8_t, GAME_RECORD_SIZE> record{};
    std::snprintf(reinterpret_cast<char*>(record.data()), GAME_TITLE_LENGTH + 1, "Strange %d",
                  number);
    const int moveCount = static_cast<int>(random() % 100);
    std::vector<int> plies;
    for (int ply = 1; ply <= moveCount; ++ply) plies.push_back(ply);
    std::shuffle(plies.begin(), plies.end(), random);
    for (int i = 0; i < 64; ++i) {
        const int kind = static_cast<int>(random() % 4);
        if (kind == 0 && !plies.empty()) {
            record[36 + i] = static_cast<uint8_t>(plies.back()); // plies left over are passes
            plies.pop_back();
        } else {
            record[36 + i] = kind == 1 ? 253 : kind == 2 ? 252 : 0;
        }
    }
    static constexpr int16_t CLOCKS[6] = {0, 1, 59, 300, 1800, 32767};
    const int16_t clock = CLOCKS[random() % 6];
    record[100] = static_cast<uint8_t>(clock & 0xFF);
    record[101] = static_cast<uint8_t>(clock >> 8);
    record[102] = static_cast<uint8_t>(random() % 2);
    record[103] = static_cast<uint8_t>(random() % 2);
    record[104] = static_cast<uint8_t>(random() % 10);
    record[105] = static_cast<uint8_t>(moveCount);
    record[106] = static_cast<uint8_t>(random() % 65);
    record[107] = static_cast<uint8_t>(random() % 65);
    record[108] = random() % 2 ? 253 : 252;
    record[109] = random() % 2 ? 253 : 252;
    const int expected = 11 + static_cast<int>(random() % 78);
    record[110] = static_cast<uint8_t>(random() % 2 && isPlayingSquare(expected) ? expected : 0);
    return record;
}

// SOLK.PAR as the soak starts it: pages A and B hold strange but sound
// records, the rest is empty.
Bytes startingGamesFile() {
    Bytes games(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, 0);
    std::mt19937 random(options.seed * 7919u + 1u);
    for (int slot = 0; slot < 40; ++slot) {
        const auto record = strangeRecord(random, slot);
        if (!isSoundGameRecord(record.data())) {
            std::fprintf(stderr, "kelvo-soak: strange record %d is not sound\n", slot);
            std::exit(2);
        }
        std::copy(record.begin(), record.end(), games.begin() + slot * GAME_RECORD_SIZE);
    }
    return games;
}

// --- the random user --------------------------------------------------------

void key(uint8_t ascii, uint8_t scan, const std::string& name) {
    note(name);
    pushKey(ascii, scan);
}

void letterKey(char letter) {
    key(static_cast<uint8_t>(letter), 0, std::string(1, letter));
}

void extendedKey(uint8_t scan, const char* name) {
    key(0, scan, name);
}

// One random key or click, weighted so that every command, dialog and
// screen is reached often: the function menu, Alt letters, menu letters,
// Enter and Escape, the cursor keys, text for titles, and clicks on the
// board, the panel and anywhere.
//
// A user also answers what is asked more often than chance would: one of
// the entries of a menu, yes to a yes/no question, another line in the
// language chooser.
bool answerWhatIsAsked() {
    if (previousScreen.empty()) return false;
    const bool functionMenu = screenShowsMessage(previousScreen, 39);
    const bool configurationMenu = screenShowsMessage(previousScreen, 105);
    if ((functionMenu || configurationMenu) && randomUser() % 2 == 0) {
        // The letters of the menu on the screen (the first is its escape).
        const std::string letters = configurationMenu ? configLetters : commandLetters;
        if (letters.size() > 1) {
            letterKey(letters[1 + randomUser() % (letters.size() - 1)]);
            return true;
        }
    }
    if (randomUser() % 4 != 0) return false;
    const std::string yes = yesLabel, no = noLabel;
    for (const std::string& row : previousScreen) {
        if (row.compare(45, yes.size(), yes) == 0 && row.compare(51, no.size(), no) == 0) {
            letterKey(yesLetter);
            return true;
        }
    }
    if (screenShowsMessage(previousScreen, 82)) {
        extendedKey(0x50, "Down");
        return true;
    }
    return false;
}

void pushRandomEvent() {
    static constexpr uint8_t CURSOR_SCANS[8] = {0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x49, 0x51};
    static constexpr const char* CURSOR_NAMES[8] = {"Up",   "Down", "Left", "Right",
                                                    "Home", "End",  "PgUp", "PgDn"};
    const int r = static_cast<int>(randomUser() % 1000);
    if (answerWhatIsAsked()) {
    } else if (r < 50) {
        extendedKey(0x3B, "F1");
    } else if (r < 130) {
        const int letter = static_cast<int>(randomUser() % 26);
        key(0, LETTER_SCAN_CODES[letter], std::string("Alt+") + static_cast<char>('A' + letter));
    } else if (r < 400) {
        const char letter = static_cast<char>('A' + randomUser() % 26);
        letterKey(randomUser() % 4 == 0 ? static_cast<char>(letter - 'A' + 'a') : letter);
    } else if (r < 450) {
        letterKey(static_cast<char>('0' + randomUser() % 10));
    } else if (r < 560) {
        key(13, 0x1C, "Enter");
    } else if (r < 610) {
        key(27, 0x01, "Esc");
    } else if (r < 740) {
        const int i = static_cast<int>(randomUser() % 8);
        extendedKey(CURSOR_SCANS[i], CURSOR_NAMES[i]);
    } else if (r < 770) {
        static constexpr uint8_t ASCII[3] = {32, 8, 9};
        static constexpr uint8_t SCANS[3] = {0x39, 0x0E, 0x0F};
        static constexpr const char* NAMES[3] = {"Space", "Backspace", "Tab"};
        const int i = static_cast<int>(randomUser() % 3);
        key(ASCII[i], SCANS[i], NAMES[i]);
    } else if (r < 780) {
        const uint8_t scan = static_cast<uint8_t>(0x3C + randomUser() % 9); // F2..F10
        extendedKey(scan, scan == 0x44 ? "F10" : "F2..F9");
    } else if (r < 790) {
        // Accented letters and other CP437 bytes, and punctuation.
        static constexpr uint8_t BYTES[8] = {0x82, 0x8A, 0x85, 0x97, 0xAE, 0xAF, '-', '.'};
        const uint8_t byte = BYTES[randomUser() % 8];
        key(byte, 0, "byte " + std::to_string(byte));
    } else if (r < 800) {
        const int seconds = static_cast<int>(randomUser() % 400);
        note("advance " + std::to_string(seconds));
        pushAdvance(seconds);
        keysPlayed--; // not a key
    } else {
        int column, row;
        const int where = static_cast<int>(randomUser() % 10);
        if (where < 4) { // the board
            column = 5 + static_cast<int>(randomUser() % 32);
            row = 6 + static_cast<int>(randomUser() % 17);
        } else if (where < 8) { // the panel and the prompts
            column = 41 + static_cast<int>(randomUser() % 40);
            row = 1 + static_cast<int>(randomUser() % 25);
        } else {
            column = 1 + static_cast<int>(randomUser() % 80);
            row = 1 + static_cast<int>(randomUser() % 25);
        }
        const int buttons = randomUser() % 4 == 0 ? 2 : 1;
        note(std::string(buttons == 1 ? "click " : "rclick ") + std::to_string(column) + "," +
             std::to_string(row));
        pushClick(column, row, buttons);
    }
    ++keysPlayed;
    pushAction(checkAfterKey);
}

void onQueueEmpty() {
    if (keysPlayed >= options.keys) {
        report();
        std::_Exit(0);
    }
    pushRandomEvent();
}

void onWatchdog(int) {
    static const char text[] = "kelvo-soak: FAILED: no key taken for 120 s\n";
    [[maybe_unused]] ssize_t written = write(1, text, sizeof text - 1);
    std::_Exit(1);
}

// What a fresh process would start with.
void resetProgramState() {
    resetScreenState();
    resetInputState();
    resetSettings();
    useMessageTable(LANGUAGE_FRENCH);
    resetGameState();
    resetOpeningLibrary();
    resetEngineState();
    resetDatabase();
    resetMainScreenState();
    quitRequested = 0;
}

bool parseOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--keys" && hasValue) {
            options.keys = std::atoll(argv[++i]);
        } else if (option == "--seed" && hasValue) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (option == "--nodes-per-second" && hasValue) {
            options.nodesPerSecond = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--adapter" && hasValue) {
            const std::string name = argv[++i];
            if (name == "none")
                options.adapter = Adapter::NONE;
            else if (name == "cga")
                options.adapter = Adapter::CGA;
            else if (name == "vga")
                options.adapter = Adapter::VGA;
            else
                return false;
        } else if (option == "--no-mouse") {
            options.mouse = false;
        } else if (option == "--trace") {
            options.trace = true;
        } else {
            return false;
        }
    }
    return options.keys > 0 && options.nodesPerSecond > 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!parseOptions(argc, argv)) {
        std::fputs("usage: kelvo-soak [--keys N] [--seed S] [--nodes-per-second N]\n"
                   "                  [--adapter none|cga|vga] [--no-mouse] [--trace]\n",
                   stderr);
        return 2;
    }
    randomUser.seed(options.seed);

    // A fresh folder with the shipped data and an empty games file.
    std::string folder = (std::filesystem::temp_directory_path() / "kelvo-soak-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        std::perror("kelvo-soak");
        return 2;
    }
    const std::string data = std::string(KELVO_SOURCE_DIR) + "/data/";
    bool found = false;
    shippedLibrary = fileBytes((data + "SOLK.BIB").c_str(), &found);
    if (!found) std::fprintf(stderr, "kelvo-soak: no data/SOLK.BIB; playing without a library\n");
    shippedDatabase = fileBytes((data + "SOLK.OVR").c_str(), &found);
    if (!found) std::fprintf(stderr, "kelvo-soak: no data/SOLK.OVR; playing without a database\n");
    writeBytes("SOLK.BIB", shippedLibrary);
    writeBytes("SOLK.OVR", shippedDatabase);
    savedGames = startingGamesFile();
    writeBytes("SOLK.PAR", savedGames);
    std::atexit([] {
        std::error_code ignored;
        const std::filesystem::path here = std::filesystem::current_path(ignored);
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(here, ignored);
    });

    HeadlessOptions headless;
    headless.adapter = options.adapter;
    headless.mouse = options.mouse;
    startHeadlessPlatform(headless);
    setHeadlessWorkCounter(&totalNodeCount, options.nodesPerSecond);
    setEndOfInput(onQueueEmpty);
    std::signal(SIGALRM, onWatchdog);
    alarm(120);

    // The user quits now and then; the program is started again.
    for (;;) {
        resetProgramState();
        const int status = runProgram();
        if (status != 0) failure("the program ended with status " + std::to_string(status));
        ++restarts;
        note("(restart)");
    }
}
