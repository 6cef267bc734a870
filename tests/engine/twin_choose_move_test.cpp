// The engine's chooseMove against the twin's on positions from random play
// at every stage of a game and on FFO endgame positions: the same move, the
// same expected reply, the same number of nodes, the same verdict and exact
// score where the solvers run, and the same ordering lists afterwards. The
// engine runs without a time limit, so nothing depends on the clock.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "engine/driver.h"
#include "files/settings.h"
#include "support/test_support.h"
#include "twin_compare.h"

namespace kelvo {

namespace {

using TwinChooseMove = EngineTest;

struct Case {
    int empties;
    int positions;
    int depthCap; // 0: as in play, the solvers after the midgame
    int level;
    int coefPosition, coefMobility, coefDiscs;
};

// Midgame positions with a fixed deepest iteration (depth 9 makes history
// counts pass 99); endgame positions as in play, from 16 empty squares down;
// level 9 and unusual coefficients too.
const Case CASES[] = {
    {52, 3, 5, 0, 10, 10, 10}, {44, 3, 6, 5, 10, 10, 10}, {40, 2, 9, 0, 10, 10, 10},
    {40, 3, 5, 9, 20, 5, 13},  {30, 4, 6, 2, 10, 10, 10}, {28, 3, 5, 0, 5, 20, 20},
    {24, 4, 6, 0, 10, 10, 10}, {22, 2, 9, 0, 10, 10, 10}, {20, 4, 6, 9, 10, 10, 10},
    {16, 4, 0, 0, 10, 10, 10}, {14, 3, 0, 9, 17, 8, 5},   {12, 5, 0, 0, 10, 10, 10},
    {10, 8, 0, 0, 10, 10, 10}, {6, 6, 0, 0, 10, 10, 10},  {3, 6, 0, 0, 10, 10, 10},
};

TEST_F(TwinChooseMove, RandomPositionsAtEveryStage) {
    engineOverrides.allotment = NO_TIME_LIMIT;
    std::mt19937 rng(2024);
    int lowered = 0;
    bool verdicts[3] = {};
    for (const Case& c : CASES) {
        settings.level = static_cast<int16_t>(c.level);
        settings.coefPosition = static_cast<int16_t>(c.coefPosition);
        settings.coefMobility = static_cast<int16_t>(c.coefMobility);
        settings.coefDiscs = static_cast<int16_t>(c.coefDiscs);
        for (int i = 0; i < c.positions; ++i) {
            Position position;
            while (!randomPosition(rng, c.empties, position)) {
            }
            const twin::Choice choice = compareChooseMove(position, c.depthCap);
            lowered += twin::state.historyLowered;
            if (choice.solved) verdicts[choice.verdict + 1] = true;
        }
    }
    // What the positions must reach to be worth comparing.
    EXPECT_GT(lowered, 0) << "no history count passed 99";
    EXPECT_TRUE(verdicts[0] && verdicts[1] && verdicts[2]) << "not every verdict was reached";
}

// Only Black's A3 can be played, and then nobody can move, so even depth 20
// is cheap. With 28 empty squares the iterations go up to depth 20 and the
// solvers do not follow; with 27 they stop at 19 and the solvers run.
TEST_F(TwinChooseMove, TheDeepestIterationDecidesTheSolvers) {
    engineOverrides.allotment = NO_TIME_LIMIT;
    for (const char* lastRow : {"XXXXXX..", "XXXXXXX."}) {
        Position position;
        position.board = boardFromRows({"........", "........", "........", "OXXXXXXX", "XXXXXXXX",
                                        "XXXXXXXX", "XXXXXX..", lastRow});
        position.side = BLACK;
        const twin::Choice choice = compareChooseMove(position, 0);
        EXPECT_EQ(choice.move, 31);
        const bool solvers = twin::state.empties == 27;
        EXPECT_EQ(choice.solved, solvers) << twin::state.empties;
        if (solvers) {
            EXPECT_EQ(choice.score, 38); // every disc Black's
        }
    }
}

// The iterations one by one: the state after each depth of the same search.
TEST_F(TwinChooseMove, EachIterationOfOneSearch) {
    engineOverrides.allotment = NO_TIME_LIMIT;
    std::mt19937 rng(77);
    Position position;
    while (!randomPosition(rng, 34, position)) {
    }
    for (int depth = 2; depth <= 7; ++depth) compareChooseMove(position, depth);
}

// FFO endgame positions with their published best scores.
TEST_F(TwinChooseMove, ForumEndgamePositions) {
    const std::string path = sharedDataPath("ffo/fforum-1-19.obf");
    if (path.empty()) GTEST_SKIP() << "../shared/data/ffo/fforum-1-19.obf is not there";
    engineOverrides.allotment = NO_TIME_LIMIT;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number != 1 && number != 3 && number != 8 && number != 14) continue;
        Position position;
        position.board.fill(BORDER);
        for (int i = 0; i < 64; ++i) {
            const char c = line[i];
            position.board[(i / 8 + 1) * 10 + i % 8 + 1] = c == 'X'   ? BLACK
                                                           : c == 'O' ? WHITE
                                                                      : EMPTY;
        }
        position.side = line[65] == 'X' ? BLACK : WHITE;
        SCOPED_TRACE("FFO position " + std::to_string(number));
        compareChooseMove(position, 0);
        // The best score of the suite follows the move in the line.
        const size_t colon = line.find(':');
        ASSERT_NE(colon, std::string::npos);
        EXPECT_EQ(lastOutcome.score, std::stoi(line.substr(colon + 1)));
    }
}

} // namespace

} // namespace kelvo
