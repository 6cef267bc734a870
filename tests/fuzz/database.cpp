// Fuzzes the games database: arbitrary bytes as SOLK.OVR, loaded from the
// file and from memory, then games played along its records with every
// query of the statistics screen asked after each ply. The store must
// hold exactly the whole records the bytes contain (at most 919) with
// every name ended inside its field, each query must give what a plain
// scan of the records gives, the statistics table must count every
// matching game, and each line of the game list must be 78 characters.
#include <cstring>
#include <vector>

#include "database/database.h"
#include "fuzz_support.h"
#include "game/board.h"
#include "game/game_record.h"
#include "library/normalise.h"
#include "platform/headless.h"
#include "screen/screen.h"
#include "ui/statistics_screen.h"

namespace kelvo {

namespace {

constexpr size_t NAME_BYTES = TOURNAMENT_COUNT * TOURNAMENT_NAME_SIZE;

uint32_t random32(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

void checkStore(const uint8_t* data, size_t size) {
    const size_t records = size < NAME_BYTES ? 0 : (size - NAME_BYTES) / DATABASE_RECORD_SIZE;
    FUZZ_CHECK(databaseCount ==
               static_cast<int>(records < DATABASE_GAMES ? records : DATABASE_GAMES));
    for (int t = 0; t < TOURNAMENT_COUNT; ++t) {
        FUZZ_CHECK(tournamentNames[t][TOURNAMENT_NAME_SIZE - 1] == 0);
        for (int i = 0; i < TOURNAMENT_NAME_SIZE - 1; ++i) {
            const size_t at = static_cast<size_t>(t) * TOURNAMENT_NAME_SIZE + i;
            FUZZ_CHECK(static_cast<uint8_t>(tournamentNames[t][i]) == (at < size ? data[at] : 0));
        }
    }
    for (int r = 0; r < databaseCount; ++r) {
        const uint8_t* bytes = data + NAME_BYTES + static_cast<size_t>(r) * DATABASE_RECORD_SIZE;
        FUZZ_CHECK(std::memcmp(databaseRecords[r], bytes, DATABASE_RECORD_SIZE) == 0);
    }
    // The readers of a record's fields, also for records that do not exist.
    for (int r = -1; r <= databaseCount; ++r) {
        FUZZ_CHECK(std::strlen(tournamentNameOf(r)) < TOURNAMENT_NAME_SIZE);
        FUZZ_CHECK(std::strlen(blackPlayerOf(r)) < PLAYER_NAME_SIZE);
        FUZZ_CHECK(std::strlen(whitePlayerOf(r)) < PLAYER_NAME_SIZE);
        FUZZ_CHECK(blackCountOf(r) >= 0 && blackCountOf(r) <= 64);
    }
}

// Whether each record begins with the search prefix, compared the plain
// way (a loop, which also keeps libFuzzer's memcmp hooks out of the model).
std::vector<bool> modelMatches() {
    std::vector<bool> matches(databaseCount);
    for (int r = 0; r < databaseCount; ++r) {
        bool same = true;
        for (int i = 0; i < searchPrefixLength && same; ++i)
            same = databaseRecords[r][8 + i] == searchPrefix[i];
        matches[r] = same;
    }
    return matches;
}

// The pages as a plain circular scan gives them.
std::vector<int> modelNext(const std::vector<bool>& matches, int start) {
    std::vector<int> list;
    const int n = databaseCount;
    for (int step = 1; step <= n && list.size() < 20; ++step) {
        const int record = ((start + step) % n + n) % n;
        if (matches[record]) list.push_back(record);
    }
    return list;
}

std::vector<int> modelPrevious(const std::vector<bool>& matches, int start) {
    std::vector<int> list;
    const int n = databaseCount;
    for (int step = 1; step <= n && list.size() < 20; ++step) {
        const int record = ((start - step) % n + n) % n;
        if (matches[record]) list.insert(list.begin(), record);
    }
    return list;
}

void checkPage(int count, const int* out, const std::vector<int>& expected) {
    FUZZ_CHECK(count == static_cast<int>(expected.size()));
    for (int i = 0; i < count; ++i) FUZZ_CHECK(out[i] == expected[i]);
}

// Every query after one position of the game; returns the matching records.
std::vector<int> checkQueries(uint32_t& state) {
    buildSearchPrefix();
    const int discMoves = countDiscMoves();
    FUZZ_CHECK(searchPrefixLength == (discMoves < 60 ? discMoves : 60));
    const std::vector<bool> model = modelMatches();
    std::vector<int> matching;
    for (int r = 0; r < databaseCount; ++r) {
        const bool matches = recordMatches(r);
        FUZZ_CHECK(matches == model[r]);
        const int next = nextDatabaseMove(r);
        FUZZ_CHECK(next == 0 || isPlayingSquare(next));
        if (searchPrefixLength < 60) {
            const int stored = databaseRecords[r][8 + searchPrefixLength];
            FUZZ_CHECK(next == (isPlayingSquare(stored) ? stored : 0));
        } else {
            FUZZ_CHECK(next == 0);
        }
        if (matches) matching.push_back(r);
    }
    FUZZ_CHECK(!recordMatches(-1) && !recordMatches(databaseCount) && nextDatabaseMove(-1) == 0);

    int out[20];
    checkPage(findNextMatches(-1, out), out, modelNext(model, -1));
    if (databaseCount > 0) {
        const int starts[3] = {0, databaseCount - 1,
                               static_cast<int>(random32(state) % databaseCount)};
        for (const int start : starts) {
            checkPage(findNextMatches(start, out), out, modelNext(model, start));
            checkPage(findPreviousMatches(start, out), out, modelPrevious(model, start));
        }
    } else {
        FUZZ_CHECK(findPreviousMatches(0, out) == 0);
    }

    // The statistics screen's table and the lines of its game list.
    showStatistics();
    FUZZ_CHECK(matchingGames == static_cast<int>(matching.size()));
    for (size_t i = 0; i < matching.size() && i < 25; ++i) {
        const char* line = formatGameLine(matching[i]);
        FUZZ_CHECK(std::strlen(line) == 78);
        const char column = line[70], row = line[71];
        FUZZ_CHECK((column == ' ' && row == ' ') ||
                   (column >= 'A' && column <= 'H' && row >= '1' && row <= '8'));
    }
    FUZZ_CHECK(std::strlen(formatGameLine(-1)) == 78);
    return matching;
}

void checkBoard() {
    const Board shown = currentBoard;
    replayGame();
    FUZZ_CHECK(shown == currentBoard);
}

// One game along the records: each ply is mostly the next move of a
// matching record, turned into the board's orientation, when it is legal.
// The game stops two plies after the last record stopped matching.
void playGame(uint32_t& state) {
    newGame();
    int unmatched = 0;
    for (int ply = 0; ply < 70 && unmatched < 3; ++ply) {
        const std::vector<int> matching = checkQueries(state);
        unmatched = matching.empty() ? unmatched + 1 : 0;
        std::vector<int> legal;
        for (int square = 11; square <= 88; ++square) {
            if (isPlayingSquare(square) && currentBoard[square] == EMPTY &&
                isLegalMove(square, sideToMove))
                legal.push_back(square);
        }
        if (legal.empty()) {
            if (humanPass() != 0) return; // the game is over
            replayGame();
            continue;
        }
        int square = 0;
        if (!matching.empty() && random32(state) % 8 != 0) {
            const int next = nextDatabaseMove(matching[random32(state) % matching.size()]);
            if (next != 0) {
                const NormaliseCase normaliseCase =
                    normaliseGame(searchPrefixLength < 5 ? searchPrefixLength : 5);
                square = turnBackSquare(next, normaliseCase);
                if (currentBoard[square] != EMPTY || !isLegalMove(square, sideToMove)) square = 0;
            }
        }
        if (square == 0) square = legal[random32(state) % legal.size()];
        if (humanMove(square) != 0) return;
        replayGame(); // the next side to move, as the screen's step does
        checkBoard();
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // From the file, as start-up reads it, and from memory: the same store.
    writeFuzzFile("SOLK.OVR", data, size);
    loadDatabase();
    checkStore(data, size);
    loadDatabaseBytes(data, size);
    checkStore(data, size);

    uint32_t state = 2463534242u;
    for (size_t i = 0; i < size; i += 61) state = (state ^ data[i]) * 16777619u;
    if (state == 0) state = 1;
    for (int game = 0; game < 2; ++game) playGame(state);
    return 0;
}
