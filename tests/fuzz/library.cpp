// Fuzzes the opening library: arbitrary text as SOLK.BIB, loaded from the
// file and from memory, then a few games played against it through the
// program's real turn. The store must be exactly what the format says --
// pieces of at most 97 characters, a carriage return before a line feed
// folded into it, pairs converted in 8 bits, at most 500 lines and a byte
// count at most one line above 16000 -- and no lookup may ever put
// anything but a playing square into the game, nor a move the board
// refuses.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/settings.h"
#include "fuzz_support.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "library/opening_library.h"
#include "platform/headless.h"
#include "screen/screen.h"

namespace kelvo {

namespace {

// The format, read the simple way: the lines as they must be stored.
std::vector<std::vector<uint8_t>> expectedLines(const uint8_t* data, size_t size, int& bytes) {
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        text.push_back(static_cast<char>(data[i]));
    }
    std::vector<std::vector<uint8_t>> lines;
    bytes = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = 0;
        while (length < 97 && at + length < text.size()) {
            if (text[at + length++] == '\n') break;
        }
        std::vector<uint8_t> line;
        for (size_t i = 0; i + 1 < length; i += 2) {
            const int letter = static_cast<uint8_t>(text[at + i]);
            const int digit = static_cast<uint8_t>(text[at + i + 1]);
            line.push_back(static_cast<uint8_t>((digit - 48) * 10 + (letter - 64)));
        }
        at += length;
        bytes += static_cast<int>(line.size()) + 1;
        lines.push_back(line);
        if (lines.size() == LIBRARY_MAX_LINES || bytes > LIBRARY_BYTE_LIMIT) break;
    }
    return lines;
}

void checkStore(const uint8_t* data, size_t size) {
    int bytes = 0;
    const auto lines = expectedLines(data, size, bytes);
    FUZZ_CHECK(libraryLineCount == static_cast<int>(lines.size()));
    FUZZ_CHECK(libraryByteCount == bytes);
    FUZZ_CHECK(libraryByteCount <= LIBRARY_BYTE_LIMIT + 49);
    int offset = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(libraryLineStart[i] == offset);
        FUZZ_CHECK(std::equal(lines[i].begin(), lines[i].end(), libraryMoves + offset));
        offset += static_cast<int>(lines[i].size());
        FUZZ_CHECK(libraryMoves[offset++] == 0);
    }
}

uint32_t random32(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

bool borderIntact(const Board& board) {
    for (int i = 0; i < 10; ++i) {
        if (board[i] != BORDER || board[90 + i] != BORDER || board[i * 10] != BORDER ||
            board[i * 10 + 9] != BORDER)
            return false;
    }
    return true;
}

bool libraryAnswered = false;

// libraryMove as the turn calls it, checked: either nothing changed, or
// exactly one ply was appended and it names a playing square.
int checkedLibraryMove() {
    const GameRecord before = gameRecord;
    const int result = libraryMove();
    FUZZ_CHECK(result == 0 || result == 1);
    if (result == 0) {
        FUZZ_CHECK(gameRecord.moveCount == before.moveCount);
        FUZZ_CHECK(std::memcmp(gameRecord.moves, before.moves, sizeof before.moves) == 0);
    } else {
        FUZZ_CHECK(gameRecord.setUpPosition == 0 && before.moveCount <= 44);
        FUZZ_CHECK(gameRecord.moveCount == before.moveCount + 1);
        FUZZ_CHECK(std::memcmp(gameRecord.moves, before.moves, before.moveCount + 1) == 0);
        FUZZ_CHECK(isPlayingSquare(gameRecord.moves[gameRecord.moveCount]));
        libraryAnswered = true;
    }
    return result;
}

// The search stands in as the first legal move of the program.
int firstLegalMove() {
    const Colour program = opponentOf(sideToMove);
    for (int square = 11; square <= 88; ++square) {
        if (isPlayingSquare(square) && currentBoard[square] == EMPTY &&
            isLegalMove(square, program))
            return square;
    }
    return 0;
}

// The board the record replays to, and the record itself, agree.
void checkGame() {
    FUZZ_CHECK(gameRecord.moveCount >= 0 && gameRecord.moveCount <= MAX_PLIES);
    for (int i = 1; i <= gameRecord.moveCount; ++i) {
        const int ply = gameRecord.moves[i];
        FUZZ_CHECK(ply == 0 || isPlayingSquare(ply));
    }
    const Board shown = currentBoard;
    FUZZ_CHECK(borderIntact(shown));
    replayGame();
    FUZZ_CHECK(shown == currentBoard);
}

// The library's own suggestion for the human, if it is legal for them.
int librarySuggestion() {
    const GameRecord saved = gameRecord;
    int square = 0;
    if (checkedLibraryMove() == 1) {
        const int move = gameRecord.moves[gameRecord.moveCount];
        if (currentBoard[move] == EMPTY && isLegalMove(move, sideToMove)) square = move;
    }
    gameRecord = saved;
    return square;
}

// One game: the human mostly follows the library so that lookups reach
// deep into its lines, now and then plays any legal move. Unless played to
// its end, the game stops once the library has had nothing for four plies.
void playGame(uint32_t& state, bool programOpens, bool toTheEnd) {
    newGame();
    if (programOpens) {
        sideToMove = WHITE; // the program takes Black and opens
        programTurn(0);
        checkGame();
    }
    int misses = 0;
    for (int turn = 0; turn < 70 && (toTheEnd || misses < 4); ++turn) {
        advanceHeadlessClock(static_cast<int>(random32(state) % 4));
        std::vector<int> legal;
        for (int square = 11; square <= 88; ++square) {
            if (isPlayingSquare(square) && currentBoard[square] == EMPTY &&
                isLegalMove(square, sideToMove))
                legal.push_back(square);
        }
        if (legal.empty()) {
            if (humanPass() != 0) return; // the game is over
        } else {
            int square = librarySuggestion();
            misses = square == 0 ? misses + 1 : 0;
            if (square == 0 || random32(state) % 8 == 0)
                square = legal[random32(state) % legal.size()];
            if (humanMove(square) != 0) return; // the record is full
        }
        libraryAnswered = false;
        programTurn(0);
        checkGame();
        misses = libraryAnswered ? 0 : misses + 1;
    }
}

} // namespace

} // namespace kelvo

using namespace kelvo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    startHeadlessPlatform(HeadlessOptions{});
    resetScreenState();
    initScreen();
    resetSettings();
    turnServices.libraryMove = checkedLibraryMove;
    turnServices.chooseMove = firstLegalMove;
    turnServices.refreshMainScreen = nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // From the file, as start-up reads it, and from memory: the same store.
    writeFuzzFile("SOLK.BIB", data, size);
    resetOpeningLibrary();
    loadOpeningLibrary();
    checkStore(data, size);
    resetOpeningLibrary();
    loadOpeningLibraryText(reinterpret_cast<const char*>(data), size);
    checkStore(data, size);

    uint32_t state = 2463534242u;
    for (size_t i = 0; i < size; ++i) state = (state ^ data[i]) * 16777619u;
    if (state == 0) state = 1;
    for (int game = 0; game < 4; ++game) playGame(state, game % 2 == 1, game == 0);

    // A position from the editor never asks the library.
    newGame();
    gameRecord.setUpPosition = 1;
    FUZZ_CHECK(checkedLibraryMove() == 0);
    return 0;
}
