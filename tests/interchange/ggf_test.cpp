// GGF: the tags of server and NBoard files, blanks and match counts,
// other start positions, passes written or left out, what is refused and
// where, and the strict form written for NBoard.
#include <gtest/gtest.h>

#include "interchange/ggf.h"
#include "interchange/transcript.h"
#include "reading.h"

namespace kelvo {

namespace {

// The form the writer produces: the size, 64 squares from a1 to h8 with no blanks between the
// rows, and the side to move. Its last character is the side, which a test below cuts off to put
// White on move.
const std::string INITIAL_BOARD =
    "8 ---------------------------O*------*O--------------------------- *";

// With an empty `date` the writer leaves the DT tag out, so most expected texts here have none.
std::string written(const PortableGame& game, const std::string& date = "") {
    std::ostringstream out;
    writeGgf(out, game, date);
    return out.str();
}

// An EXPECT does not stop the helper, but `at(0)` throws on an empty list, so a mistyped move list
// ends the test instead of reading outside the vector.
PortableGame transcriptGame(const char* moves) {
    const ReadResult result = readText(GameFormat::TRANSCRIPT, moves);
    EXPECT_EQ(result.games.size(), 1u) << moves;
    return result.games.at(0);
}

} // namespace

// Only the part of a move before the first slash counts, so f5//2.439 and d6/2.39/0.01 are plain
// moves, in either letter case. The board is written with blanks between its rows yet is still
// recognised as the initial position, which leaves `setUp` false.
TEST(Ggf, AServerGameGivesItsPlayersDateResultAndMoves) {
    const ReadResult result = readText(
        GameFormat::GGF,
        "1 (;GM[Othello]PC[GGS/os]DT[2003.12.15_12:33:18.MST]PB[Alice]RB[2196.37]PW[Bob]"
        "RW[1720]RE[+4.000]TI[05:00//02:00]TY[8]BO[8 -------- -------- -------- ---O*--- "
        "---*O--- -------- -------- -------- *]SZ[8]CO[a comment]B[f5//2.439]W[d6/2.39/0.01]"
        "B[C3];)\n");
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 1u);
    const PortableGame& game = result.games[0];
    EXPECT_EQ(game.black, "Alice");
    EXPECT_EQ(game.white, "Bob");
    EXPECT_EQ(game.date, "2003.12.15_12:33:18.MST");
    EXPECT_EQ(game.year, 2003);
    ASSERT_TRUE(game.result.has_value());
    EXPECT_EQ(*game.result, 4);
    EXPECT_EQ(pliesText(game), "f5d6c3");
    EXPECT_FALSE(game.setUp);
}

TEST(Ggf, BlanksSynchroPairsAndSeveralGamesALine) {
    const std::string game = "(;GM[Othello]TY[8]BO[" + INITIAL_BOARD + "]B[F5];)";
    const ReadResult result = readText(
        GameFormat::GGF, "2 " + game + game + "\n\n(;GM[Othello] PB[ A ]\n  B[F5] W[F6] ;)" + game);
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 4u);
    // Index 2 is the game spread over two lines: the pair behind the match count 2 comes first.
    // Its name is written with blanks on both sides and read without them.
    EXPECT_EQ(pliesText(result.games[2]), "f5f6");
    EXPECT_EQ(result.games[2].black, "A");
}

// A value that gives no whole count from -64 to 64 leaves the result unset, but the game itself is
// still read. A draw, 0, is a known result and must stay distinct from unset.
TEST(Ggf, ResultsAreWholeDiscCountsOrUnknown) {
    const struct {
        const char* value;
        std::optional<int> result;
    } cases[] = {{"-10.000", -10},
                 {"24:r", 24},
                 {"0", 0},
                 {"+64", 64},
                 {"?", std::nullopt},
                 {"aborted", std::nullopt},
                 {"+8.500", std::nullopt},
                 {"99", std::nullopt}};
    for (const auto& c : cases) {
        const ReadResult result =
            readText(GameFormat::GGF, std::string("(;RE[") + c.value + "]B[F5];)");
        ASSERT_EQ(result.games.size(), 1u) << c.value;
        EXPECT_EQ(result.games[0].result, c.result) << c.value;
    }
}

