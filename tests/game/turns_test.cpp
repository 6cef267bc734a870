// The program's turn with stand-in library and search: who moves, what is
// recorded, the beep and the level-9 clock.
#include <gtest/gtest.h>

#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "platform/headless.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// What the stand-in services do and saw.
int libraryAppends = 0; // square the library appends, -1 for none
int searchAnswer = 0;   // square the search returns
int searchSeconds = 0;  // seconds the search takes
int libraryCalls = 0, searchCalls = 0, refreshCalls = 0;
int refreshFlags = -1, countAtRefresh = -1;

// Appends the chosen square with no legality test, so a test can hand programTurn a ply the board
// cannot play. A return of 1 tells the caller that a ply is now in the record, 0 that the search
// has to find one.
int standInLibrary() {
    ++libraryCalls;
    if (libraryAppends < 0) return 0;
    appendPly(libraryAppends);
    return 1;
}

// The clock advances inside the call, so the seconds count as the program's own thinking time.
int standInSearch() {
    ++searchCalls;
    advanceHeadlessClock(searchSeconds);
    return searchAnswer;
}

// The move count is copied at the moment of the call, because later the program's own ply would be
// in it and the order could no longer be seen.
void standInRefresh(int flags) {
    ++refreshCalls;
    refreshFlags = flags;
    countAtRefresh = gameRecord.moveCount;
}

class Turns : public ::testing::Test {
  protected:
    // Some tests call this again inside their loops, so it must reset every counter and the whole
    // game, not only what a fresh process would lack.
    void SetUp() override {
        startHeadlessScreen();
        resetSettings();
        resetGameState();
        turnServices = {standInLibrary, standInSearch, standInRefresh};
        libraryAppends = -1;
        searchAnswer = 46; // F4 after F5
        searchSeconds = 0;
        libraryCalls = searchCalls = refreshCalls = 0;
        refreshFlags = countAtRefresh = -1;
    }
    void TearDown() override { turnServices = {}; }

    // With moveCount at 0, replayGame has no ply to play and only puts the start board and side in
    // place.
    void startFrom(const std::array<const char*, 8>& rows, Colour side) {
        gameRecord.startBoard = boardFromRows(rows);
        gameRecord.startSide = side;
        gameRecord.setUpPosition = 1;
        gameRecord.moveCount = 0;
        replayGame();
    }
};

} // namespace

// Level 9 is set so that an unchanged clock of 300 shows that no time is charged between two
// humans.
TEST_F(Turns, TwoPlayersOnlyHandOverTheTurn) {
    settings.playMode = 1;
    settings.level = 9;
    ASSERT_EQ(humanMove(56), 0);
    EXPECT_EQ(programTurn(3), 3);
    EXPECT_EQ(sideToMove, WHITE);
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(libraryCalls + searchCalls + refreshCalls, 0);
    EXPECT_EQ(level9Clock, 300);
}

// humanMove leaves Black as the side to move; programTurn hands over to White and, after the
// answer, back to Black. The refresh sees 1 ply and the final count is 2, so it ran before the
// answer was recorded.
TEST_F(Turns, TheProgramAnswersAfterShowingTheHumansMove) {
    settings.beepOn = 1;
    expectedReply = 34;
    const int bells = headlessBellCount();
    ASSERT_EQ(humanMove(56), 0);
    EXPECT_EQ(programTurn(3), 3);
    EXPECT_EQ(refreshFlags, 3);
    EXPECT_EQ(countAtRefresh, 1);
    EXPECT_EQ(searchCalls, 1);
    EXPECT_EQ(gameRecord.moveCount, 2);
    EXPECT_EQ(gameRecord.moves[2], 46);
    EXPECT_EQ(currentBoard[46], WHITE);
    EXPECT_EQ(currentBoard[45], WHITE); // F4 takes E4
    EXPECT_EQ(sideToMove, BLACK);
    EXPECT_EQ(headlessBellCount() - bells, 1);
}

