// Move-list transcripts: the spellings players use, passes written or left
// out, games over several lines, what is refused and where, and writing.
#include <gtest/gtest.h>

#include <cctype>

#include "interchange/transcript.h"
#include "reading.h"

namespace kelvo {

namespace {

// The writer reports a refusal through the text it returns, so the helper checks that it is empty
// before the output is used.
std::string written(const PortableGame& game, bool explicitPasses) {
    std::ostringstream out;
    EXPECT_EQ(writeTranscript(out, game, explicitPasses), "");
    return out.str();
}

} // namespace

TEST(Transcript, EverySpellingOfAGameReadsAsTheSamePlies) {
    const std::string moves(TWO_PASSES);
    // Each move takes two characters, and f2 is the 58th, just before Black's first pass.
    const std::string beforePass = moves.substr(0, 2 * 58); // up to f2
    std::string upper = moves, mixed, numbered;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < moves.size(); i += 2) {
        // Black's moves upper case, White's lower, as books print them.
        const std::string move = moves.substr(i, 2);
        mixed += i / 2 % 2 == 0 ? std::string(upper.substr(i, 2)) : move;
        // A number goes before every second move, that is every four characters: the move at i = 4
        // gets "2. ". The result begins "1. d3 c3 2. b3 e3".
        numbered += (i % 4 == 0 ? std::to_string(i / 4 + 1) + ". " : "") + move + " ";
    }
    for (const std::string& text : {moves, upper, mixed, numbered}) {
        const ReadResult result = readText(GameFormat::TRANSCRIPT, text);
        ASSERT_FALSE(result.failed) << text << ": " << result.error.what;
        ASSERT_EQ(result.games.size(), 1u);
        // Black's two passes are plies of their own.
        EXPECT_EQ(pliesText(result.games[0]), beforePass + "pa" + "a1" + "pa" + "b1") << text;
    }
    for (const char* pass : {"pass", "PASS", "pa", "PA", "ps", "--"}) {
        // The first pass is stuck to the moves on both sides, as in "f2passa1" or "f2paa1", while
        // the second stands between blanks. The reader must therefore split "pa" from a following
        // a1, yet take "pass" as one word.
        const std::string text = beforePass + pass + "a1 " + pass + " b1";
        const ReadResult result = readText(GameFormat::TRANSCRIPT, text);
        ASSERT_FALSE(result.failed) << pass << ": " << result.error.what;
        EXPECT_EQ(pliesText(result.games[0]), beforePass + "pa" + "a1" + "pa" + "b1") << pass;
    }
}

// A line that goes on with the next number belongs to the game before it, so the first three lines
// are one game of seven moves. The line that starts again at 1 and the one without numbers are
// games of their own. "4.f6" needs no blank, "1..." does not make White begin, and the carriage
// return is ignored.
TEST(Transcript, NumberedListsMayWrapAndEachOtherLineIsAGame) {
    const ReadResult numbered =
        readText(GameFormat::TRANSCRIPT, "1. f5 d6 2. c3 d3\n3. c4 f4\n4.f6\n\n1... f5 2. f6\r\n"
                                         "d3c3\n");
    ASSERT_FALSE(numbered.failed) << numbered.error.what;
    ASSERT_EQ(numbered.games.size(), 3u);
    EXPECT_EQ(pliesText(numbered.games[0]), "f5d6c3d3c4f4f6");
    EXPECT_EQ(pliesText(numbered.games[1]), "f5f6");
    EXPECT_EQ(pliesText(numbered.games[2]), "d3c3");
    EXPECT_FALSE(numbered.games[0].setUp);
    EXPECT_TRUE(isInitialPosition(numbered.games[0].start, numbered.games[0].startSide));
}