TEST(Ggf, AnotherStartPositionAndSideAreASetUpGame) {
    // The initial discs with White to move, and a random start's discs.
    const ReadResult result =
        readText(GameFormat::GGF,
                 "(;GM[Othello]TY[8]BO[" + INITIAL_BOARD.substr(0, INITIAL_BOARD.size() - 1) +
                     "O]W[E3];)(;GM[Othello]TY[8r8]BO[8 -------- -------- --O----- ---OOX-- "
                     "--XOX--- -------- -------- -------- *]B[C4];)");
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 2u);
    // The discs are the initial ones here; White being on move is enough to make it a set-up game.
    EXPECT_EQ(result.games[0].startSide, WHITE);
    EXPECT_TRUE(result.games[0].setUp);
    EXPECT_EQ(pliesText(result.games[0]), "e3");
    EXPECT_EQ(result.games[1].start[squareAt(3, 3)], WHITE); // c3
    EXPECT_TRUE(result.games[1].setUp);
    // Written back, the start position and the side are the same.
    for (const PortableGame& game : result.games) {
        const ReadResult again = readText(GameFormat::GGF, written(game, "today"));
        ASSERT_EQ(again.games.size(), 1u);
        EXPECT_EQ(again.games[0].start, game.start);
        EXPECT_EQ(again.games[0].startSide, game.startSide);
        EXPECT_EQ(again.games[0].plies, game.plies);
    }
}

TEST(Ggf, PassesWrittenInAnySpellingOrLeftOutGiveTheSamePlies) {
    const PortableGame game = transcriptGame(TWO_PASSES);
    const std::string full = written(game);
    // Without a Black pass in the written text, the two loops below would change nothing and all
    // three texts would be the same.
    ASSERT_NE(full.find("B[PA]"), std::string::npos);
    std::string left = full, spelled = full;
    for (size_t at; (at = left.find("B[PA]")) != std::string::npos;) left.erase(at, 5);
    // The loop ends because the search is case-sensitive: the new spelling does not contain B[PA]
    // again.
    for (size_t at; (at = spelled.find("B[PA]")) != std::string::npos;)
        spelled.replace(at, 5, "B[pass//4.23]");
    for (const std::string& text : {full, left, spelled}) {
        const ReadResult result = readText(GameFormat::GGF, text);
        ASSERT_FALSE(result.failed) << result.error.what;
        ASSERT_EQ(result.games.size(), 1u);
        EXPECT_EQ(result.games[0].plies, game.plies);
    }
}

TEST(Ggf, WrittenAsNBoardReadsItWithNamesFromTheTitleAndTheResultOfAnEndedGame) {
    PortableGame game = transcriptGame("f5d6");
    EXPECT_EQ(written(game, "2026-01-02 03:04:05 GMT"),
              "(;GM[Othello]PC[Kelvo]DT[2026-01-02 03:04:05 GMT]PB[?]PW[?]TY[8]BO[" +
                  INITIAL_BOARD + "]B[F5]W[D6];)\n");
    game.title = "Ann [1] - Bo]b, Paris 1990";
    // A closing bracket would end the tag's value early, so the writer turns it into a round one;
    // an opening bracket may stay. The names are the title's text around the dash, up to the
    // comma.
    EXPECT_EQ(written(game).substr(0, 48), "(;GM[Othello]PC[Kelvo]PB[Ann [1)]PW[Bo)b]TY[8]BO");
    const PortableGame ended = transcriptGame(WIPE_OUT);
    // Only the ended game gets an RE tag, placed between PW and TY; f5d6 above is unfinished and
    // has none.
    EXPECT_NE(written(ended).find("PW[?]RE[64]TY[8]"), std::string::npos);
}

