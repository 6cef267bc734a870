// The database queries on small databases built in the test: the search
// prefix from the game record, matching, the next move and the circular
// page scans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database.h"
#include "game/game_record.h"
#include "support/database_fixture.h"

namespace kelvo {

namespace {

// The database and the game record are global, so both are reset before each test, and the
// database afterwards too, to keep it from the tests that follow.
class DatabaseQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        resetDatabase();
        resetGameState();
    }
    void TearDown() override { resetDatabase(); }

    // The game record holds these plies ("--" a pass); not replayed.
    static void recordPlies(const std::string& plies) {
        // Moves are stored from index 1, as moveCount is raised before each write. A pass is
        // stored as 0, so "F5--D6" becomes 56, 0, 64 with a count of 3.
        gameRecord.moveCount = 0;
        // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for the
        // empty string, which RandomBytesNeverLeadOutsideTheTables passes in.
        for (size_t i = 0; i + 1 < plies.size(); i += 2) {
            const std::string ply = plies.substr(i, 2);
            gameRecord.moves[++gameRecord.moveCount] = ply == "--" ? 0 : squaresOf(ply)[0];
        }
    }

    static std::vector<uint8_t> prefix() {
        return std::vector<uint8_t>(searchPrefix, searchPrefix + searchPrefixLength);
    }

    static std::vector<int> page(int count, const int* list) {
        return std::vector<int>(list, list + count);
    }
};

TEST_F(DatabaseQueries, WithNoMoveEveryRecordMatchesAndPlaysF5) {
    DatabaseFixture fixture;
    fixture.setGame(0, "F5D6", 33);
    fixture.setGame(918, "F5F6E6F4", 31);
    fixture.load();
    buildSearchPrefix();
    EXPECT_EQ(searchPrefixLength, 0);
    for (const int record : {0, 1, 500, 918}) {
        // Squares are row * 10 + column, so F5 is 56. A 0 stands for no move.
        EXPECT_TRUE(recordMatches(record));
        // Record 1 holds no moves at all, so it has no next move either.
        EXPECT_EQ(nextDatabaseMove(record), record == 0 || record == 918 ? 56 : 0);
    }
}

