// OBF positions: the endgame suites' lines read as set-up games, comments,
// the squares and sides refused, and the line written with its scores.
#include <gtest/gtest.h>

#include "interchange/obf.h"
#include "reading.h"

namespace kelvo {

namespace {

// FFO position 1, Black to move.
const std::string FFO_1 = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO--";

std::string written(const PortableGame& game, const std::vector<MoveScore>& scores = {}) {
    std::ostringstream out;
    writeObf(out, game, scores);
    return out.str();
}

} // namespace

TEST(Obf, APositionLineIsASetUpGameWithoutMoves) {
    const ReadResult result = readText(
        GameFormat::OBF, "% FFO endgame positions\n\n" + FFO_1 + " X; G8:+18; H1:+12;\r\n" + "  " +
                             FFO_1 + " o;% Problem two  \n" + FFO_1.substr(0, 56) + "**..**.. x\n");
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 3u);
    const PortableGame& game = result.games[0];
    EXPECT_TRUE(game.setUp);
    EXPECT_TRUE(game.plies.empty());
    EXPECT_EQ(game.startSide, BLACK);
    EXPECT_EQ(game.start[squareAt(3, 1)], BLACK);  // c1
    EXPECT_EQ(game.start[squareAt(2, 2)], WHITE);  // b2
    EXPECT_EQ(game.start[squareAt(1, 1)], EMPTY);  // a1
    EXPECT_EQ(game.start[squareAt(0, 1)], BORDER); // the ring stays
    EXPECT_EQ(game.title, "");
    EXPECT_EQ(result.games[1].startSide, WHITE);
    EXPECT_EQ(result.games[1].title, "Problem two");
    EXPECT_EQ(result.games[2].start[squareAt(1, 8)], BLACK); // a8 '*'
    EXPECT_EQ(result.games[2].start[squareAt(3, 8)], EMPTY); // c8 '.'
}

TEST(Obf, WrittenWithTheScoresInTheirOrderAndTheTitleAsAComment) {
    const ReadResult result = readText(GameFormat::OBF, FFO_1 + " X;");
    ASSERT_EQ(result.games.size(), 1u);
    PortableGame game = result.games[0];
    EXPECT_EQ(written(game), FFO_1 + " X;\n");
    game.title = "FFO #1";
    EXPECT_EQ(written(game, {{squareAt(7, 8), 18}, {squareAt(8, 1), 12}, {squareAt(1, 3), -4}}),
              FFO_1 + " X; G8:+18; H1:+12; A3:-4; % FFO #1\n");
    EXPECT_EQ(written(game, {{0, 0}}), FFO_1 + " X; PA:+0; % FFO #1\n");
    // The written line reads as the same position, title and all.
    const ReadResult again = readText(GameFormat::OBF, written(game, {{squareAt(7, 8), 18}}));
    ASSERT_EQ(again.games.size(), 1u);
    EXPECT_EQ(again.games[0].start, game.start);
    EXPECT_EQ(again.games[0].startSide, game.startSide);
    EXPECT_EQ(again.games[0].title, "FFO #1");
}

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
    const Case cases[] = {
        {FFO_1 + "- X;", 1, 1, "the board has 65 squares; a board has 64"},
        {"%\n" + FFO_1.substr(1) + " X;", 2, 1, "the board has 63 squares; a board has 64"},
        {FFO_1.substr(0, 10) + "Z" + FFO_1.substr(11) + " X", 1, 11,
         "unknown square 'Z' (X, O or -)"},
        {FFO_1 + " Q;", 1, 66, "unknown side 'Q' to move (X or O)"},
        {FFO_1 + " ;", 1, 66, "no side to move after the board"},
        {FFO_1, 1, 65, "no side to move after the board"},
        {FFO_1 + " XO;", 1, 67, "expected ';' after the side to move"},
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
