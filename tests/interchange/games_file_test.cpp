// Any file of games: a games file told from a WTHOR file by its size and
// header, its slots read (the empty ones left out, a damaged one named),
// and the files of the formats read game by game up to an error.
#include <gtest/gtest.h>

#include "interchange/games_file.h"
#include "interchange/ggf.h"
#include "interchange/slot_game.h"
#include "reading.h"

namespace kelvo {

namespace {

// Exactly 500 slots of 112 bytes, 56000 in total. The tests below treat this as the largest size a
// games file may have: one slot more is refused, while fewer whole slots still count as a games
// file.
constexpr size_t WHOLE_FILE = static_cast<size_t>(GAME_SLOT_COUNT) * GAME_RECORD_SIZE;

// Builds the file by hand: a header carrying `count` and the year 1999, then that many records
// that are zero except for the final count at byte 6 and one move at byte 8. Because tournament
// and player numbers stay zero, a test can patch single bytes to name one game and leave the
// others unnamed.
std::string wthorFile(long count) {
    std::ostringstream out;
    writeWthorHeader(out, count, 1999, CalendarDate{2026, 12, 22});
    std::string bytes = out.str();
    for (long i = 0; i < count; ++i) {
        std::string game(WTHOR_GAME_RECORD, '\0');
        game[6] = 32;
        game[8] = 56; // f5
        bytes += game;
    }
    return bytes;
}

// A games file with the game of `moves` in slot 2 and a damaged slot 5.
std::string gamesFile(const char* moves) {
    // Zero bytes make empty slots, so only the two slots changed below can show up when the file
    // is read.
    std::string bytes(WHOLE_FILE, '\0');
    uint8_t record[GAME_RECORD_SIZE];
    PortableGame game = readText(GameFormat::TRANSCRIPT, moves).games.at(0);
    // The slot gets its players through this title alone; the slot test later expects Ann and Bob
    // to come back out of it.
    game.title = "Ann - Bob, Paris 1990";
    EXPECT_EQ(gameToSlot(game, record).error, "");
    bytes.replace(2 * GAME_RECORD_SIZE, GAME_RECORD_SIZE, reinterpret_cast<char*>(record),
                  GAME_RECORD_SIZE);
    // One stray byte in an otherwise empty slot is enough for it to be reported as damaged instead
    // of left out.
    bytes[5 * GAME_RECORD_SIZE + 40] = '\xEE'; // a grid byte no game holds
    return bytes;
}

} // namespace

TEST(GamesFile, IsToldFromAWthorFileByItsSizeAndHeader) {
    const struct {
        const char* name;
        std::string bytes;
        bool gamesFile;
    } cases[] = {
        {"500 empty slots", std::string(WHOLE_FILE, '\0'), true},
        {"a short games file of 3 slots", std::string(3 * GAME_RECORD_SIZE, '\0'), true},
        {"a games file with a game", gamesFile("f5d6"), true},
        // 16 + 8 x 68 = 5 x 112: the header's count decides.
        {"a WTHOR file of 8 games", wthorFile(8), false},
        {"a WTHOR file of 1 game", wthorFile(1), false},
        {"more than 500 slots", std::string(WHOLE_FILE + GAME_RECORD_SIZE, '\0'), false},
        {"part of a slot", std::string(GAME_RECORD_SIZE + 1, '\0'), false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isGamesFileBytes(c.bytes), c.gamesFile) << c.name;
}

TEST(GamesFile, TheSlotsThatHoldAGameWithTheirNames) {
    const GamesOfFile file = gamesInFile(gamesFile("f5d6c3"));
    EXPECT_EQ(file.kind, "games file");
    EXPECT_FALSE(file.failed);
    // Two entries out of 500 slots: the damaged one is listed beside the good one, and it does not
    // set `failed` for the file.
    ASSERT_EQ(file.games.size(), 2u);
    // The place carries the slot's own number, counted from 0, and not the position in the list:
    // the first game found is A02.
    EXPECT_EQ(file.games[0].place, "A02");
    EXPECT_EQ(file.games[0].damaged, "");
    EXPECT_EQ(pliesText(file.games[0].game), "f5d6c3");
    EXPECT_EQ(file.games[0].game.black, "Ann");
    EXPECT_EQ(file.games[0].game.white, "Bob");
    EXPECT_EQ(file.games[1].place, "A05");
    EXPECT_EQ(file.games[1].damaged, "not a game it can read");
}

TEST(GamesFile, TheGamesOfEachFormatNumberedUpToAnError) {
    WthorNames names;
    names.players = {"???", "Ann"};
    names.tournaments = {"???", "Open"};
    std::string named = wthorFile(2);
    // Name numbers count from 0, so a 1 picks the second entry of each list, "Open" and "Ann".
    named[WTHOR_HEADER_SIZE] = 1;     // the first game's tournament
    named[WTHOR_HEADER_SIZE + 2] = 1; // and Black
    // The second game plays F5 twice. Reading stops there, but the first game is kept, hence one
    // game together with `failed`.
    const std::string ggf = "(;GM[Othello]PC[GGS/os]PB[Al]B[F5];)\n(;B[F5]W[F5];)\n";
    const struct {
        std::string bytes;
        const WthorNames* names;
        const char* kind;
        size_t games;
        bool failed;
    } cases[] = {
        {named, &names, "wtb", 2, false},
        {ggf, nullptr, "ggf", 1, true},
        {"f5d6\nf5f6e6\n", nullptr, "transcript", 2, false},
        {std::string(64, '-') + " X;\n", nullptr, "obf", 1, false},
    };
    for (const auto& c : cases) {
        const GamesOfFile file = gamesInFile(c.bytes, c.names);
        EXPECT_EQ(file.kind, c.kind);
        ASSERT_EQ(file.games.size(), c.games) << c.kind;
        EXPECT_EQ(file.failed, c.failed) << c.kind;
        for (size_t i = 0; i < file.games.size(); ++i)
            EXPECT_EQ(file.games[i].place, std::to_string(i + 1)) << c.kind;
    }
    const GamesOfFile wthor = gamesInFile(named, &names);
    EXPECT_EQ(wthor.games[0].game.event, "Open");
    EXPECT_EQ(wthor.games[0].game.black, "Ann");
    // The year comes from the header's year of play, 1999, not from its 2026 date.
    EXPECT_EQ(wthor.games[0].game.year, 1999);
    const GamesOfFile server = gamesInFile(ggf);
    EXPECT_EQ(server.games[0].game.event, "GGS/os");
    EXPECT_EQ(server.error.line, 2);
    EXPECT_EQ(server.error.what, "move f5 on an occupied square at ply 2 (White to move)");
}

} // namespace kelvo