TEST_F(DatabaseQueries, ThePrefixIsTheGameInCanonicalFormWithoutPasses) {
    // The pass in "F5D6C3--D3" is dropped: the plies 56, 64, 33, 0, 34 give the prefix 56, 64, 33,
    // 34.
    const struct {
        const char* plies;
        const char* prefix;
    } cases[] = {
        {"D3", "F5"},                 // every record matches after one move
        {"D3C5", "F5D6"},             // turned into canonical orientation
        {"E6F6F5F4", "F5F6E6F4"},     // transposition rule
        {"F5D6C4D3C3", "F5D6C3D3C4"}, // reordering rule
        {"F5D6C3--D3", "F5D6C3D3"},   // a pass does not count
        {"F5----D6", "F5D6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plies);
        recordPlies(c.plies);
        buildSearchPrefix();
        EXPECT_EQ(prefix(), squaresOf(c.prefix));
    }
}

TEST_F(DatabaseQueries, AfterTheFirstMoveTheNextMovesAreTheRecordsSecondMoves) {
    DatabaseFixture fixture;
    fixture.setGame(0, "F5D6C3", 33);
    fixture.setGame(1, "F5F6E6", 33);
    fixture.setGame(2, "F5F4E3", 33);
    // The names take 2560 bytes and each record 68, so this length loads exactly three records.
    fixture.load(2560 + 3 * 68);
    recordPlies("D3");
    buildSearchPrefix();
    // The prefix is F5 alone although the game began with D3, so the answer is the second stored
    // move as it stands, D6 = 64, not turned back to the orientation of the game.
    EXPECT_EQ(nextDatabaseMove(0), 64);
    EXPECT_EQ(nextDatabaseMove(1), 66);
    EXPECT_EQ(nextDatabaseMove(2), 46);
}

TEST_F(DatabaseQueries, MovesAfterAPassAreComparedDirectly) {
    DatabaseFixture fixture;
    fixture.setGame(0, "F5D6C3D3C4", 33);
    fixture.setGame(1, "F5D6C3C4D3", 33);
    fixture.load();
    recordPlies("F5D6C3--D3");
    buildSearchPrefix();
    // The two records part at the fourth move, where the prefix has D3 (34). Record 0 has it and
    // goes on with C4 (43); record 1 has C4 there.
    EXPECT_TRUE(recordMatches(0));
    EXPECT_FALSE(recordMatches(1));
    EXPECT_EQ(nextDatabaseMove(0), 43);
}

TEST_F(DatabaseQueries, AGameOfSixtyMovesMatchesItselfAndHasNoNextMove) {
    // Only compared, so the sixty bytes need not form a legal game.
    std::string moves;
    for (int i = 0; i < 60; ++i) moves += i % 2 ? "D6" : "F5";
    DatabaseFixture fixture;
    fixture.setGame(7, moves, 40);
    fixture.load();
    const std::vector<uint8_t> squares = squaresOf(moves);
    // The prefix is written directly, since these moves cannot be replayed by buildSearchPrefix.
    std::copy(squares.begin(), squares.end(), searchPrefix);
    searchPrefixLength = 60;
    EXPECT_TRUE(recordMatches(7));
    EXPECT_FALSE(recordMatches(8));
    // A record is 8 bytes and then 60 moves, so after 60 moves the next byte would be the first of
    // record 8. The length has to be checked before that byte is read.
    EXPECT_EQ(nextDatabaseMove(7), 0);
}

TEST_F(DatabaseQueries, OnlyPlayingSquaresAreGivenAsNextMoves) {
    const struct {
        // A playing square has both its digits from 1 to 8. So 18 is given as it is, while 19, 20
        // and 29 lie between two rows and become 0, like the bytes from 89 up.
        uint8_t byte;
        int next;
    } cases[] = {{11, 11}, {18, 18}, {81, 81}, {88, 88}, {0, 0},  {9, 0},   {10, 0},
                 {19, 0},  {20, 0},  {29, 0},  {89, 0},  {90, 0}, {100, 0}, {255, 0}};
    DatabaseFixture fixture;
    for (size_t i = 0; i < std::size(cases); ++i)
        fixture.setMoveByte(static_cast<int>(i), 0, cases[i].byte);
    fixture.load();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].byte));
        EXPECT_EQ(nextDatabaseMove(static_cast<int>(i)), cases[i].next);
    }
}

TEST_F(DatabaseQueries, RecordsOutsideTheStoreNeverMatch) {
    DatabaseFixture fixture;
    fixture.load(2560 + 2 * 68);
    // With two records loaded, 2 is the first index past the end, 918 has a place in the full
    // table but was not loaded, and 919 is past the table itself.
    for (const int record : {-1, 2, 918, 919, 5000}) {
        EXPECT_FALSE(recordMatches(record));
        EXPECT_EQ(nextDatabaseMove(record), 0);
    }
    // Record 1 has no moves but is a whole record, so the empty prefix matches it.
    EXPECT_TRUE(recordMatches(1));
}

// Matches at records 5, 400 and 918 only.
class DatabasePages : public DatabaseQueries {
  protected:
    void SetUp() override {
        // The base class resets first; doing it after the load would empty the store again.
        DatabaseQueries::SetUp();
        DatabaseFixture fixture;
        for (int i = 0; i < DATABASE_GAMES; ++i) fixture.setGame(i, "F5F6", 33);
        for (const int i : {5, 400, 918}) fixture.setGame(i, "F5D6", 33);
        // The tests read the store when this local fixture is already gone.
        fixture.load();
        recordPlies("F5D6");
        buildSearchPrefix();
    }
};

TEST_F(DatabasePages, EachScanVisitsEveryRecordOnceTheStartLast) {
    int list[20];
    // The scan starts at 401, wraps after 918 to 0 and comes to 400 itself last, which gives 918,
    // 5, 400.
    EXPECT_EQ(page(findNextMatches(400, list), list), (std::vector<int>{918, 5, 400}));
    // Going back from 5 the scan meets 918, 400 and at last 5. The page is then given in forward
    // order, so it reads 5, 400, 918.
    EXPECT_EQ(page(findPreviousMatches(5, list), list), (std::vector<int>{5, 400, 918}));
    EXPECT_EQ(page(findNextMatches(-1, list), list), (std::vector<int>{5, 400, 918}));
    EXPECT_EQ(page(findPreviousMatches(0, list), list), (std::vector<int>{5, 400, 918}));
    EXPECT_EQ(page(findNextMatches(918, list), list), (std::vector<int>{5, 400, 918}));
}

