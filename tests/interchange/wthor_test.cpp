// WTHOR files: the real games with their names, every game of four years
// through GGF and back, damaged files, and the bytes written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "interchange/ggf.h"
#include "interchange/wthor_file.h"
#include "reading.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// WTH_1977.wtb game 1 as the file stores it: White passes after h7 and a1.
constexpr const char* WORLD_CHAMPIONSHIP_1977_GAME_1 =
    "f5d6c3f3f4d3c4g6f6e6c5c6d7d8e7g5e3d2g4h3f7b5h5g3b4b6c8b8c7e8f8g8h4h6e2d1c1a3a6a5e1f2g7c2a4h8"
    "a2b7f1b3b1b2h7a7a8a1g1g2h2h1";

// Reads the whole file in binary mode, so that an offset in the string is the offset in the file.
// A file that cannot be opened gives an empty string, not an error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the 16 header bytes with a fixed date, so that the output is the same on any day. The
// count is the caller's word and need not match the records appended after it; the damaged-file
// cases depend on that.
std::string header(long count, int year = 1999) {
    std::ostringstream out;
    writeWthorHeader(out, count, year, CalendarDate{2026, 12, 22});
    return out.str();
}

// A game record with these move bytes (0 after the last).
std::string record(std::initializer_list<int> moves, int blackCount = 32) {
    // The zero fill supplies tournament 0, players 0 and the zero that ends a short move list. A
    // record is 68 bytes with moves from byte 8, so at most 60 moves fit; the loop below does not
    // check this.
    std::string bytes(WTHOR_GAME_RECORD, '\0');
    bytes[6] = static_cast<char>(blackCount);
    int k = 8;
    for (const int move : moves) bytes[k++] = static_cast<char>(move);
    return bytes;
}

// Uses EXPECT rather than ASSERT because a function that returns a value cannot contain ASSERT.
// After a failed read the test therefore goes on with whatever names were stored.
WthorNames sharedNames() {
    WthorNames names;
    ReadError error;
    std::ifstream players(sharedDataPath("wthor/WTHOR.JOU"), std::ios::binary);
    std::ifstream tournaments(sharedDataPath("wthor/WTHOR.TRN"), std::ios::binary);
    EXPECT_TRUE(readWthorNames(players, WTHOR_PLAYER_RECORD, names.players, error)) << error.what;
    EXPECT_TRUE(readWthorNames(tournaments, WTHOR_TOURNAMENT_RECORD, names.tournaments, error))
        << error.what;
    return names;
}

} // namespace

TEST(Wthor, TheFirstGameOf1977WithItsNames) {
    // The skip has to come before sharedNames(), which opens files of the same shared data and
    // records a failure when they cannot be read.
    if (sharedDataPath("wthor/WTH_1977.wtb").empty()) GTEST_SKIP() << "../shared/data is absent";
    const WthorNames names = sharedNames();
    EXPECT_EQ(names.players.size(), 3884u);
    EXPECT_EQ(names.tournaments.size(), 439u);
    const ReadResult result =
        readText(GameFormat::WTHOR, fileText(sharedDataPath("wthor/WTH_1977.wtb")), &names);
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 12u);
    const PortableGame& game = result.games[0];
    EXPECT_EQ(game.black, "Inoue Hiroshi");
    EXPECT_EQ(game.white, "Heiberg Thomas");
    EXPECT_EQ(game.event, "World Championship");
    EXPECT_EQ(game.year, 1977);
    // The record holds only Black's disc count. The result is Black's lead with all 64 squares
    // shared out: 34 against 30 gives 4.
    EXPECT_EQ(game.result, 2 * 34 - 64);
    std::ostringstream moves;
    for (const uint8_t ply : game.plies) {
        // Ply 0 is a pass. The file stores no passes, the reader puts them in, so they are left
        // out before comparing with the stored moves.
        if (ply != 0) moves << squareText(ply);
    }
    EXPECT_EQ(moves.str(), WORLD_CHAMPIONSHIP_1977_GAME_1);
    // 60 moves and the two passes that the reader inserted.
    EXPECT_EQ(game.plies.size(), 62u);
}