// Black is the side that has just moved, so the turn goes to White, who is blocked while Black
// still has C1. The pass is stored as 0 and Black is to move again.
TEST_F(Turns, TheProgramsPassIsRecordedWithoutABeep) {
    settings.beepOn = 1;
    startFrom({"XO......", "........", "........", "........", "........", "........", "........",
               "........"},
              BLACK);
    const int bells = headlessBellCount();
    EXPECT_EQ(programTurn(1), 1);
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.moves[1], 0);
    EXPECT_EQ(sideToMove, BLACK);
    EXPECT_EQ(gameRecord.startBoard, currentBoard);
    EXPECT_EQ(searchCalls + refreshCalls, 0);
    EXPECT_EQ(headlessBellCount(), bells);
}

// Neither side can move here, so not even a pass may be recorded.
TEST_F(Turns, AFinishedGameRecordsNothing) {
    startFrom({"XXXX....", "XXXX....", "........", "........", "........", "........", "........",
               "........"},
              BLACK);
    EXPECT_EQ(programTurn(3), 3);
    EXPECT_EQ(programTurn(17), 17);
    EXPECT_EQ(gameRecord.moveCount, 0);
    EXPECT_EQ(searchCalls + refreshCalls, 0);
}

// The clock stops at zero: 3 - 7 leaves 0, not -4. The 40 seconds pass before programTurn starts
// and must not be charged.
TEST_F(Turns, OnlyTheProgramsTimeCountsAtLevel9) {
    struct Case {
        int level, clock, seconds, left;
    } cases[] = {
        {9, 300, 7, 293},
        {9, 3, 7, 0},
        {9, 0, 2, 0},
        {5, 300, 7, 300},
    };
    for (const Case& c : cases) {
        SetUp();
        settings.level = static_cast<int16_t>(c.level);
        level9Clock = static_cast<int16_t>(c.clock);
        searchSeconds = c.seconds;
        ASSERT_EQ(humanMove(56), 0);
        advanceHeadlessClock(40); // the human's own thinking is free
        ASSERT_EQ(programTurn(3), 3);
        EXPECT_EQ(level9Clock, c.left) << "level " << c.level << " clock " << c.clock;
    }
}

// A count of 2 shows that the refused ply was taken out before the search's move went in; left in
// place it would make 3.
TEST_F(Turns, ALibraryMoveTheBoardCannotPlayGoesToTheSearch) {
    // A border cell, an occupied square, an empty square that flips
    // nothing, and a pass.
    for (int bad : {19, 20, 44, 11, 0}) {
        SetUp();
        libraryAppends = bad;
        ASSERT_EQ(humanMove(56), 0);
        EXPECT_EQ(programTurn(3), 3) << bad;
        EXPECT_EQ(searchCalls, 1) << bad;
        EXPECT_EQ(gameRecord.moveCount, 2) << bad;
        EXPECT_EQ(gameRecord.moves[2], 46) << bad;
        EXPECT_EQ(currentBoard[46], WHITE) << bad;
    }
    SetUp();
    libraryAppends = 64; // D6 is legal: played as it is
    ASSERT_EQ(humanMove(56), 0);
    EXPECT_EQ(programTurn(3), 3);
    EXPECT_EQ(searchCalls, 0);
    EXPECT_EQ(gameRecord.moves[2], 64);
    EXPECT_EQ(currentBoard[64], WHITE);
}

// The even number of passes leaves Black to move, so F5 is legal and fills ply 99. The search must
// not even be asked, since its move would have no place.
TEST_F(Turns, AFullRecordTakesNoMoreOfTheProgramsPlies) {
    gameRecord.moveCount = 98; // 98 passes, then the human's F5
    replayGame();
    ASSERT_EQ(humanMove(56), 0);
    const Board before = currentBoard;
    EXPECT_EQ(programTurn(1), 1);
    EXPECT_EQ(gameRecord.moveCount, 99);
    EXPECT_EQ(currentBoard, before);
    EXPECT_EQ(searchCalls, 0);
}

} // namespace kelvo