TEST_F(DatabasePages, ASingleMatchIsThePageWhateverTheStart) {
    recordPlies("F5D6F4"); // no record goes on so
    // This load replaces the store of SetUp. All records but 400 are now empty, and an empty
    // record does not match a prefix of three moves.
    DatabaseFixture fixture;
    fixture.setGame(400, "F5D6F4", 33);
    fixture.load();
    buildSearchPrefix();
    int list[20];
    for (const int start : {-1, 0, 399, 400, 401, 918}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(page(findNextMatches(start, list), list), std::vector<int>{400});
        EXPECT_EQ(page(findPreviousMatches(start, list), list), std::vector<int>{400});
    }
}

TEST_F(DatabaseQueries, APageHoldsTwentyMatchesInForwardOrder) {
    DatabaseFixture fixture;
    fixture.load(2560 + 50 * 68); // 50 records, all matching with no move
    buildSearchPrefix();
    int list[20];
    std::vector<int> next, previous;
    // From 45 the page runs to 49 and goes on at 0: i = 4 gives 49, i = 5 gives 0 and i = 19 gives
    // 14.
    for (int i = 0; i < 20; ++i) next.push_back(45 + i < 50 ? 45 + i : i - 5);
    EXPECT_EQ(page(findNextMatches(44, list), list), next);
    // Backwards from 10 the twenty matches are 9 to 0 and then 49 to 40. In forward order that is
    // 40 to 49 followed by 0 to 9.
    for (int i = 0; i < 20; ++i) previous.push_back((i + 40) % 50);
    EXPECT_EQ(page(findPreviousMatches(10, list), list), previous);
}

TEST_F(DatabaseQueries, AnEmptyStoreHasNoPages) {
    int list[20];
    // With no records there is nothing to wrap round to, so both scans must end at once.
    EXPECT_EQ(findNextMatches(-1, list), 0);
    EXPECT_EQ(findPreviousMatches(0, list), 0);
}

// A damaged file -- random bytes -- answers every query without reading
// beyond its tables (the sanitizers watch).
TEST_F(DatabaseQueries, RandomBytesNeverLeadOutsideTheTables) {
    // A small generator with a fixed seed gives the same bytes on each run; its unsigned
    // arithmetic wraps by definition.
    uint32_t seed = 12345;
    const auto random = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    // 3000 bytes leave 440 after the names: six whole records of 68 and 32 bytes over.
    for (const size_t length : {size_t{3000}, size_t{DATABASE_FILE_SIZE}}) {
        DatabaseFixture fixture;
        for (auto& byte : fixture.bytes) byte = static_cast<uint8_t>(random());
        for (int i = 0; i < 300; ++i) fixture.setMoveByte(i, 0, 56); // some records do match
        fixture.load(length);
        for (const char* plies : {"", "F5", "F5D6"}) {
            recordPlies(plies);
            buildSearchPrefix();
            int list[20];
            EXPECT_LE(findNextMatches(-1, list), 20);
            EXPECT_LE(findPreviousMatches(0, list), 20);
            // Goes from one index before the first record to one after the last, so the bounds
            // checks are tried at both ends.
            for (int i = -1; i <= databaseCount; ++i) {
                // The answer does not matter here, only that the call reads nothing outside the
                // tables.
                recordMatches(i);
                const int next = nextDatabaseMove(i);
                EXPECT_TRUE(next == 0 ||
                            (next >= 11 && next <= 88 && next % 10 >= 1 && next % 10 <= 8));
                EXPECT_LE(std::string(tournamentNameOf(i)).size(), 31u);
                EXPECT_LE(std::string(blackPlayerOf(i)).size(), 19u);
                EXPECT_LE(std::string(whitePlayerOf(i)).size(), 19u);
                EXPECT_LE(blackCountOf(i), 64);
            }
        }
    }
}

} // namespace

} // namespace kelvo