TEST(Ggf, WhatIsRefusedIsNamedWithItsLineAndColumn) {
    // One square short and exactly full: 63 dashes give the wrong count, or a full board once a
    // bad square is added.
    const std::string board63(63, '-'), board64(64, '-');
    struct Case {
        std::string text;
        long line, column;
        std::string what;
    };
    // Lines and columns count from 1. An error points at the offending character where there is
    // one: in (;BO[8 the squares begin at column 8, so 64 of them end at 71, a blank follows and
    // the bad side stands at 73. A wrong count or size points at the start of the value, column 6,
    // and a file that ends too early at the column after its last character.
    const Case cases[] = {
        {"(;GM[Othello]TY[8]B[F5]", 1, 24, "the file ends inside the game begun at 1:1 (no ';)')"},
        {"\n (;PB[Ali", 2, 10, "the file ends inside PB[...] of the game begun at 2:2"},
        {"(;B[F5]W[C3];)", 1, 10, "illegal move c3 at ply 2 (White to move)"},
        {"(;B[F5]\nW[F5];)", 2, 3, "move f5 on an occupied square at ply 2 (White to move)"},
        {"(;W[F5];)", 1, 5, "White's move f5 at ply 1 (Black to move)"},
        {"(;W[PA];)", 1, 5, "White's pass at ply 1 while Black is to move"},
        {"(;B[PA];)", 1, 5, "pass at ply 1 while Black has a legal move"},
        {"(;B[Z9];)", 1, 5, "not a move: B[Z9] (a1..h8 or PA)"},
        {"(;BO[8 " + board63 + " *];)", 1, 6,
         "BO holds 63 squares and a side to move; a board has 64 squares"},
        {"(;BO[8 " + board64 + " Q];)", 1, 73, "unknown side 'Q' to move in BO (* or O)"},
        {"(;BO[8 " + board63 + "? *];)", 1, 71, "unknown square '?' in BO (*, O or -)"},
        {"(;BO[10 " + board64 + " *];)", 1, 6, "BO must begin with the board size 8"},
        {"(;GM[Go];)", 1, 6, "not an Othello game: GM[Go]"},
        {"(;TY[10];)", 1, 6, "TY[10]: only 8 x 8 games can be read"},
        {"garbage", 1, 1, "expected '(;' to begin a game, found 'g'"},
        {"(;GM[Othello];x", 1, 15, "expected ')' after ';' to end the game, found 'x'"},
        {"(;GM[Othello] 5", 1, 15, "expected a tag or ';)' to end the game, found '5'"},
        {"(;PB [x];)", 1, 5, "expected '[' after the tag PB, found a blank"},
    };
    for (const Case& c : cases) {
        const ReadResult result = readText(GameFormat::GGF, c.text);
        ASSERT_TRUE(result.failed) << c.text;
        EXPECT_EQ(result.error.what, c.what) << c.text;
        EXPECT_EQ(result.error.line, c.line) << c.text;
        EXPECT_EQ(result.error.column, c.column) << c.text;
    }
}

// One character over the limit. The column is that of the value's first character, right after
// (;CO[, and not the place where the limit was passed.
TEST(Ggf, AnOverlongValueIsRefusedAtItsStart) {
    const ReadResult result =
        readText(GameFormat::GGF, "(;CO[" + std::string(MAX_GGF_VALUE + 1, 'x') + "];)");
    ASSERT_TRUE(result.failed);
    EXPECT_EQ(result.error.column, 6);
    EXPECT_EQ(result.error.what, "the value of CO is longer than 65536 characters");
}

