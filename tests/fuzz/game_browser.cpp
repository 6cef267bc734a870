// Fuzzes the games file: arbitrary bytes as SOLK.PAR. The input is one
// byte n, n bytes of keys for the browser, then the file. Every whole slot
// of the file is converted into the game: a record refused leaves the game
// as it was; one accepted gives a game within every range, and saving it
// and loading it again gives the same game. Then the browser runs on the
// file with the keys, the chosen slot is read (answering yes), the game is
// written back into it, and the file must have changed in that slot only,
// to exactly the game.
#include <cstring>
#include <vector>

#include "files/game_file.h"
#include "files/settings.h"
#include "fuzz_support.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "platform/headless.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "ui/game_browser.h"

namespace kelvo {

namespace {

// What loading a record may change.
struct GameState {
    GameRecord record;
    Settings settings;
    int16_t clock;
    int expected;
    bool operator==(const GameState& other) const {
        return std::memcmp(&record, &other.record, sizeof record) == 0 &&
               std::memcmp(&settings, &other.settings, sizeof settings) == 0 &&
               clock == other.clock && expected == other.expected;
    }
};

GameState current() {
    return {gameRecord, settings, level9Clock, expectedReply};
}

bool borderIntact(const Board& board) {
    for (int i = 0; i < 10; ++i) {
        if (board[i] != BORDER || board[90 + i] != BORDER || board[i * 10] != BORDER ||
            board[i * 10 + 9] != BORDER)
            return false;
    }
    return true;
}

void checkLoadedGame() {
    FUZZ_CHECK(gameRecord.moveCount >= 0 && gameRecord.moveCount <= MAX_PLIES);
    for (int ply = 1; ply <= gameRecord.moveCount; ++ply) {
        const int square = gameRecord.moves[ply];
        FUZZ_CHECK(square == 0 || isPlayingSquare(square));
    }
    for (int square = 11; square <= 88; ++square) {
        if (!isPlayingSquare(square)) continue;
        const int8_t cell = gameRecord.startBoard[square];
        FUZZ_CHECK(cell == EMPTY || cell == BLACK || cell == WHITE);
    }
    FUZZ_CHECK(borderIntact(gameRecord.startBoard) && borderIntact(currentBoard));
    FUZZ_CHECK(gameRecord.startSide == BLACK || gameRecord.startSide == WHITE);
    FUZZ_CHECK(gameRecord.setUpPosition == 0 || gameRecord.setUpPosition == 1);
    FUZZ_CHECK(settings.level >= 0 && settings.level <= 9);
    FUZZ_CHECK(settings.playMode == 0 || settings.playMode == 1);
    FUZZ_CHECK(level9Clock >= 0);
    FUZZ_CHECK(expectedReply == 0 || isPlayingSquare(expectedReply));
    const Board shown = currentBoard;
    replayGame();
    FUZZ_CHECK(shown == currentBoard);
}

void freshGame() {
    resetGameState();
    resetSettings();
}

// Loads one record; checks what a refusal or an acceptance must leave.
void loadRecord(const uint8_t* record) {
    const GameState before = current();
    if (!recordToGame(record)) {
        FUZZ_CHECK(current() == before);
        return;
    }
    checkLoadedGame();
    // Saved and loaded again: a game written can always be read back, and
    // comes back the same.
    const GameState loaded = current();
    uint8_t saved[GAME_RECORD_SIZE] = {};
    gameToRecord(saved);
    FUZZ_CHECK(isSoundGameRecord(saved));
    freshGame();
    FUZZ_CHECK(recordToGame(saved));
    const GameState again = current();
    FUZZ_CHECK(again.record.moveCount == loaded.record.moveCount);
    FUZZ_CHECK(std::memcmp(again.record.moves, loaded.record.moves, loaded.record.moveCount + 1) ==
               0);
    FUZZ_CHECK(again.record.startBoard == loaded.record.startBoard);
    FUZZ_CHECK(again.record.startSide == loaded.record.startSide);
    FUZZ_CHECK(again.record.setUpPosition == loaded.record.setUpPosition);
    FUZZ_CHECK(again.settings.level == loaded.settings.level);
    FUZZ_CHECK(again.settings.playMode == loaded.settings.playMode);
    FUZZ_CHECK(again.clock == loaded.clock && again.expected == loaded.expected);
}

// The browser's keys: each byte names one key or click.
void pushBrowserKey(uint8_t byte) {
    const int value = byte >> 4;
    switch (byte & 15) {
    case 0: pushKey(0, 0x47); break;                                   // Home
    case 1: pushKey(0, 0x4F); break;                                   // End
    case 2: pushKey(0, 0x4B); break;                                   // Left
    case 3: pushKey(0, 0x4D); break;                                   // Right
    case 4: pushKey(0, 0x48); break;                                   // Up
    case 5: pushKey(0, 0x50); break;                                   // Down
    case 6: pushKey(static_cast<uint8_t>('A' + value), 0); break;      // a page letter
    case 7: pushKey(static_cast<uint8_t>('a' + value + 10), 0); break; // lower case
    case 8: pushClick(1 + value * 2, 5 + value, 1); break;             // a list row
    case 9: pushClick(1 + value * 5, 1, 1); break;                     // the prompts
    case 10: pushClick(41 + value * 2, 5 + value, 1); break;           // beside the list
    case 11: pushClick(1 + value * 5, 5 + value, 2); break;            // right button
    case 12: pushKey(static_cast<uint8_t>('0' + value), 0); break;
    case 13: pushKey(0, static_cast<uint8_t>(0x3B + value)); break; // F1..
    default: break;                                                 // nothing
    }
}

// The browser never runs dry: once the keys are used up it is escaped.
void escapeForever() {
    pushKey(27, 0x01);
}

std::vector<uint8_t> fileBytes() {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen("SOLK.PAR", "rb");
    if (file == nullptr) return bytes;
    uint8_t buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + count);
    std::fclose(file);
    return bytes;
}

// A machine without graphics, its queue empty, the screen started and the
// French texts current.
void startMachine() {
    startHeadlessPlatform(HeadlessOptions{});
    resetScreenState();
    resetInputState();
    initScreen();
    useMessageTable(LANGUAGE_FRENCH);
    setEndOfInput(escapeForever);
}

} // namespace

} // namespace kelvo