TEST(Transcript, WritingGivesLowerCasePairsWithPassesLeftOutOrSpelledPa) {
    const ReadResult result = readText(GameFormat::TRANSCRIPT, TWO_PASSES);
    ASSERT_EQ(result.games.size(), 1u);
    EXPECT_EQ(written(result.games[0], false), std::string(TWO_PASSES) + "\n");
    const std::string explicitPasses = written(result.games[0], true);
    EXPECT_EQ(explicitPasses, pliesText(result.games[0]) + "\n");
    // Both read back as the same game.
    const ReadResult again = readText(GameFormat::TRANSCRIPT, explicitPasses);
    ASSERT_EQ(again.games.size(), 1u);
    EXPECT_EQ(again.games[0].plies, result.games[0].plies);
    // A last pass has no move after it to show it: it is written.
    PortableGame stopped = result.games[0];
    // This leaves 61 plies, with Black's pass at ply 61 as the last.
    stopped.plies.resize(stopped.plies.size() - 1); // up to Black's second pass
    const std::string text = written(stopped, false);
    // The earlier pass, between f2 and a1, is still left out, since a1 can only be White's move
    // there. The final one is spelled out, or reading the text back would lose a ply.
    EXPECT_EQ(text.substr(text.size() - 7), "f2a1pa\n") << text;
    EXPECT_EQ(readText(GameFormat::TRANSCRIPT, text).games.at(0).plies, stopped.plies);
}

// A move list has no room for a start position or side, so even the usual board with White to move
// is refused. Nothing may reach the stream in that case, not even a line end.
TEST(Transcript, AGameFromASetUpPositionIsNotWritten) {
    PortableGame game = newPortableGame();
    game.startSide = WHITE;
    std::ostringstream out;
    EXPECT_NE(writeTranscript(out, game, false), "");
    EXPECT_EQ(out.str(), "");
}

TEST(Transcript, WhatIsRefusedIsNamedWithItsLineAndColumn) {
    struct Case {
        const char* text;
        long line, column;
        const char* what;
    };
    // The column is that of the move's first character, so in "f5d6e3" it is 5, and numbers and
    // blanks before a move count as columns. Both moves and passes are refused after the nine-move
    // wipe-out, as ply 10. A line with numbers but no move is an error, not an empty game.
    const Case cases[] = {
        {"f5d6e3", 1, 5, "illegal move e3 at ply 3 (Black to move)"},
        {"f5 f5", 1, 4, "move f5 on an occupied square at ply 2 (White to move)"},
        {"1. f5 d6\n2. c3 z9", 2, 7, "not a move: 'z9' (a1..h8 or a pass)"},
        {"f5 d6 pass", 1, 7, "pass at ply 3 while Black has a legal move"},
        {"f5 d6 c3 # comment", 1, 10, "unexpected '#'"},
        {"d3c3b3d2e1d6d7e3f4 a1", 1, 20, "move a1 at ply 10 after the end of the game"},
        {"d3c3b3d2e1d6d7e3f4 pass", 1, 20, "pass at ply 10 after the end of the game"},
        {"f5 e9", 1, 4, "not a move: 'e9' (a1..h8 or a pass)"},
        {"1. 2.", 1, 1, "no move in the line"},
    };
    for (const Case& c : cases) {
        const ReadResult result = readText(GameFormat::TRANSCRIPT, c.text);
        ASSERT_TRUE(result.failed) << c.text;
        EXPECT_EQ(result.error.what, c.what) << c.text;
        EXPECT_EQ(result.error.line, c.line) << c.text;
        EXPECT_EQ(result.error.column, c.column) << c.text;
    }
}

// The line is ten characters too long, but the column is that of the first one over the limit,
// 65537. The length is reported rather than the x, which is no move either.
TEST(Transcript, AnOverlongLineIsRefusedWhereItPassesTheLimit) {
    const ReadResult result =
        readText(GameFormat::TRANSCRIPT, "f5d6\n" + std::string(MAX_LINE_LENGTH + 10, 'x'));
    ASSERT_TRUE(result.failed);
    EXPECT_EQ(result.error.line, 2);
    EXPECT_EQ(result.error.column, static_cast<long>(MAX_LINE_LENGTH) + 1);
    EXPECT_EQ(result.error.what, "line longer than 65536 characters");
}

} // namespace kelvo