// Every tag a game server's komi game (and any game) carries survives a
// GGF round trip: read, written, read again, the same values each time.
TEST(Ggf, KomiTypeResultAndPlaceSurviveARoundTrip) {
    const std::string board = "BO[" + INITIAL_BOARD + "]";
    struct {
        std::string tags;
        std::string event, type;
        // `scored` is set only when RE has a fraction. With a komi the disc count is then their
        // sum, rounded: 8.5 - 0.5 = 8, and -22.87 - 3.133 = -26.003, so -26. A whole RE is taken
        // as the disc count itself and the komi is not added, so 4 stays 4 beside a komi of
        // 1.2345.
        std::optional<double> komi, scored;
        std::optional<int> result;
        // Fractions are written with at least three decimals, so -22.87 becomes -22.870, while
        // 1.2345 keeps its four. KM goes after BO wherever it was read.
        std::string written; // what the writer makes of RE ... KM
    } cases[] = {
        // The two komi samples: RE is the disc count less the komi.
        {"PC[GGS/os]RE[+8.500]TY[8k]" + board + "KM[-0.500]", "GGS/os", "8k", -0.5, 8.5, 8,
         "RE[+8.500]TY[8k]" + board + "KM[-0.500]"},
        {"PC[GGS/os]RE[-22.87]TY[8k]" + board + "KM[-3.133]", "GGS/os", "8k", -3.133, -22.87, -26,
         "RE[-22.870]TY[8k]" + board + "KM[-3.133]"},
        // KM before RE, a komi with four decimals, a whole score.
        {"KM[1.2345]RE[+4.000]TY[8k]" + board, "", "8k", 1.2345, std::nullopt, 4,
         "RE[4]TY[8k]" + board + "KM[1.2345]"},
        // A fraction without a komi is kept as it came; no disc count.
        {"RE[-0.5]" + board, "", "", std::nullopt, -0.5, std::nullopt, "RE[-0.500]TY[8]" + board},
        // A synchro random start's type; a resignation's count.
        {"PC[NBoard]RE[24:r]TY[s8r20]" + board, "NBoard", "s8r20", std::nullopt, std::nullopt, 24,
         "RE[24]TY[s8r20]" + board},
    };
    for (const auto& c : cases) {
        std::string text = "(;GM[Othello]" + c.tags + "B[F5];)";
        // The second round reads the writer's own output, so a value that changes in writing fails
        // there.
        for (int round = 0; round < 2; ++round) {
            const ReadResult result = readText(GameFormat::GGF, text);
            ASSERT_EQ(result.games.size(), 1u) << text;
            const PortableGame& game = result.games[0];
            // For a game without an event the writer puts PC[Kelvo], and the second round still
            // expects an empty event: the program's own name must not be read back as one.
            EXPECT_EQ(game.event, c.event) << text;
            // The writer adds TY[8] when the game had no type, so an empty type reads as "8" from
            // the second round on.
            EXPECT_EQ(game.type, round == 0 || !c.type.empty() ? c.type : "8") << text;
            EXPECT_EQ(game.komi, c.komi) << text;
            EXPECT_EQ(game.scoredResult, c.scored) << text;
            EXPECT_EQ(game.result, c.result) << text;
            text = written(game);
            EXPECT_NE(text.find(c.written + "B[F5];)"), std::string::npos) << text;
            EXPECT_NE(text.find("PC[" + (c.event.empty() ? "Kelvo" : c.event) + "]"),
                      std::string::npos)
                << text;
        }
    }
}

TEST(Ggf, TheYearOfADate) {
    EXPECT_EQ(yearOfDate("2014-02-21 20:52:27 GMT"), 2014);
    EXPECT_EQ(yearOfDate("1977"), 1977);
    // A long run of digits is a count of seconds; its first four digits must not be taken as the
    // year 9473.
    EXPECT_EQ(yearOfDate("947375357"), 2000); // Unix seconds
    EXPECT_EQ(yearOfDate("yesterday"), 0);
    // A two-digit year is not completed to a century; 0 stands for an unknown year.
    EXPECT_EQ(yearOfDate("12.3.99"), 0);
}

} // namespace kelvo
