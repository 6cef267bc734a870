// The midgame search: the alpha-beta iterations reach the values of a plain
// full-width negamax over the same move values, and the ranking search finds
// the three best moves exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/driver.h"
#include "engine/evaluation.h"
#include "engine/midgame.h"
#include "engine/search_state.h"
#include "engine_fixture.h"
#include "game/board.h"
#include "game/game_record.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

using Midgame = EngineTest;

// The reference plays with the game's playMove and takes the search's disc
// sets from the board after each change.
//
// value(p) for the side to move at ply p: the best over its moves of the
// move's value minus the value at p + 1, nothing at the depth limit, and a
// pass when there is no move. The last move of a line is valued before it
// is made when the search does so (from ply 3 on), after it otherwise.
int referenceValue(Colour side, int ply) {
    SearchState& s = search;
    if (ply >= s.depthLimit) return 0;
    int best = -100000;
    bool moved = false;
    for (int square = 11; square <= 88; ++square) {
        if (currentBoard[square] != EMPTY || !canPlay(square, side)) continue;
        moved = true;
        s.ply = ply;
        int value = 0;
        if (ply == s.depthLimit - 1 && ply >= 3) {
            value = lastMoveValue(square, side, countFlips(square, side));
        } else {
            const Board before = currentBoard;
            const int discDiff = s.discDiff;
            const int flips = countFlips(square, side);
            playMove(square, side);
            loadSearchDiscs();
            s.discDiff += (side == s.rootSide ? 1 : -1) * (2 * flips + 1);
            s.ply = ply;
            const int own = moveValue(square, opponentOf(side));
            value = own - referenceValue(opponentOf(side), ply + 1);
            currentBoard = before;
            loadSearchDiscs();
            s.discDiff = discDiff;
        }
        best = std::max(best, value);
    }
    if (!moved) return -referenceValue(opponentOf(side), ply + 1);
    return best;
}

// The value of root move m at the given depth.
int referenceRootValue(int move, int depth) {
    SearchState& s = search;
    const int savedDepth = s.depthLimit;
    const int savedPly = s.ply;
    s.depthLimit = depth;
    const Board before = currentBoard;
    const int discDiff = s.discDiff;
    const int flips = countFlips(move, s.rootSide);
    playMove(move, s.rootSide);
    loadSearchDiscs();
    s.discDiff += 2 * flips + 1;
    s.ply = 0;
    const int value = moveValue(move, s.otherSide) - referenceValue(s.otherSide, 1);
    currentBoard = before;
    loadSearchDiscs();
    s.discDiff = discDiff;
    s.depthLimit = savedDepth;
    s.ply = savedPly;
    return value;
}

// chooseMove's iterations 2..depth without its display around them.
void deepen(int depth) {
    search.startTime = 0;
    search.deadline = 1 << 30;
    search.ranking = 0;
    for (;;) {
        const int d = search.depthLimit;
        search.depthLimit += 1;
        if (d >= depth) break;
        searchRoot();
        ASSERT_LT(search.depthLimit, 90);
        // Every iteration ends with its best root move first.
        const int best = search.bestAt[0];
        EXPECT_EQ(referenceRootValue(search.rootMoves[0], search.depthLimit), best);
        int top = -100000;
        for (int k = 0; search.rootMoves[k] != 0; ++k) {
            top = std::max(top, referenceRootValue(search.rootMoves[k], search.depthLimit));
        }
        EXPECT_EQ(best, top) << "depth " << search.depthLimit;
    }
}

TEST_F(Midgame, IterationsFindTheFullWidthBestOnRandomPositions) {
    std::mt19937 rng(3);
    int positions = 0;
    while (positions < 24) {
        Position position;
        const int empties = 14 + static_cast<int>(rng() % 44);
        if (!randomPosition(rng, empties, position)) continue;
        ++positions;
        SCOPED_TRACE(positions);
        setUpSearchFor(position);
        deepen(positions % 4 == 0 ? 5 : 4);
        EXPECT_EQ(currentBoard, position.board);
    }
}

TEST_F(Midgame, BothSidesWithoutMovesAddNothing) {
    // Neither side can move after Black's only move: the passes run to the
    // depth limit and the root move keeps its own value.
    currentBoard = boardFromRows({"XO......", "........", "........", "........", "........",
                                  "........", "........", "........"});
    search.otherSide = WHITE;
    setUpSearch();
    deepen(5);
    EXPECT_EQ(search.rootMoves[0], 13);
}

TEST_F(Midgame, DepthTwoIsTheMoveMinusTheBestReply) {
    resetGameState();
    search.otherSide = WHITE;
    setUpSearch();
    deepen(2);
    // Four root moves with three replies each, nothing below ply 1: the
    // first root move tries all its replies, the others stop early.
    EXPECT_GE(search.nodeCount, 4u + 3u + 3u);
    EXPECT_LE(search.nodeCount, 4u + 12u);
}

TEST_F(Midgame, RankingFindsTheThreeBestExactly) {
    std::mt19937 rng(5);
    int positions = 0;
    while (positions < 12) {
        Position position;
        if (!randomPosition(rng, 20 + static_cast<int>(rng() % 36), position)) continue;
        SCOPED_TRACE(positions);
        setUpSearchFor(position);
        if (search.rootMoves[3] == 0) continue; // at least four moves
        ++positions;
        search.ranking = 1;
        search.startTime = 0;
        search.deadline = 1 << 30;
        for (int& score : search.rankedScores) score = -9999;
        const int depth = 2 + positions % 3;
        for (;;) {
            const int d = search.depthLimit;
            search.depthLimit += 1;
            if (d >= depth) break;
            rankRoot();
        }
        std::vector<int> all;
        for (int k = 0; search.rootMoves[k] != 0; ++k)
            all.push_back(referenceRootValue(search.rootMoves[k], depth));
        for (int j = 0; j < 3; ++j) EXPECT_EQ(search.rankedScores[j], all[j]) << j;
        std::vector<int> sorted = all;
        std::sort(sorted.rbegin(), sorted.rend());
        EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 3),
                  std::vector<int>(sorted.begin(), sorted.begin() + 3));
    }
}

} // namespace

} // namespace kelvo
