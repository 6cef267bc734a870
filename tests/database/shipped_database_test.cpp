// The database as shipped, data/SOLK.OVR: its own figures, and every game
// a legal game in canonical form between named players.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "database/database.h"
#include "database/wthor.h"
#include "game/game_record.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// Works on a copy of the shipped file in a scratch folder, so the tests go through loadDatabase as
// the program does and leave the original alone.
class ShippedDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        resetDatabase();
        resetGameState();
        const std::string shipped = std::string(KELVO_SOURCE_DIR) + "/data/SOLK.OVR";
        // Must come before the copy and the load, as both use the current folder.
        enterScratchFolder();
        std::filesystem::copy_file(shipped, "SOLK.OVR");
        loadDatabase();
    }
    void TearDown() override { resetDatabase(); }
};

TEST_F(ShippedDatabase, Holds919GamesThatAllStartWithF5) {
    EXPECT_EQ(std::filesystem::file_size("SOLK.OVR"), static_cast<uintmax_t>(DATABASE_FILE_SIZE));
    ASSERT_EQ(databaseCount, 919);
    // The game was reset in SetUp, so the prefix is empty, each record matches and its first move
    // is the next move.
    buildSearchPrefix();
    for (int i = 0; i < databaseCount; ++i) {
        ASSERT_TRUE(recordMatches(i));
        ASSERT_EQ(nextDatabaseMove(i), 56) << "record " << i;
    }
}

TEST_F(ShippedDatabase, EveryGameReplaysLegallyInCanonicalForm) {
    for (int i = 0; i < databaseCount; ++i) {
        SCOPED_TRACE(i);
        // The moves start after the 8 bytes that hold the tournament, the black count and the
        // players.
        const uint8_t* stored = databaseRecords[i] + 8;
        uint8_t canonical[60];
        const int count = canonicalGame(stored, canonical);
        ASSERT_GT(count, 0);
        // Bringing a canonical game into canonical form must change nothing. All 60 bytes are
        // compared, so the unused ones after a shorter game have to agree too.
        EXPECT_TRUE(std::equal(canonical, canonical + 60, stored));
        EXPECT_LE(databaseRecords[i][2], 64);
    }
}

// Black's count is the one on the final board, the empty squares going to
// the winner: a game stopped by resignation or on time has no such count.
TEST_F(ShippedDatabase, EveryGameIsPlayedOutToItsRecordedCount) {
    for (int i = 0; i < databaseCount; ++i) {
        SCOPED_TRACE(i);
        uint8_t canonical[60];
        // Called for the board it leaves behind: currentBoard then holds the final position that
        // the checks below count. The canonical moves are not used here.
        ASSERT_GT(canonicalGame(databaseRecords[i] + 8, canonical), 0);
        EXPECT_EQ(countLegalMoves(BLACK), 0);
        EXPECT_EQ(countLegalMoves(WHITE), 0);
        const int black =
            static_cast<int>(std::count(currentBoard.begin(), currentBoard.end(), BLACK));
        const int white =
            static_cast<int>(std::count(currentBoard.begin(), currentBoard.end(), WHITE));
        const int empty = 64 - black - white;
        // A board of 40-20 with 4 empty squares is recorded as 44, one of 20-40 as 20, and a draw
        // as 32 however many squares are empty.
        EXPECT_EQ(databaseRecords[i][2], black > white   ? black + empty
                                         : black < white ? black
                                                         : 32)
            << black << "-" << white;
    }
}

TEST_F(ShippedDatabase, EveryGameNamesItsTournamentAndBothPlayers) {
    // A set is sorted and holds each number once, so its last element is the highest slot in use.
    // Slots 0, 1 and 2 give 2 + 1 = 3 for 3 names; with only 0 and 2 the check would fail with 3
    // against 2.
    std::set<int> tournaments;
    for (int i = 0; i < databaseCount; ++i) {
        SCOPED_TRACE(i);
        // The tournament number takes two bytes, the low one first.
        const int tournament = databaseRecords[i][0] | databaseRecords[i][1] << 8;
        ASSERT_LT(tournament, TOURNAMENT_COUNT);
        tournaments.insert(tournament);
        const std::string name = tournamentNameOf(i);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 29u);
        EXPECT_STRNE(blackPlayerOf(i), "???");
        EXPECT_STRNE(whitePlayerOf(i), "???");
        EXPECT_STRNE(blackPlayerOf(i), whitePlayerOf(i));
    }
    // The names are used from slot 0 on, each by some game.
    EXPECT_EQ(*tournaments.rbegin() + 1, static_cast<int>(tournaments.size()));
    for (int slot = static_cast<int>(tournaments.size()); slot < TOURNAMENT_COUNT; ++slot)
        EXPECT_STREQ(tournamentNames[slot], "");
}

} // namespace

} // namespace kelvo