TEST(Wthor, EveryGameOf1977To1980ThroughGgfKeepsItsMovesAndItsRecordBytes) {
    if (sharedDataPath("wthor/WTH_1977.wtb").empty()) GTEST_SKIP() << "../shared/data is absent";
    size_t total = 0;
    for (const char* year : {"1977", "1978", "1979", "1980"}) {
        const std::string bytes =
            fileText(sharedDataPath(std::string("wthor/WTH_") + year + ".wtb"));
        const ReadResult result = readText(GameFormat::WTHOR, bytes);
        ASSERT_FALSE(result.failed) << year << ": " << result.error.what;
        // The size must be accounted for exactly, for 1977 as 16 + 12 * 68 = 832 bytes. This also
        // lets game i be matched with record i further down.
        ASSERT_EQ(bytes.size(), WTHOR_HEADER_SIZE + result.games.size() * WTHOR_GAME_RECORD);
        std::ostringstream ggf;
        // All games of a year go into one GGF text, so reading it back also tests that the reader
        // finds where each game ends and keeps their order.
        for (const PortableGame& game : result.games) writeGgf(ggf, game, "");
        const ReadResult back = readText(GameFormat::GGF, ggf.str());
        ASSERT_FALSE(back.failed) << year << ": " << back.error.what;
        ASSERT_EQ(back.games.size(), result.games.size());
        for (size_t i = 0; i < back.games.size(); ++i) {
            EXPECT_EQ(back.games[i].plies, result.games[i].plies) << year << " game " << i;
            // The moves and the final count come out as they went in.
            std::ostringstream out;
            ASSERT_EQ(writeWthorGame(out, back.games[i]), "");
            const std::string original =
                bytes.substr(WTHOR_HEADER_SIZE + i * WTHOR_GAME_RECORD, WTHOR_GAME_RECORD);
            // Bytes 0 to 5 are the tournament and player numbers, which cannot come back because
            // the file was read without name tables. Byte 6, the disc count, is compared
            // separately below.
            EXPECT_EQ(out.str().substr(8), original.substr(8)) << year << " game " << i;
            EXPECT_EQ(out.str()[6], original[6]) << year << " game " << i;
        }
        total += result.games.size();
    }
    EXPECT_EQ(total, 191u); // 12 + 8 + 11 + 160
}

// A WTHOR game's tournament and year go to GGF's PC and DT, its players to
// PB and PW, and read back from GGF they are the same.
TEST(Wthor, TheTournamentAndYearGoToGgfAndBack) {
    const int F5 = 56, D6 = 64, C3 = 33;
    // Three moves leave far fewer than 40 black discs on the board, so the result of 16 (2 * 40 -
    // 64) can only come from the record's count.
    std::string game = record({F5, D6, C3}, 40);
    game[0] = 1; // tournament 1
    game[2] = 2; // Black: player 2
    game[4] = 1; // White: player 1
    WthorNames names;
    names.players = {"???", "Feldborg Karsten", "Tastet Marc"};
    names.tournaments = {"???", "Open de Paris"};
    const ReadResult read = readText(GameFormat::WTHOR, header(1, 1999) + game, &names);
    ASSERT_EQ(read.games.size(), 1u) << read.error.what;
    std::ostringstream ggf;
    // The game has a year, so DT is expected to show 1999 and not the date text passed here.
    writeGgf(ggf, read.games[0], "today");
    EXPECT_NE(ggf.str().find("PC[Open de Paris]DT[1999]PB[Tastet Marc]PW[Feldborg Karsten]RE[16]"),
              std::string::npos)
        << ggf.str();
    const ReadResult back = readText(GameFormat::GGF, ggf.str());
    ASSERT_EQ(back.games.size(), 1u) << back.error.what;
    const PortableGame& again = back.games[0];
    EXPECT_EQ(again.event, "Open de Paris");
    EXPECT_EQ(again.year, 1999);
    EXPECT_EQ(again.black, "Tastet Marc");
    EXPECT_EQ(again.white, "Feldborg Karsten");
    EXPECT_EQ(again.result, 16);
    EXPECT_EQ(again.plies, read.games[0].plies);
}

TEST(Wthor, NamesAreLatin1) {
    std::string bytes = header(0);
    // A names file keeps its count at byte 8, while a game file keeps its own at byte 4, which
    // stays 0 here.
    bytes[8] = 2;
    std::string first(26, '\0'), second(26, '\0');
    first.replace(0, 18, "Pr\xe9qualif de Paris");
    // Bytes 0x93 and 0x94 are curly quotes in Windows-1252 but control codes in strict Latin-1, so
    // the reader has to treat them specially.
    second.replace(0, 7, "\x93Les 4\x94");
    ReadError error;
    std::vector<std::string> names;
    std::istringstream in(bytes + first + second);
    ASSERT_TRUE(readWthorNames(in, WTHOR_TOURNAMENT_RECORD, names, error));
    EXPECT_EQ(names, (std::vector<std::string>{"Préqualif de Paris", "“Les 4”"}));
    // The header still counts two names but only one follows. The error stands at the end of the
    // data, byte 42.
    std::istringstream shortFile(bytes + first);
    EXPECT_FALSE(readWthorNames(shortFile, WTHOR_TOURNAMENT_RECORD, names, error));
    EXPECT_EQ(error.column, 16 + 26);
    EXPECT_EQ(error.what, "the header counts 2 names, the file ends inside name 2");
}

