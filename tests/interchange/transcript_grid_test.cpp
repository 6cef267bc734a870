// The transcript grid: as written, read back with the passes found again,
// pasted in other hands, other starts, and what is refused.
#include <gtest/gtest.h>

#include "interchange/transcript_grid.h"
#include "reading.h"

namespace kelvo {

namespace {

std::string written(const PortableGame& game) {
    std::ostringstream out;
    writeTranscriptGrid(out, game);
    return out.str();
}

// The grid tests take their games from move lists, so the grid writer is checked against a game
// that the grid reader had no part in.
PortableGame transcriptGame(const char* moves) {
    const ReadResult result = readText(GameFormat::TRANSCRIPT, moves);
    EXPECT_EQ(result.games.size(), 1u) << moves;
    return result.games.at(0);
}

// The discs shown are those of the start, not turned by the moves, and each move's number stands
// on its square. The numbers, like the cells, are aligned to the right, which leaves room for two
// digits.
const char* const F5_D6_C3 = "    a  b  c  d  e  f  g  h\n"
                             " 1  -  -  -  -  -  -  -  -\n"
                             " 2  -  -  -  -  -  -  -  -\n"
                             " 3  -  -  3  -  -  -  -  -\n"
                             " 4  -  -  -  O  X  -  -  -\n"
                             " 5  -  -  -  X  O  1  -  -\n"
                             " 6  -  -  -  2  -  -  -  -\n"
                             " 7  -  -  -  -  -  -  -  -\n"
                             " 8  -  -  -  -  -  -  -  -\n";

} // namespace

TEST(TranscriptGrid, WrittenAsPlayersPrintIt) {
    EXPECT_EQ(written(transcriptGame("f5d6c3")), F5_D6_C3);
}

// A grid has no mark for a pass, and its numbers count discs played, so this game ends at 60
// although it has 62 plies. The reader has to replay the numbers and add a pass where the side to
// move has no legal move. The empty line between the grids separates the two games.
TEST(TranscriptGrid, ReadBackTheGameComesWithItsPasses) {
    const PortableGame game = transcriptGame(TWO_PASSES);
    const ReadResult result = readText(GameFormat::GRID, written(game) + "\n" + F5_D6_C3);
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 2u);
    EXPECT_EQ(result.games[0].plies, game.plies);
    EXPECT_EQ(pliesText(result.games[1]), "f5d6c3");
    EXPECT_FALSE(result.games[0].setUp);
}

// The row numbers in the third grid must not be taken for moves: row 3 begins and ends with a 3
// and also has move 3 on c3. In the second grid no discs are given, and the usual four are
// assumed. All three therefore give the initial position and the same moves.
TEST(TranscriptGrid, PastedWithoutLettersOrNumbersAndWithOtherMarks) {
    const char* const grids[] = {
        // Bare, '.' for empty, '*' for Black, '0' for an empty square too.
        ". . . . . . . .\n. . . . . . . .\n. . 3 . . . . .\n. . . O * . . .\n"
        ". . . * O 1 . .\n. . . 2 0 . . .\n. . . . . . . .\n. . . . . . . .\n",
        // Between bars, row numbers on both sides, the centre left blank.
        "|-|-|-|-|-|-|-|-|\n|-|-|-|-|-|-|-|-|\n|-|-|3|-|-|-|-|-|\n|-|-|-|-|-|-|-|-|\n"
        "|-|-|-|-|-|1|-|-|\n|-|-|-|2|-|-|-|-|\n|-|-|-|-|-|-|-|-|\n|-|-|-|-|-|-|-|-|\n",
        "1 - - - - - - - - 1\n2 - - - - - - - - 2\n3 - - 3 - - - - - 3\n4 - - - o x - - - 4\n"
        "5 - - - x o 1 - - 5\n6 - - - 2 - - - - 6\n7 - - - - - - - - 7\n8 - - - - - - - - 8\n"
        "  a b c d e f g h\n",
    };
    for (const char* grid : grids) {
        const ReadResult result = readText(GameFormat::GRID, grid);
        ASSERT_FALSE(result.failed) << grid << result.error.what;
        ASSERT_EQ(result.games.size(), 1u) << grid;
        EXPECT_EQ(pliesText(result.games[0]), "f5d6c3") << grid;
        EXPECT_TRUE(isInitialPosition(result.games[0].start, result.games[0].startSide));
    }
}

