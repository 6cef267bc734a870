// Move generation and stable discs of the analysis solver: perft counts
// from the start, the legal moves and the flips of every move against the
// game's own rules on random positions, and stable discs that random play
// never flips.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "analysis/moves.h"
#include "analysis/obf.h"
#include "analysis/position.h"
#include "analysis/stability.h"
#include "analysis_helpers.h"
#include "game/board.h"
#include "game/game_record.h"
#include "support/test_support.h"

namespace kelvo::analysis {

namespace {

// Leaf count `depth` moves ahead, a pass counting as a move; a finished
// game is one leaf whatever depth is left.
uint64_t perft(const Position& position, int depth) {
    if (depth == 0) return 1;
    const uint64_t moves = legalMoveSet(position);
    if (moves == 0) {
        if (gameOver(position)) return 1;
        return perft(afterMove(position, PASS), depth - 1);
    }
    if (depth == 1) return static_cast<uint64_t>(std::popcount(moves));
    uint64_t leaves = 0;
    for (uint64_t set = moves; set != 0; set &= set - 1)
        leaves += perft(afterMove(position, std::countr_zero(set)), depth - 1);
    return leaves;
}

TEST(AnalysisMoves, PerftFromTheStartMatchesThePublishedCounts) {
    // OEIS A124004. The shortest games end at 9 moves, so depth 10 is the
    // first to count finished games and passes.
    const uint64_t expected[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288, 24571284};
    for (int depth = 1; depth <= 10; ++depth)
        EXPECT_EQ(perft(initialPosition(), depth), expected[depth - 1]) << "depth " << depth;
}

TEST(AnalysisMoves, LegalMovesAndFlipsFollowTheGamesRules) {
    startHeadlessScreen();
    resetGameState();
    std::mt19937 rng(12);
    int checked = 0;
    for (int game = 0; game < 300; ++game) {
        Position position;
        bool blackToMove = true;
        const int empties = static_cast<int>(rng() % 60);
        if (!randomPosition(rng, empties, position, blackToMove)) continue;
        const Colour side = blackToMove ? BLACK : WHITE;
        const Board board = boardOf(position, blackToMove);
        ASSERT_EQ(positionFromBoard(board, side), position);
        const uint64_t moves = legalMoveSet(position);
        for (int bit = 0; bit < 64; ++bit) {
            // The game asks only about empty squares.
            if ((position.player | position.opponent) >> bit & 1) continue;
            const int square = squareAt(bit % 8 + 1, bit / 8 + 1);
            currentBoard = board;
            const bool legal = (moves >> bit & 1) != 0;
            ASSERT_EQ(isLegalMove(square, side) != 0, legal) << moveName(bit);
            ASSERT_EQ(flips(bit, position.player, position.opponent) != 0, legal) << moveName(bit);
            if (!legal) continue;
            ASSERT_EQ(playMove(square, side), 1);
            // The game's board after its move, seen by the next side to move.
            ASSERT_EQ(positionFromBoard(currentBoard, opponentOf(side)), afterMove(position, bit))
                << moveName(bit);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(AnalysisMoves, StableDiscsAreNeverFlipped) {
    std::mt19937 rng(5);
    int stableSeen = 0;
    for (int round = 0; round < 300; ++round) {
        Position position;
        bool blackToMove = true;
        if (!randomPosition(rng, 4 + static_cast<int>(rng() % 40), position, blackToMove)) continue;
        const auto black = [](const Position& p, bool b) { return b ? p.player : p.opponent; };
        const auto white = [](const Position& p, bool b) { return b ? p.opponent : p.player; };
        const uint64_t stableBlack =
            stableDiscs(black(position, blackToMove), white(position, blackToMove));
        const uint64_t stableWhite =
            stableDiscs(white(position, blackToMove), black(position, blackToMove));
        ASSERT_EQ(stableBlack & ~black(position, blackToMove), 0u);
        ASSERT_EQ(stableWhite & ~white(position, blackToMove), 0u);
        stableSeen += std::popcount(stableBlack | stableWhite);
        // Random games to the end: every stable disc keeps its colour.
        for (int game = 0; game < 20; ++game) {
            Position p = position;
            bool b = blackToMove;
            while (!gameOver(p)) {
                const uint64_t moves = legalMoveSet(p);
                int move = PASS;
                if (moves != 0) {
                    int pick =
                        static_cast<int>(rng() % static_cast<unsigned>(std::popcount(moves)));
                    uint64_t set = moves;
                    while (pick-- > 0) set &= set - 1;
                    move = std::countr_zero(set);
                }
                p = afterMove(p, move);
                b = !b;
                ASSERT_EQ(black(p, b) & stableBlack, stableBlack)
                    << writeObfLine(position, blackToMove);
                ASSERT_EQ(white(p, b) & stableWhite, stableWhite)
                    << writeObfLine(position, blackToMove);
            }
        }
    }
    EXPECT_GT(stableSeen, 1000);
}

} // namespace

} // namespace kelvo::analysis
