// The questions the statistics screen asks the store: which records begin
// like the game on the board, what each of them played next, and pages of
// the matching records in circular order.
//
// Every record is compared in the canonical orientation with the passes
// of the game left out, because the records hold their games that way.
// Move bytes of a record are only compared; the one that is handed out as
// a next move is checked to be a playing square first.
#include <algorithm>

#include "database/database.h"
#include "game/board.h"
#include "game/game_record.h"
#include "library/normalise.h"

namespace kelvo {

namespace {

constexpr int MOVES_OFFSET = 8;
constexpr int MOVES_SIZE = 60;
constexpr int MATCHES_PER_PAGE = 20;

// The first record of a circular scan of the store, start + step, kept
// inside 0..databaseCount - 1 whatever start is.
int circularStep(int start, int step) {
    const long long n = databaseCount;
    return static_cast<int>(((static_cast<long long>(start) + step) % n + n) % n);
}

} // namespace

void buildSearchPrefix() {
    const int plies = std::clamp<int>(gameRecord.moveCount, 0, MAX_PLIES);
    normaliseGame(plies);
    searchPrefixLength = 0;
    for (int i = 0; i < plies && searchPrefixLength < MOVES_SIZE; ++i) {
        if (normalisedMoves[i] != 0) searchPrefix[searchPrefixLength++] = normalisedMoves[i];
    }
}

bool recordMatches(int index) {
    if (index < 0 || index >= databaseCount) return false;
    const uint8_t* moves = databaseRecords[index] + MOVES_OFFSET;
    const int length = std::clamp<int>(searchPrefixLength, 0, MOVES_SIZE);
    return std::equal(searchPrefix, searchPrefix + length, moves);
}

int nextDatabaseMove(int index) {
    if (index < 0 || index >= databaseCount) return 0;
    if (searchPrefixLength < 0 || searchPrefixLength >= MOVES_SIZE) return 0;
    const int move = databaseRecords[index][MOVES_OFFSET + searchPrefixLength];
    // Deliberate (docs/behaviour.md): a byte that is no square ends the game there.
    return isPlayingSquare(move) ? move : 0;
}

int findNextMatches(int start, int out[20]) {
    int found = 0;
    if (databaseCount < 1) return 0;
    int record = circularStep(start, 1);
    for (int visit = 0; visit < databaseCount && found < MATCHES_PER_PAGE; ++visit) {
        if (recordMatches(record)) out[found++] = record;
        record = circularStep(record, 1);
    }
    return found;
}

int findPreviousMatches(int start, int out[20]) {
    int found = 0;
    if (databaseCount < 1) return 0;
    // Collected backwards, then turned round into forward order.
    int record = circularStep(start, -1);
    for (int visit = 0; visit < databaseCount && found < MATCHES_PER_PAGE; ++visit) {
        if (recordMatches(record)) out[found++] = record;
        record = circularStep(record, -1);
    }
    std::reverse(out, out + found);
    return found;
}

} // namespace kelvo