using namespace kelvo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    useMessageTable(LANGUAGE_FRENCH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t keyCount = data[0];
    if (keyCount > size - 1) keyCount = size - 1;
    const uint8_t* keys = data + 1;
    const uint8_t* file = keys + keyCount;
    const size_t fileSize = size - 1 - keyCount;

    // Every whole slot, converted on its own.
    for (size_t at = 0; at + GAME_RECORD_SIZE <= fileSize && at < 60 * GAME_RECORD_SIZE;
         at += GAME_RECORD_SIZE) {
        freshGame();
        loadRecord(file + at);
    }

    // The browser on the file, then the chosen slot read and written.
    writeFuzzFile("SOLK.PAR", file, fileSize);
    startMachine();
    freshGame();
    for (size_t i = 0; i < keyCount; ++i) pushBrowserKey(keys[i]);
    pushKey(13, 0x1C);
    const int slot = chooseGameSlot();
    FUZZ_CHECK(slot >= -1 && slot < GAME_SLOT_COUNT);
    if (slot < 0) return 0;
    startMachine(); // the keys the browser left unread are dropped

    pushKey(static_cast<uint8_t>(yesLetter), 0);
    const GameState before = current();
    readGame(slot);
    if (current() == before) {
        // Refused, or the same game: nothing to check about the load.
    } else {
        checkLoadedGame();
    }

    const std::vector<uint8_t> old = fileBytes();
    for (const char c : std::string("Essai")) pushKey(static_cast<uint8_t>(c), 0);
    pushKey(13, 0x1C);
    pushKey(static_cast<uint8_t>(yesLetter), 0);
    writeGame(slot);
    const std::vector<uint8_t> now = fileBytes();
    const size_t at = static_cast<size_t>(slot) * GAME_RECORD_SIZE;
    FUZZ_CHECK(now.size() ==
               (old.size() > at + GAME_RECORD_SIZE ? old.size() : at + GAME_RECORD_SIZE));
    for (size_t i = 0; i < now.size(); ++i) {
        if (i >= at && i < at + GAME_RECORD_SIZE) continue;
        FUZZ_CHECK(i < old.size() ? now[i] == old[i] : now[i] == 0);
    }
    uint8_t expected[GAME_RECORD_SIZE] = {};
    gameToRecord(expected);
    FUZZ_CHECK(std::memcmp(now.data() + at, "Essai", 6) == 0);
    FUZZ_CHECK(std::memcmp(now.data() + at + 36, expected + 36, GAME_RECORD_SIZE - 36) == 0);
    return 0;
}
