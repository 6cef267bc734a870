// Reading and writing OBF lines: positions with and without scores,
// comments and blank lines, and the column of what is wrong in a line that
// is not OBF.
#include <gtest/gtest.h>

#include <string>

#include "analysis/obf.h"

namespace kelvo::analysis {

namespace {

// The 64 squares run row by row from A1 to H8, so a character's index is its square number: G8 is
// 7 * 8 + 6 = 62.
const std::string BOARD = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO--";

TEST(AnalysisObf, ReadsPositionsAndTheirScores) {
    ObfRecord record;
    int column = 0;
    std::string error;
    // The line mixes a lower-case square, a negative score and a pass, and ends in a carriage
    // return, as a line of a file with Windows line ends does.
    ASSERT_EQ(readObfLine(BOARD + " X; G8:+18; H1:+12; a2:-4; PA:+0;\r", record, column, error),
              ObfLine::POSITION)
        << error;
    EXPECT_TRUE(record.blackToMove);
    EXPECT_EQ(record.position.player & 0xFF, 0x7Cu);      // C1..G1 black
    EXPECT_EQ(record.position.opponent >> 9 & 0x7, 0x7u); // B2..D2 white
    ASSERT_EQ(record.scores.size(), 4u);
    EXPECT_EQ(record.scores[0].move, 62);
    EXPECT_EQ(record.scores[0].score, 18);
    EXPECT_EQ(record.scores[2].move, 8);
    EXPECT_EQ(record.scores[2].score, -4);
    EXPECT_EQ(record.scores[3].move, PASS);

    // White to move, the board in other letters, a single score, a comment.
    std::string other = BOARD;
    for (char& c : other) c = c == 'X' ? 'b' : c == 'O' ? 'w' : '.';
    ASSERT_EQ(readObfLine(other + "\tO; -6; % from a suite", record, column, error),
              ObfLine::POSITION)
        << error;
    EXPECT_FALSE(record.blackToMove);
    // player holds the discs of the side to move, so with White to move the black discs of C1..G1
    // are found in opponent.
    EXPECT_EQ(record.position.opponent & 0xFF, 0x7Cu);
    ASSERT_EQ(record.scores.size(), 1u);
    // A score with no move in front of it is stored with move -1.
    EXPECT_EQ(record.scores[0].move, -1);
    EXPECT_EQ(record.scores[0].score, -6);

    // The record still holds the score of the line before, so reading must clear it.
    EXPECT_EQ(readObfLine(BOARD + " O", record, column, error), ObfLine::POSITION);
    EXPECT_TRUE(record.scores.empty());
    EXPECT_EQ(writeObfLine(record.position, false), BOARD + " O");
}

TEST(AnalysisObf, BlankLinesAndCommentsHoldNothing) {
    ObfRecord record;
    int column = 0;
    std::string error;
    for (const char* line : {"", "   ", "\r", "% FFO positions", "  %"})
        EXPECT_EQ(readObfLine(line, record, column, error), ObfLine::NOTHING) << line;
}

TEST(AnalysisObf, SaysWhereALineIsWrong) {
    // Columns count from 1. In " X; G8+18;" after the board, X is at 66, the semicolon at 67 and
    // G8 at 69, so the missing colon is reported at 71. A line that ends too early gives the
    // column after its last character: 41 for 40 squares.
    struct Case {
        std::string line;
        int column;
    };
    const Case cases[] = {
        {"this is not a position", 1},
        {BOARD.substr(0, 40), 41},
        {BOARD.substr(0, 10) + "Z" + BOARD.substr(11) + " X", 11},
        {BOARD + "X", 65},
        {BOARD + " Y", 66},
        {BOARD + " X junk", 68},
        {BOARD + " X; G8+18;", 71},
        {BOARD + " X; G8:+18", 75},
        {BOARD + " X; J9:+1;", 69},
        {BOARD + " X; G8:+99;", 72},
        {BOARD + " X; G8:;", 72},
        {BOARD + " X; G8:+18; G8:+2;", 77},
        {BOARD + " X; +2; G8:+2;", 73},
    };
    for (const Case& c : cases) {
        ObfRecord record;
        int column = 0;
        std::string error;
        EXPECT_EQ(readObfLine(c.line, record, column, error), ObfLine::MALFORMED) << c.line;
        EXPECT_EQ(column, c.column) << c.line << ": " << error;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

} // namespace kelvo::analysis
