// The game record: human moves and passes, Back, Forward along the
// remembered game, and the bound of 99 plies.
#include <gtest/gtest.h>

#include <cstring>

#include "game/board.h"
#include "game/game_record.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// White to move with no move of its own; Black can take B1 with C1.
const std::array<const char*, 8> WHITE_MUST_PASS = {
    "XO......", "........", "........", "........", "........", "........", "........", "........",
};

const std::array<const char*, 8> ONLY_BLACK_LEFT = {
    "XXXX....", "XXXX....", "........", "........", "........", "........", "........", "........",
};

void startFrom(const std::array<const char*, 8>& rows, Colour side) {
    resetGameState();
    gameRecord.startBoard = boardFromRows(rows);
    gameRecord.startSide = side;
    gameRecord.setUpPosition = 1;
    replayGame();
}

int firstLegalSquare(int other = -1) {
    for (int s = 11; s <= 88; ++s) {
        if (s != other && currentBoard[s] == EMPTY && isLegalMove(s, sideToMove)) return s;
    }
    return 0;
}

// Both sides played by hand: the first legal square in board order, or a
// pass; the turn changes hands after each ply as between two humans.
void playFirstLegalPlies(int count) {
    for (int i = 0; i < count; ++i) {
        const int square = firstLegalSquare();
        ASSERT_EQ(square != 0 ? humanMove(square) : humanPass(), 0) << "ply " << i + 1;
        sideToMove = opponentOf(sideToMove);
    }
}

} // namespace

TEST(GameRecord, HumanMoveIsRecordedWithoutChangingTheSideToMove) {
    resetGameState();
    EXPECT_EQ(humanMove(56), 0);
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.moves[1], 56);
    EXPECT_EQ(sideToMove, BLACK);
    EXPECT_EQ(currentBoard[55], BLACK);

    const Board before = currentBoard;
    EXPECT_EQ(humanMove(11), -1); // illegal: nothing changes
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(currentBoard, before);
}

TEST(GameRecord, PassOnlyWhenTheSideIsBlockedAndTheOpponentIsNot) {
    resetGameState();
    EXPECT_EQ(humanPass(), -1); // Black has moves
    startFrom(ONLY_BLACK_LEFT, BLACK);
    EXPECT_EQ(humanPass(), -1); // nobody can move: the game is over
    EXPECT_EQ(gameRecord.moveCount, 0);
    startFrom(WHITE_MUST_PASS, WHITE);
    EXPECT_EQ(humanPass(), 0);
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.moves[1], 0);
    EXPECT_EQ(sideToMove, WHITE);
}

TEST(GameRecord, BackAfterAPassRemovesThePassAlone) {
    startFrom(WHITE_MUST_PASS, WHITE);
    ASSERT_EQ(humanPass(), 0);
    sideToMove = BLACK;
    ASSERT_EQ(humanMove(13), 0); // C1 takes B1
    expectedReply = 34;
    EXPECT_TRUE(stepBack());
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.moves[1], 0);
    EXPECT_EQ(currentBoard, gameRecord.startBoard);
    EXPECT_EQ(sideToMove, BLACK);
    EXPECT_EQ(expectedReply, 0);
    EXPECT_TRUE(stepBack());
    EXPECT_EQ(sideToMove, WHITE);
    EXPECT_FALSE(stepBack()); // nothing left to take back
    EXPECT_EQ(gameRecord.moveCount, 0);
}

TEST(GameRecord, ForwardReplaysTheRememberedGameUntilAPlyDiffers) {
    resetGameState();
    playFirstLegalPlies(30);
    snapshotForwardList();
    const Board boardAt30 = currentBoard;
    const Colour sideAt30 = sideToMove;

    for (int i = 0; i < 5; ++i) EXPECT_TRUE(stepBack());
    EXPECT_EQ(gameRecord.moveCount, 25);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(stepForward());
    EXPECT_EQ(gameRecord.moveCount, 30);
    EXPECT_EQ(std::memcmp(gameRecord.moves, forwardMoves, 31), 0);
    EXPECT_EQ(currentBoard, boardAt30);
    EXPECT_EQ(sideToMove, sideAt30);
    EXPECT_FALSE(stepForward()); // the end of the remembered game

    // A different ply 26 ends the agreement until it is taken back.
    for (int i = 0; i < 5; ++i) stepBack();
    const int other = firstLegalSquare(forwardMoves[26]);
    ASSERT_NE(other, 0);
    ASSERT_EQ(humanMove(other), 0);
    EXPECT_FALSE(stepForward());
    EXPECT_EQ(gameRecord.moveCount, 26);
    EXPECT_TRUE(stepBack());
    EXPECT_TRUE(stepForward());
    EXPECT_EQ(gameRecord.moves[26], forwardMoves[26]);
}

TEST(GameRecord, ForwardAfterNewGamePlaysTheRememberedFirstMove) {
    resetGameState();
    playFirstLegalPlies(3);
    snapshotForwardList();
    newGame();
    EXPECT_EQ(forwardCount, 3);
    EXPECT_TRUE(stepForward());
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.moves[1], forwardMoves[1]);
    EXPECT_EQ(currentBoard[forwardMoves[1]], BLACK);
}

TEST(GameRecord, ForwardTakesARememberedPassWithoutTest) {
    resetGameState();
    forwardCount = 1; // a pass although Black has moves
    EXPECT_TRUE(stepForward());
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.moves[1], 0);
    EXPECT_EQ(sideToMove, WHITE);
}

TEST(GameRecord, ForwardRefusesAMoveTheBoardCannotPlay) {
    // A1 is held by White, yet a black disc there would bracket B1: the
    // remembered move came from another start position.
    startFrom({"OOX.....", "........", "........", "........", "........", "........", "........",
               "........"},
              BLACK);
    ASSERT_EQ(isLegalMove(11, BLACK), 1);
    forwardMoves[1] = 11;
    forwardCount = 1;
    EXPECT_FALSE(stepForward());
    forwardMoves[1] = 18; // H1: empty but illegal
    EXPECT_FALSE(stepForward());
    EXPECT_EQ(gameRecord.moveCount, 0);
}

TEST(GameRecord, DiscMovesLeaveOutPasses) {
    resetGameState();
    gameRecord.moveCount = 30;
    for (int i = 1; i <= 30; ++i) gameRecord.moves[i] = 56;
    gameRecord.moves[7] = 0;
    gameRecord.moves[30] = 0;
    gameRecord.moves[31] = 0; // past the count: not counted either way
    EXPECT_EQ(countDiscMoves(), 28);
}

TEST(GameRecord, APlyBeyond99IsRefused) {
    resetGameState();
    gameRecord.moveCount = 98; // 98 passes
    replayGame();
    ASSERT_EQ(sideToMove, BLACK);
    EXPECT_EQ(humanMove(56), 0); // ply 99 fits
    sideToMove = WHITE;
    const Board before = currentBoard;
    EXPECT_EQ(humanMove(46), -1); // ply 100 does not
    EXPECT_EQ(currentBoard, before);
    EXPECT_FALSE(appendPly(0));
    EXPECT_EQ(gameRecord.moveCount, 99);

    startFrom(WHITE_MUST_PASS, WHITE);
    gameRecord.moveCount = 99;
    EXPECT_EQ(humanPass(), -1);
    EXPECT_EQ(gameRecord.moveCount, 99);
}

} // namespace kelvo