TEST(Wthor, DamagedFilesAreRefusedAtTheirByte) {
    const int F5 = 56, D6 = 64;
    std::string size10 = header(1), names = header(0), solitaire = header(1);
    size10[12] = 10;
    names[8] = 5;
    solitaire[13] = 1;
    struct Case {
        std::string bytes;
        long offset;
        std::string what;
    };
    // Offsets count from 0. The first record starts at 16, so its disc count is at 22 and its
    // moves at 24, 25, 26. One full record ends at 84, and ten stray bytes after it make 94.
    const Case cases[] = {
        {header(1).substr(0, 10), 10, "shorter than the 16-byte WTHOR header"},
        {header(2) + record({F5, D6}), 84, "the header counts 2 games, the file holds 1"},
        {header(2) + record({F5}) + "0123456789", 94,
         "the header counts 2 games, the file holds 1 and part of another"},
        {header(1) + record({F5}) + record({F5}), 84,
         "the header counts 1 game, but the file goes on after them"},
        {header(1) + record({F5, 99}), 25, "game 1: byte 99 is not a square"},
        {header(1) + record({F5, F5}), 25,
         "game 1: move f5 on an occupied square at ply 2 (White to move)"},
        {header(1) + record({F5, 33}), 25, "game 1: illegal move c3 at ply 2 (White to move)"},
        {header(1) + record({F5, 0, D6}), 26, "game 1: a move after the zero that ends the moves"},
        {header(1) + record({F5}, 65), 22, "game 1: Black's disc count 65 is more than 64"},
        {size10 + record({F5}), 12, "board size 10: only 8 x 8 games can be read"},
        {names, 8, "the header counts 5 names: a WTHOR.JOU or WTHOR.TRN file, not games"},
        {solitaire + record({F5}), 13, "a solitaire file: it holds positions, not games"},
    };
    for (const Case& c : cases) {
        const ReadResult result = readText(GameFormat::WTHOR, c.bytes);
        ASSERT_TRUE(result.failed) << c.what;
        // In a binary format the error's column holds a byte offset, which is what the next check
        // relies on.
        EXPECT_TRUE(result.error.binary());
        EXPECT_EQ(result.error.column, c.offset) << c.what;
        EXPECT_EQ(result.error.what, c.what);
    }
}

TEST(Wthor, TheHeaderAndARecordAsWritten) {
    // The length is given because the literal contains zero bytes. The first four bytes are the
    // date as century, year, month and day; the count 3 and the year 1999 (0x07CF) follow with
    // their low byte first.
    const std::string expected("\x14\x1a\x0c\x16\x03\x00\x00\x00\x00\x00\xcf\x07\x08\x00\x18\x00",
                               16);
    EXPECT_EQ(header(3, 1999), expected);

    const ReadResult transcript = readText(GameFormat::TRANSCRIPT, WIPE_OUT);
    ASSERT_EQ(transcript.games.size(), 1u);
    PortableGame game = transcript.games[0];
    std::ostringstream out;
    ASSERT_EQ(writeWthorGame(out, game), "");
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), WTHOR_GAME_RECORD);
    // Only 13 discs are on the board when White is wiped out; the 51 empty squares are credited to
    // the winner.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\0\0\x40\0", 8)); // all 64 Black's
    // A move byte is row * 10 + column, so d3 is 34, or 0x22. The zero after the nine moves ends
    // the list.
    EXPECT_EQ(bytes.substr(8, 10), std::string("\x22\x21\x20\x18\x0f\x40\x4a\x23\x2e\0", 10));
    // A recorded result and perfect-play count are written as they are.
    game.result = -10;
    game.perfectBlack = 30;
    std::ostringstream recorded;
    ASSERT_EQ(writeWthorGame(recorded, game), "");
    // A lead of -10 becomes Black's count as (64 - 10) / 2 = 27, overriding the 64 that the board
    // gave above.
    EXPECT_EQ(recorded.str()[6], 27);
    EXPECT_EQ(recorded.str()[7], 30);
    // Another start cannot be written.
    game.startSide = WHITE;
    std::ostringstream refused;
    // The returned text is the reason for refusal, empty on success. A refused game must leave the
    // stream untouched, or a partial record would shift all the records after it.
    EXPECT_NE(writeWthorGame(refused, game), "");
    EXPECT_EQ(refused.str(), "");
}

} // namespace kelvo
