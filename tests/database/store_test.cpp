// Loading SOLK.OVR: whole, read-only, missing, short or damaged; and the
// readers of a record's fields that never go beyond their tables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "database/database.h"
#include "support/database_fixture.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// The size of the name table in bytes: 80 names of 32 bytes make 2560. The records follow directly
// after it.
constexpr size_t NAMES = TOURNAMENT_COUNT * TOURNAMENT_NAME_SIZE;

class DatabaseStore : public ::testing::Test {
  protected:
    void SetUp() override { resetDatabase(); }
    void TearDown() override { resetDatabase(); }
};

TEST_F(DatabaseStore, LoadsTheWholeFileFromTheCurrentFolder) {
    enterScratchFolder();
    DatabaseFixture fixture;
    fixture.setTournament(3, "World Championship 1987");
    // After the moves come the black count, the tournament, and the black and the white player.
    fixture.setGame(918, "F5D6C3", 40, 3, 1, 2);
    fixture.writeFile();
    loadDatabase();
    EXPECT_EQ(databaseCount, 919);
    EXPECT_STREQ(tournamentNameOf(918), "World Championship 1987");
    EXPECT_EQ(blackCountOf(918), 40);
    // The third move is at byte 2 after the 8 bytes at the start of the record, and C3 is 33.
    EXPECT_EQ(databaseRecords[918][8 + 2], 33);
}

TEST_F(DatabaseStore, AReadOnlyFileLoads) {
    enterScratchFolder();
    DatabaseFixture fixture;
    fixture.setGame(0, "F5", 33);
    fixture.writeFile();
    // Nobody may write to the file now, so loading has to do with opening it for reading.
    std::filesystem::permissions("SOLK.OVR", std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
    loadDatabase();
    EXPECT_EQ(databaseCount, 919);
    EXPECT_EQ(blackCountOf(0), 33);
}

TEST_F(DatabaseStore, AMissingFileLeavesNoDatabase) {
    enterScratchFolder();
    // Gives the failed load something to clear; the old records must not stay behind.
    DatabaseFixture().load(); // something loaded before
    loadDatabase();
    EXPECT_EQ(databaseCount, 0);
}

// A short file holds only its whole records; the names it lacks are empty.
TEST_F(DatabaseStore, AShortFileCountsOnlyItsWholeRecords) {
    const struct {
        size_t length;
        int records;
    } cases[] = {
        {0, 0},
        {NAMES - 1, 0},
        {NAMES, 0},
        {NAMES + 67, 0},
        {NAMES + 68, 1},
        {NAMES + 3 * 68 + 10, 3},
        {DATABASE_FILE_SIZE - 1, 918},
        {DATABASE_FILE_SIZE, 919},
    };
    // Each record is filled, so a move left in the place after the last whole record would show as
    // a byte other than 0.
    DatabaseFixture fixture;
    for (int i = 0; i < DATABASE_GAMES; ++i) fixture.setGame(i, "F5D6", 33);
    fixture.setTournament(0, "Open");
    enterScratchFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Each length goes both ways into the store, straight from memory and through a file, and
        // the two must count the same records.
        fixture.load(c.length);
        EXPECT_EQ(databaseCount, c.records);
        fixture.writeFile(c.length);
        loadDatabase();
        EXPECT_EQ(databaseCount, c.records);
        // The four letters are there from length 4 on. Of the lengths tried only 0 lacks them.
        EXPECT_STREQ(tournamentNames[0], c.length >= 4 ? "Open" : "");
        // The record after the last whole one reads as empty.
        EXPECT_EQ(databaseRecords[c.records][8], 0);
    }
}

TEST_F(DatabaseStore, ALongerFileKeepsTheFirst919Records) {
    DatabaseFixture fixture;
    // The added bytes are 0x38 = 56, the square F5, so they would look like a real first move if
    // they came in as record 919.
    fixture.bytes.resize(DATABASE_FILE_SIZE + 500, 0x38);
    fixture.load();
    EXPECT_EQ(databaseCount, 919);
    // The table has a place after its 919 records, and that place stays empty.
    EXPECT_EQ(databaseRecords[919][8], 0);
}

