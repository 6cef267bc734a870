// OBF positions: the endgame suites' lines read as set-up games, comments,
// the squares and sides refused, and the line written with its scores.
#include <gtest/gtest.h>

#include "interchange/obf.h"
#include "reading.h"

namespace kelvo {

namespace {

// Held as a std::string so that the cases can join and cut it with + and substr. It is the 64
// squares alone, and each test adds the side to move itself.
const std::string FOURTEEN(FOURTEEN_EMPTIES);

// With no scores given, the line ends after the side to move and its semicolon, apart from a
// title.
std::string written(const PortableGame& game, const std::vector<MoveScore>& scores = {}) {
    std::ostringstream out;
    writeObf(out, game, scores);
    return out.str();
}

} // namespace

// Comment lines and empty lines give no game. The scores after the first side are read over: they
// become neither plies nor a title. The second line has leading blanks and a small o, and its
// comment is trimmed to make the title. The third replaces row 8 with the other marks and leaves
// the semicolon out.
TEST(Obf, APositionLineIsASetUpGameWithoutMoves) {
    const ReadResult result =
        readText(GameFormat::OBF, "% endgame positions\n\n" + FOURTEEN + " X; G8:+18; H1:+12;\r\n" +
                                      "  " + FOURTEEN + " o;% Problem two  \n" +
                                      FOURTEEN.substr(0, 56) + "**..**.. x\n");
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 3u);
    const PortableGame& game = result.games[0];
    EXPECT_TRUE(game.setUp);
    EXPECT_TRUE(game.plies.empty());
    EXPECT_EQ(game.startSide, BLACK);
    EXPECT_EQ(game.start[squareAt(2, 1)], BLACK);  // b1
    EXPECT_EQ(game.start[squareAt(1, 1)], WHITE);  // a1
    EXPECT_EQ(game.start[squareAt(3, 1)], EMPTY);  // c1
    // Columns and rows count from 1, so column 0 lies on the ring around the board. Reading the
    // squares must not overwrite it.
    EXPECT_EQ(game.start[squareAt(0, 1)], BORDER); // the ring stays
    EXPECT_EQ(game.title, "");
    EXPECT_EQ(result.games[1].startSide, WHITE);
    EXPECT_EQ(result.games[1].title, "Problem two");
    EXPECT_EQ(result.games[2].start[squareAt(1, 8)], BLACK); // a8 '*'
    EXPECT_EQ(result.games[2].start[squareAt(3, 8)], EMPTY); // c8 '.'
}

TEST(Obf, WrittenWithTheScoresInTheirOrderAndTheTitleAsAComment) {
    const ReadResult result = readText(GameFormat::OBF, FOURTEEN + " X;");
    ASSERT_EQ(result.games.size(), 1u);
    PortableGame game = result.games[0];
    EXPECT_EQ(written(game), FOURTEEN + " X;\n");
    game.title = "Problem one";
    // Scores keep the caller's order and are not sorted by square or value.
    EXPECT_EQ(written(game, {{squareAt(7, 8), 18}, {squareAt(8, 1), 12}, {squareAt(1, 3), -4}}),
              FOURTEEN + " X; G8:+18; H1:+12; A3:-4; % Problem one\n");
    // Square 0 stands for a pass and is spelled PA. The sign is written for zero too.
    EXPECT_EQ(written(game, {{0, 0}}), FOURTEEN + " X; PA:+0; % Problem one\n");
    // The written line reads as the same position, title and all.
    const ReadResult again = readText(GameFormat::OBF, written(game, {{squareAt(7, 8), 18}}));
    ASSERT_EQ(again.games.size(), 1u);
    EXPECT_EQ(again.games[0].start, game.start);
    EXPECT_EQ(again.games[0].startSide, game.startSide);
    EXPECT_EQ(again.games[0].title, "Problem one");
}

// The board written is the one after the moves, not the start. The f5 disc turns e5, d6 turns d5
// back to White, and c3 turns d4, which leaves five black discs, two white ones and White to move.
TEST(Obf, TheFinalPositionOfAGameIsWritten) {
    const ReadResult result = readText(GameFormat::TRANSCRIPT, "f5d6c3");
    ASSERT_EQ(result.games.size(), 1u);
    EXPECT_EQ(written(result.games[0]), "--------"
                                        "--------"
                                        "--X-----"
                                        "---XX---"
                                        "---OXX--"
                                        "---O----"
                                        "--------"
                                        "-------- O;\n");
}

TEST(Obf, WhatIsRefusedIsNamedWithItsLineAndColumn) {
    struct Case {
        std::string text;
        long line, column;
        std::string what;
    };
    // A wrong number of squares is reported at the start of the board, a wrong character at its
    // own place. The board fills columns 1 to 64 and a blank 65, so the side stands at 66 and
    // anything stuck to it at 67. If the line stops after the board, the column is 65, one past
    // the end.
    const Case cases[] = {
        {FOURTEEN + "- X;", 1, 1, "the board has 65 squares; a board has 64"},
        {"%\n" + FOURTEEN.substr(1) + " X;", 2, 1, "the board has 63 squares; a board has 64"},
        {FOURTEEN.substr(0, 10) + "Z" + FOURTEEN.substr(11) + " X", 1, 11,
         "unknown square 'Z' (X, O or -)"},
        {FOURTEEN + " Q;", 1, 66, "unknown side 'Q' to move (X or O)"},
        {FOURTEEN + " ;", 1, 66, "no side to move after the board"},
        {FOURTEEN, 1, 65, "no side to move after the board"},
        {FOURTEEN + " XO;", 1, 67, "expected ';' after the side to move"},
        {std::string(MAX_LINE_LENGTH + 1, '-'), 1, static_cast<long>(MAX_LINE_LENGTH) + 1,
         "line longer than 65536 characters"},
    };
    for (const Case& c : cases) {
        const ReadResult result = readText(GameFormat::OBF, c.text);
        ASSERT_TRUE(result.failed) << c.what;
        EXPECT_EQ(result.error.what, c.what);
        EXPECT_EQ(result.error.line, c.line) << c.what;
        EXPECT_EQ(result.error.column, c.column) << c.what;
    }
}

} // namespace kelvo
