// The driver: allotment by level, the depth bound, stopping by Escape, the
// level-9 clock and the three best moves of evaluatePosition.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/driver.h"
#include "engine/search_state.h"
#include "engine_fixture.h"
#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "platform/headless.h"
#include "screen/messages.h"
#include "support/test_support.h"
#include "ui/search_panel.h"

namespace kelvo {

namespace {

using Driver = EngineTest;

// A position with the given number of empty squares, Black or White to move.
Position positionWith(int empties, unsigned seed = 1) {
    std::mt19937 rng(seed);
    Position position;
    while (!randomPosition(rng, empties, position)) {
    }
    return position;
}

TEST_F(Driver, AllotmentByLevel) {
    const int expected[9] = {2, 5, 15, 30, 60, 120, 120, 120, 120};
    for (int level = 0; level <= 8; ++level)
        EXPECT_EQ(allottedSeconds(level, 300, 40), expected[level]);
    // Level 9: the clock over the moves still to make, at most 120, plus one.
    EXPECT_EQ(allottedSeconds(9, 300, 40), 16);
    EXPECT_EQ(allottedSeconds(9, 3000, 40), 121);
    EXPECT_EQ(allottedSeconds(9, 0, 40), 1);
    EXPECT_EQ(allottedSeconds(9, 300, 1), 121);
}

TEST_F(Driver, DeepestIteration) {
    const std::vector<std::pair<int, int>> cases = {{60, 52}, {28, 20}, {27, 19}, {16, 8}, {15, 7},
                                                    {8, 4},   {6, 3},   {5, 3},   {1, 3}};
    for (auto [empties, depth] : cases) EXPECT_EQ(maxDepthFor(empties), depth) << empties;
}

TEST_F(Driver, EscapeInTheFirstIterationStillGivesALegalMove) {
    const Position position = positionWith(36, 4);
    setUpGameFor(position);
    pushSearchKey(27, 1);
    const int move = chooseMove();
    EXPECT_EQ(currentBoard, position.board);
    ASSERT_TRUE(isPlayingSquare(move));
    EXPECT_EQ(position.board[move], EMPTY);
    EXPECT_TRUE(isLegalMove(move, position.side));
    EXPECT_EQ(search.depthLimit, 100); // marked 99, then the loop ended
    EXPECT_FALSE(lastOutcome.solved);
    EXPECT_EQ(lastOutcome.verdict, NOT_SOLVED);
    // The search stopped at its first poll.
    EXPECT_LE(search.nodeCount, 11u + 3u);
}

TEST_F(Driver, ASideWithoutMovesGetsNoMove) {
    // Never asked by the game; the answer is still sound.
    currentBoard = boardFromRows({"XO......", "........", "........", "........", "........",
                                  "........", "........", "........"});
    sideToMove = BLACK; // the program would play White, who has no move
    engineOverrides.allotment = NO_TIME_LIMIT;
    const Board before = currentBoard;
    EXPECT_EQ(chooseMove(), 0);
    EXPECT_EQ(expectedReply, 0);
    EXPECT_FALSE(lastOutcome.solved);
    EXPECT_EQ(currentBoard, before);
}

TEST_F(Driver, OtherKeysAreConsumedWithoutStopping) {
    const Position position = positionWith(10, 6);
    setUpGameFor(position);
    engineOverrides.allotment = NO_TIME_LIMIT;
    pushSearchKey('A', 30);
    chooseMove();
    EXPECT_TRUE(lastOutcome.solved);
    EXPECT_TRUE(headlessQueueEmpty());
}

TEST_F(Driver, LevelNineAllotsAShareOfTheClock) {
    settings.level = 9;
    setUpGameFor(positionWith(40, 2));
    for (auto [clock, seconds] : std::vector<std::pair<int, int>>{{300, 16}, {3000, 121}}) {
        level9Clock = static_cast<int16_t>(clock);
        pushSearchKey(27, 1);
        chooseMove();
        EXPECT_EQ(search.deadline - search.startTime, seconds) << clock;
    }
    // The endgame solvers may use half of the clock.
    level9Clock = 300;
    setUpGameFor(positionWith(10, 3));
    chooseMove();
    EXPECT_TRUE(lastOutcome.solved);
    EXPECT_EQ(search.deadline - search.startTime, 150);
}

TEST_F(Driver, TheDeadlineStopsTheSearch) {
    // The scripted clock runs with the nodes: 2 seconds at level 0.
    setHeadlessWorkCounter(&totalNodeCount, 20000);
    const Position position = positionWith(44, 8);
    setUpGameFor(position);
    const int move = chooseMove();
    setHeadlessWorkCounter(nullptr, 0);
    EXPECT_TRUE(isLegalMove(move, position.side));
    EXPECT_EQ(currentBoard, position.board);
    EXPECT_GE(search.nodeCount, 40000u);
    EXPECT_LT(search.nodeCount, 40000u + 20000u);
}

TEST_F(Driver, EvaluationShowsTheThreeBestMoves) {
    const Position position = positionWith(24, 9);
    currentBoard = position.board;
    sideToMove = position.side;
    engineOverrides.maxDepth = 3;
    evaluatePosition();
    EXPECT_EQ(currentBoard, position.board);
    EXPECT_EQ(search.rootSide, position.side);
    for (int j = 0; j < 3 && search.rootMoves[j] != 0; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(screenText(51, 20 + j, 2), std::string(1, static_cast<char>('1' + j)) + "_");
        const int move = search.rootMoves[j];
        const std::string name = {static_cast<char>('A' + move % 10 - 1),
                                  static_cast<char>('0' + move / 10)};
        EXPECT_EQ(screenText(53, 20 + j, 2), name);
        char value[16];
        snprintf(value, sizeof value, "v=%+5d", search.rankedScores[j] / 50);
        EXPECT_EQ(screenText(60, 20 + j, 7), value);
        if (j > 0) {
            EXPECT_GE(search.rankedScores[j - 1], search.rankedScores[j]);
        }
    }
}

TEST_F(Driver, EvaluationNeedsTwentyEmptySquares) {
    for (int empties : {19, 20}) {
        SCOPED_TRACE(empties);
        resetEngineState();
        consoleClear(1, 1, 80, 25);
        const Position position = positionWith(empties, 12);
        currentBoard = position.board;
        sideToMove = position.side;
        engineOverrides.maxDepth = 2;
        evaluatePosition();
        const bool refused = empties < 20;
        EXPECT_EQ(screenText(44, 21, 28) == std::string(msg(112 - 70)), refused);
        EXPECT_EQ(search.nodeCount == 0, refused);
    }
}

TEST_F(Driver, EvaluationForASideWithoutMoves) {
    // White has no disc and no move; the iterations run over an empty list.
    currentBoard = boardFromRows({"X.......", "........", "........", "........", "........",
                                  "........", "........", "........"});
    sideToMove = WHITE;
    engineOverrides.maxDepth = 4;
    evaluatePosition();
    EXPECT_EQ(search.rootMoves[0], 0);
    for (int row = 20; row <= 22; ++row) {
        EXPECT_EQ(screenText(51, row, 16),
                  std::string(1, static_cast<char>('1' + row - 20)) + "_              ");
    }
}

// The tools may rank more moves than the game's three, every move at most:
// each of the first N scores is then that move's own value at that depth,
// the same whatever N, and every other move holds a bound that its value
// does not exceed. Some of those bounds are loose, or ranking all moves
// would tell nothing new.
TEST_F(Driver, RankingMoreMovesValuesEachOfThem) {
    int looseBounds = 0;
    for (unsigned seed : {3u, 7u, 21u}) {
        SCOPED_TRACE(seed);
        const Position position = positionWith(30, seed);
        std::map<int, std::map<int, int>> scoresOf; // ranked -> move -> score
        std::map<int, std::vector<int>> orderOf;    // ranked -> scores best first
        for (int ranked : {ALL_MOVES, 1, RANKED_MOVES, 5}) {
            resetEngineState();
            currentBoard = position.board;
            sideToMove = position.side;
            engineOverrides.maxDepth = 4;
            engineOverrides.rankedMoves = ranked;
            evaluatePosition();
            EXPECT_EQ(currentBoard, position.board);
            for (int k = 0; search.rootMoves[k] != 0; ++k) {
                scoresOf[ranked][search.rootMoves[k]] = search.rankedScores[k];
                orderOf[ranked].push_back(search.rankedScores[k]);
            }
        }
        const auto& exact = scoresOf[ALL_MOVES];
        ASSERT_GT(exact.size(), 5u);
        for (int ranked : {1, RANKED_MOVES, 5}) {
            SCOPED_TRACE(ranked);
            ASSERT_EQ(scoresOf[ranked].size(), exact.size());
            for (int j = 0; j < ranked; ++j) EXPECT_EQ(orderOf[ranked][j], orderOf[ALL_MOVES][j]);
            for (auto [move, score] : exact) {
                EXPECT_GE(scoresOf[ranked].at(move), score) << move;
                looseBounds += scoresOf[ranked].at(move) > score;
            }
        }
    }
    EXPECT_GT(looseBounds, 0);
}

} // namespace

} // namespace kelvo
