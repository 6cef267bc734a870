// The rules on currentBoard: legal moves, flips, refusals, the end.
#include <gtest/gtest.h>

#include <set>

#include "game/board.h"
#include "game/game_record.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

std::set<int> legalSquares(Colour colour) {
    std::set<int> squares;
    for (int s = 11; s <= 88; ++s) {
        if (currentBoard[s] == EMPTY && isLegalMove(s, colour)) squares.insert(s);
    }
    return squares;
}

int discs(Colour colour) {
    int n = 0;
    for (int8_t cell : currentBoard) n += cell == colour;
    return n;
}

} // namespace

TEST(Board, InitialPositionHasFourMovesForEachSide) {
    resetGameState();
    EXPECT_EQ(countLegalMoves(BLACK), 4);
    EXPECT_EQ(countLegalMoves(WHITE), 4);
    EXPECT_EQ(legalSquares(BLACK), (std::set<int>{34, 43, 56, 65})); // D3 C4 F5 E6
    EXPECT_EQ(legalSquares(WHITE), (std::set<int>{35, 46, 53, 64})); // E3 F4 C5 D6
    for (int i = 0; i < 100; ++i) {
        if (!isPlayingSquare(i)) {
            EXPECT_EQ(currentBoard[i], BORDER) << i;
        }
    }
}

TEST(Board, F5FlipsE5Only) {
    resetGameState();
    Board expected = currentBoard;
    expected[56] = BLACK;
    expected[55] = BLACK;
    EXPECT_EQ(playMove(56, BLACK), 1);
    EXPECT_EQ(currentBoard, expected);
    EXPECT_EQ(discs(BLACK), 4);
    EXPECT_EQ(discs(WHITE), 1);
}

TEST(Board, RefusedSquaresChangeNothing) {
    resetGameState();
    const Board before = currentBoard;
    // Occupied, a pass, border cells on every side, numbers outside the board.
    for (int square : {44, 45, 0, 10, 19, 90, 99, 5, 100, -11, 255}) {
        EXPECT_EQ(playMove(square, BLACK), 0) << square;
        EXPECT_EQ(isLegalMove(square, BLACK), 0) << square;
        EXPECT_EQ(currentBoard, before) << square;
    }
}

// A side that is no colour (a zero or damaged colour byte) plays nothing:
// with EMPTY the walk would run over the border ring and off the board,
// with BORDER it would fill empty squares with border cells.
TEST(Board, NoColourPlaysNothing) {
    resetGameState();
    const Board before = currentBoard;
    for (Colour colour : {Colour{EMPTY}, Colour{BORDER}}) {
        for (int square = 11; square <= 88; ++square) {
            if (!isPlayingSquare(square)) continue;
            EXPECT_EQ(isLegalMove(square, colour), 0) << colour << " " << square;
            EXPECT_EQ(playMove(square, colour), 0) << colour << " " << square;
        }
        EXPECT_EQ(countLegalMoves(colour), 0) << colour;
        EXPECT_EQ(currentBoard, before) << colour;
    }
}

TEST(Board, OneMoveFlipsEveryBracketedDirection) {
    currentBoard = boardFromRows({
        "........",
        "........",
        "..X.X.X.",
        "...OOO..",
        "..XO.OX.",
        "...OOO..",
        "..X.X.X.",
        "........",
    });
    EXPECT_EQ(playMove(55, BLACK), 1); // E5
    EXPECT_EQ(currentBoard, boardFromRows({
                                "........",
                                "........",
                                "..X.X.X.",
                                "...XXX..",
                                "..XXXXX.",
                                "...XXX..",
                                "..X.X.X.",
                                "........",
                            }));
}

TEST(Board, LinesIntoTheBorderOrBrokenByAnEmptyDoNotFlip) {
    // From H1: the row runs into the border, the column is broken at H3;
    // only the diagonal G2 is bracketed, by F3.
    currentBoard = boardFromRows({
        "OOOOOOO.",
        "......OO",
        ".....X..",
        ".......X",
        "........",
        "........",
        "........",
        "........",
    });
    EXPECT_EQ(playMove(18, BLACK), 1);
    EXPECT_EQ(currentBoard, boardFromRows({
                                "OOOOOOOX",
                                "......XO",
                                ".....X..",
                                ".......X",
                                "........",
                                "........",
                                "........",
                                "........",
                            }));
    // Without the diagonal, row and column alone bracket nothing.
    currentBoard[18] = EMPTY;
    currentBoard[27] = WHITE;
    currentBoard[36] = EMPTY;
    EXPECT_EQ(isLegalMove(18, BLACK), 0);
    EXPECT_EQ(playMove(18, BLACK), 0);
}

TEST(Board, OneColourGoneIsAFinishedGame) {
    currentBoard = boardFromRows({
        "XXXX....",
        "XXXX....",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    EXPECT_EQ(countLegalMoves(BLACK), 0);
    EXPECT_EQ(countLegalMoves(WHITE), 0);
}

} // namespace kelvo
