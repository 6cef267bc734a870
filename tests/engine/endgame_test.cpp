// The endgame solvers against a plain full-width solver: the win/loss/draw
// verdict has the sign of the perfect result, and the exact solver after a
// win or a loss finds it and plays a move that reaches it.
#include <gtest/gtest.h>

#include <random>

#include "engine/driver.h"
#include "engine/endgame.h"
#include "engine/search_state.h"
#include "engine_fixture.h"
#include "game/board.h"
#include "game/game_record.h"
#include "support/test_support.h"
#include "twin_compare.h"
#include "ui/search_panel.h"

namespace kelvo {

namespace {

using Endgame = EngineTest;

int sign(int x) {
    return (x > 0) - (x < 0);
}

// Solves the position with chooseMove (no time limit) and checks it.
void expectSolved(const Position& position) {
    engineOverrides.allotment = NO_TIME_LIMIT;
    setUpGameFor(position);
    const int perfect = perfectScore(position.board, position.side);
    const int move = chooseMove();
    EXPECT_EQ(currentBoard, position.board);
    ASSERT_TRUE(lastOutcome.solved);
    EXPECT_EQ(lastOutcome.verdict, sign(perfect));
    EXPECT_EQ(lastOutcome.score, perfect);
    // The move played reaches the perfect result.
    ASSERT_NE(move, 0);
    EXPECT_EQ(position.board[move], EMPTY);
    const Board next = afterMove(position.board, move, position.side);
    ASSERT_NE(next, position.board);
    EXPECT_EQ(-perfectScore(next, opponentOf(position.side)), perfect);
    // The expected reply is one the opponent can play there, or none.
    if (expectedReply != 0) {
        EXPECT_EQ(next[expectedReply], EMPTY);
        EXPECT_NE(afterMove(next, expectedReply, opponentOf(position.side)), next);
    }
}

TEST_F(Endgame, SolversAgreeWithFullWidthSearchOnRandomPositions) {
    std::mt19937 rng(2024);
    int positions = 0;
    int verdicts[3] = {0, 0, 0};
    while (positions < 120) {
        Position position;
        const int empties = 1 + positions % 10;
        if (!randomPosition(rng, empties, position)) continue;
        ++positions;
        SCOPED_TRACE(::testing::Message()
                     << "position " << positions << ", " << empties << " empty");
        expectSolved(position);
        verdicts[lastOutcome.verdict + 1] += 1;
    }
    // Wins, losses and draws all occur.
    EXPECT_GT(verdicts[0], 5);
    EXPECT_GT(verdicts[1], 0);
    EXPECT_GT(verdicts[2], 5);
}

TEST_F(Endgame, GamesThatEndWithEmptySquares) {
    // Black's only move F8 takes the last White disc; the game ends with two
    // empty squares, which count for nobody.
    Position position;
    position.board = boardFromRows({"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                                    "XXXXXXXX", "XXXXXXXX", "XXXXO..."});
    position.side = BLACK;
    expectSolved(position);
    EXPECT_EQ(lastOutcome.score, 62);
    EXPECT_EQ(search.rootMoves[0], 86);
    EXPECT_EQ(expectedReply, 0);
}

TEST_F(Endgame, LastSquareFilledByTheRootMove) {
    // One empty square: the root move fills it, nobody can reply.
    Position position;
    position.board = boardFromRows({".OXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                                    "XXXXXXXX", "XXXXXXXX", "OOOOOOOO"});
    position.side = BLACK;
    expectSolved(position);
    EXPECT_EQ(lastOutcome.score, 56 - 8);
}

TEST_F(Endgame, ExactSolverForms) {
    // A lost position: the smallest loss is chosen.
    std::mt19937 rng(99);
    int losses = 0, wins = 0;
    while (losses < 3 || wins < 3) {
        Position position;
        if (!randomPosition(rng, 9, position)) continue;
        const int perfect = perfectScore(position.board, position.side);
        if (perfect == 0 || (perfect < 0 && losses >= 3) || (perfect > 0 && wins >= 3)) continue;
        (perfect < 0 ? losses : wins) += 1;
        expectSolved(position);
        // The depth field shows the form: two minus signs after a loss, two
        // plus signs after a win.
        EXPECT_EQ(screenText(51, 18, 2), perfect < 0 ? "--" : "++");
        char score[8];
        snprintf(score, sizeof score, "%+3d", perfect);
        EXPECT_EQ(screenText(51, 21, 3), score);
    }
}

// The solvers' two copies, with and without the popcnt instruction, search
// the same nodes to the same move, reply and score (on a processor without
// popcnt both runs take the portable copy).
TEST_F(Endgame, BothFlipCountsSearchTheSameNodes) {
    engineOverrides.allotment = NO_TIME_LIMIT;
    std::mt19937 rng(31);
    int positions = 0;
    while (positions < 16) {
        Position position;
        const int empties = 6 + positions % 9;
        if (!randomPosition(rng, empties, position)) continue;
        ++positions;
        SCOPED_TRACE(::testing::Message() << positionText(position) << ", " << empties << " empty");
        uint64_t nodes[2] = {};
        int moves[2] = {}, replies[2] = {};
        SearchOutcome outcomes[2];
        for (int portable : {0, 1}) {
            search.portableCount = portable == 1;
            setUpGameFor(position);
            moves[portable] = chooseMove();
            replies[portable] = expectedReply;
            nodes[portable] = search.nodeCount;
            outcomes[portable] = lastOutcome;
        }
        ASSERT_TRUE(outcomes[0].solved);
        EXPECT_EQ(nodes[1], nodes[0]);
        EXPECT_EQ(moves[1], moves[0]);
        EXPECT_EQ(replies[1], replies[0]);
        EXPECT_EQ(outcomes[1].verdict, outcomes[0].verdict);
        EXPECT_EQ(outcomes[1].solved, outcomes[0].solved);
        EXPECT_EQ(outcomes[1].score, outcomes[0].score);
    }
}

} // namespace

} // namespace kelvo