TEST_F(DatabaseStore, ANameWithoutItsZeroEndsWithinItsField) {
    DatabaseFixture fixture;
    // These 32 letters fill the whole field and leave no room for the zero. The reader gives 31 of
    // them and does not run on into "Next".
    fixture.setTournament(0, std::string(32, 'T'));
    fixture.setTournament(1, "Next");
    fixture.setGame(0, "F5", 32, 0);
    fixture.load();
    EXPECT_EQ(std::string(tournamentNameOf(0)), std::string(31, 'T'));
    EXPECT_STREQ(tournamentNames[1], "Next");
}

TEST_F(DatabaseStore, IndicesBeyondTheTablesShowAsUnknown) {
    DatabaseFixture fixture;
    fixture.setTournament(79, "Last");
    // Each record tries an edge: tournament 79 and player 19 are the last valid ones, 80 and 20
    // the first beyond the tables, and 65535 and 255 lie far outside. Player 0 is inside the table
    // but stands for an unknown player.
    fixture.setGame(0, "F5", 70, 79, 19, 0);
    fixture.setGame(1, "F5", 200, 80, 20, 65535);
    fixture.setGame(2, "F5", 0, 65535, 255, 19);
    fixture.load();
    EXPECT_STREQ(tournamentNameOf(0), "Last");
    EXPECT_STREQ(blackPlayerOf(0), playerNames[19]);
    EXPECT_STREQ(whitePlayerOf(0), "???"); // entry 0
    EXPECT_STREQ(tournamentNameOf(1), "???");
    EXPECT_STREQ(blackPlayerOf(1), "???");
    EXPECT_STREQ(whitePlayerOf(1), "???");
    EXPECT_STREQ(tournamentNameOf(2), "???");
    EXPECT_STREQ(whitePlayerOf(2), playerNames[19]);
    // A count above 64 would give White a negative count.
    EXPECT_EQ(blackCountOf(0), 64);
    // Counts are held to 64, so 200 reads as 64 and leaves White 0.
    EXPECT_EQ(blackCountOf(1), 64);
    for (const int index : {-1, 919, 920, 100000}) {
        EXPECT_STREQ(tournamentNameOf(index), "???");
        EXPECT_STREQ(blackPlayerOf(index), "???");
        EXPECT_EQ(blackCountOf(index), 0);
    }
}

TEST_F(DatabaseStore, RecordsBeyondAShortFileAreNotStored) {
    DatabaseFixture fixture;
    fixture.setTournament(0, "Open");
    fixture.setGame(5, "F5", 40, 0, 1, 1);
    // Five whole records are 0 to 4, so game 5 is set in the fixture but cut off before the store.
    // Its fields read as unknown and 0, like those of an index outside the table.
    fixture.load(NAMES + 5 * 68);
    EXPECT_EQ(databaseCount, 5);
    EXPECT_STREQ(tournamentNameOf(5), "???");
    EXPECT_EQ(blackCountOf(5), 0);
}

// The expected text of the accented name is split after \x82 because a hex escape takes in all hex
// digits that follow, and the e of "eland" is one.
TEST_F(DatabaseStore, PlayerNamesAreShortCp437Texts) {
    EXPECT_STREQ(playerNames[0], "???");
    for (int i = 1; i < PLAYER_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(std::strlen(playerNames[i]), 0u);
        // Strictly less, so that the closing zero fits into the field as well.
        EXPECT_LT(std::strlen(playerNames[i]), static_cast<size_t>(PLAYER_NAME_SIZE));
    }
    // Latin letters of the WTHOR names become their CP437 bytes.
    EXPECT_EQ(cp437PlayerName("Séeland"), "S\x82"
                                          "eland");
    // A name that is too long is cut to 19 letters, here from A to s.
    EXPECT_EQ(cp437PlayerName("Abcdefghijklmnopqrstuvwxyz"), "Abcdefghijklmnopqrs");
}

} // namespace

} // namespace kelvo