// The reader cannot take Black as the first player for granted; it has to see who can play move 1.
TEST(TranscriptGrid, MoveOneThatOnlyWhiteCanPlayMakesWhiteStart) {
    // Black's b1 cannot take White's corner disc; White takes b1 with c1.
    const ReadResult result =
        readText(GameFormat::GRID, "O X 1 - - - - -\n- - - - - - - -\n- - - - - - - -\n"
                                   "- - - - - - - -\n- - - - - - - -\n- - - - - - - -\n"
                                   "- - - - - - - -\n- - - - - - - -\n");
    ASSERT_FALSE(result.failed) << result.error.what;
    ASSERT_EQ(result.games.size(), 1u);
    EXPECT_EQ(result.games[0].startSide, WHITE);
    // A different start makes this a set-up game, so the formats for ordinary games cannot take
    // it.
    EXPECT_TRUE(result.games[0].setUp);
    EXPECT_EQ(pliesText(result.games[0]), "c1");
}

TEST(TranscriptGrid, WhatIsRefusedIsNamedWithItsLineAndColumn) {
    const std::string empty = "- - - - - - - -\n";
    const std::string centre4 = "- - - O X - - -\n", centre5 = "- - - X O - - -\n";
    // Builds a full grid in which rows 3, 5 and 6 vary. Row 4 always holds its two centre discs,
    // and there is no line of letters, so a grid's row number is also its line number in the text.
    const auto grid = [&](const std::string& row3, const std::string& row5,
                          const std::string& row6) {
        return empty + empty + row3 + centre4 + row5 + row6 + empty + empty;
    };
    struct Case {
        std::string text;
        long line, column;
        std::string what;
    };
    // With one blank between cells, the cell in column n of the board starts at text column 2n -
    // 1: g6 is at 13 and h6 at 15. A repeated number is reported at its second place, with both
    // squares named. A missing number has no place of its own, so the error points at the start of
    // the grid. A row of the wrong length is reported at its first cell, and a grid that is too
    // short at the line after its last row, whether that line is empty or the end of the text.
    const Case cases[] = {
        {grid("- - 3 - - - - -\n", "- - - X O 1 - -\n", "- - - 2 - - 3 -\n"), 6, 13,
         "move number 3 appears twice (c3 and g6)"},
        {grid("- - 4 - - - - -\n", "- - - X O 1 - -\n", "- - - 2 - - - -\n"), 1, 1,
         "move number 3 is missing (the highest is 4)"},
        {grid(empty, "- - - X O 1 - -\n", "- - - - - - - 2\n"), 6, 15,
         "move number 2: illegal move h6 at ply 2 (White to move)"},
        {grid(empty, "- - - X O 61 - -\n", empty), 5, 11,
         "move number 61: a game has at most 60 moves"},
        {grid(empty, "- - - X O Q - -\n", empty), 5, 11,
         "unknown cell 'Q' (a move number, X, O or -)"},
        {grid(empty, "- - - X O - - - -\n", empty), 5, 1, "row 5 has 9 cells; a row has 8"},
        {empty + empty + empty + centre4 + centre5 + empty + empty, 8, 1,
         "the grid ends after 7 rows; it has 8"},
        {empty + empty + "\n", 3, 1, "the grid ends after 2 rows; it has 8"},
    };
    for (const Case& c : cases) {
        // The problems are of different kinds, some seen in a single cell and others only after
        // the whole grid is read or replayed, but all must arrive with the same three facts: text,
        // line and column.
        const ReadResult result = readText(GameFormat::GRID, c.text);
        ASSERT_TRUE(result.failed) << c.what;
        EXPECT_EQ(result.error.what, c.what);
        EXPECT_EQ(result.error.line, c.line) << c.what;
        EXPECT_EQ(result.error.column, c.column) << c.what;
    }
}

} // namespace kelvo
