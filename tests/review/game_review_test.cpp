// From the values of a game's positions to its rows: the loss of each move
// against the best of the same search, ties, mistakes at the threshold,
// passes, positions not reached, and the texts made of the rows.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "interchange/ggf.h"
#include "interchange/transcript.h"
#include "review/game_review.h"
#include "review/review_text.h"

namespace kelvo {
namespace {

// Parses one game from transcript text such as "f5d6c3", without a file. A failed read is recorded
// as a test failure but does not stop the caller, which then gets the game as the reader left it.
PortableGame movesGame(const std::string& moves) {
    std::istringstream in(moves);
    TranscriptReader reader(in);
    PortableGame game;
    EXPECT_TRUE(reader.next(game));
    return game;
}

// The path starts from the source directory, so the test does not depend on where it is run. Tests
// below rely on this game's shape: 62 plies, with passes at plies 57 and 61.
PortableGame blunderGame() {
    std::ifstream file(std::string(KELVO_SOURCE_DIR) + "/tests/review/data/blunder.ggf");
    GgfReader reader(file);
    PortableGame game;
    EXPECT_TRUE(reader.next(game));
    return game;
}

// Builds one position's search result. The discs count for the side to move, so a higher number is
// better for White too. An inexact result gets depth 8, which the table and JSON tests expect to
// see printed; an exact one gets depth 0.
PositionValues values(bool exact, std::vector<std::pair<const char*, double>> moves) {
    PositionValues out;
    out.exact = exact;
    out.depth = exact ? 0 : 8;
    for (const auto& [square, discs] : moves)
        out.moves.push_back({squareOf(square[0], square[1]), discs});
    return out;
}

// f5 d6 c3: a tie (the move played is the best), a loss of 5 at depth 8,
// an exact loss of 10.
GameReview threePlies(double threshold = 4) {
    // The entries of `valued` follow the moves in order: entry 0 is the position before f5, entry
    // 1 the one before d6, entry 2 the one before c3. Each must hold a value for the move played
    // there.
    const PortableGame game = movesGame("f5d6c3");
    const std::vector<std::optional<PositionValues>> valued{
        values(false, {{"d3", 0.5}, {"f5", 0.5}, {"c4", -1}}),
        values(false, {{"c5", 2}, {"e6", 1}, {"d6", -3}}),
        values(true, {{"b4", 6}, {"c3", -4}, {"d3", -4}}),
    };
    GameReview review;
    // An empty string means success; otherwise the text says what was wrong.
    EXPECT_EQ(reviewGame(game, valued, threshold, review), "");
    return review;
}

TEST(GameReview, LossIsTheBestValueLessThePlayedOneFromTheSameSearch) {
    const GameReview review = threePlies();
    ASSERT_EQ(review.plies.size(), 3u);
    const PlyReview& tie = review.plies[0];
    // d3 stands before f5 with the same 0.5, so taking simply the first highest value would name
    // d3 here.
    EXPECT_EQ(plyText(tie.best), "f5") << "a move as good as the best is the best";
    EXPECT_DOUBLE_EQ(tie.loss, 0);
    EXPECT_FALSE(tie.mistake);
    const PlyReview& second = review.plies[1];
    EXPECT_EQ(second.side, WHITE);
    EXPECT_EQ(plyText(second.best), "c5");
    EXPECT_DOUBLE_EQ(second.value, -3);
    // Best c5 at 2 less d6 at -3 gives 5, which is over the default threshold of 4.
    EXPECT_DOUBLE_EQ(second.loss, 5);
    EXPECT_TRUE(second.mistake);
    EXPECT_FALSE(second.exact);
    EXPECT_EQ(second.depth, 8);
    const PlyReview& third = review.plies[2];
    EXPECT_TRUE(third.exact);
    EXPECT_DOUBLE_EQ(third.loss, 10);
    // Black's total is 0 for f5 plus 10 for c3 (6 less -4); White has only the 5 of d6.
    EXPECT_DOUBLE_EQ(review.black.loss, 10);
    EXPECT_EQ(review.black.mistakes, 1);
    EXPECT_DOUBLE_EQ(review.white.loss, 5);
    EXPECT_EQ(review.white.mistakes, 1);
    // An index into `plies`, counted from 0: 1 is ply 2. It is -1 when there is no mistake.
    EXPECT_EQ(review.firstMistake, 1);
    EXPECT_TRUE(review.complete);
}

TEST(GameReview, ALossOfExactlyTheThresholdIsAMistake) {
    EXPECT_TRUE(threePlies(5).plies[1].mistake);
    EXPECT_FALSE(threePlies(5.01).plies[1].mistake);
    // The largest loss in this game is 10, so a threshold of 20 leaves no mistake.
    EXPECT_EQ(threePlies(20).firstMistake, -1);
}

TEST(GameReview, PassesAreRowsOfTheirOwnAndNotValued) {
    const PortableGame game = blunderGame();
    std::vector<size_t> plyOf;
    // Fills `plyOf` with the index in `game.plies` of the move played from each position. Passes
    // get no position, so from the first pass on the two indexes differ.
    const std::vector<PortableGame> positions = positionsToValue(game, plyOf);
    ASSERT_EQ(game.plies.size(), 62u);
    ASSERT_EQ(positions.size(), 60u) << "one position a disc move";
    for (size_t i = 0; i < positions.size(); ++i) {
        // A position holds just the plies before its move, so their number equals that move's
        // index.
        EXPECT_EQ(positions[i].plies.size(), plyOf[i]);
        EXPECT_NE(game.plies[plyOf[i]], 0);
    }
    // Every position valued with the move played as the only move.
    std::vector<std::optional<PositionValues>> valued;
    // The values must run parallel to the positions, not to the plies: 60 entries for 62 plies.
    for (const size_t k : plyOf) {
        PositionValues one;
        one.exact = true;
        one.moves.push_back({game.plies[k], 2});
        valued.push_back(one);
    }
    GameReview review;
    ASSERT_EQ(reviewGame(game, valued, 4, review), "");
    ASSERT_EQ(review.plies.size(), 62u);
    // Ply numbers count from 1, hence the index one lower.
    for (const int passPly : {57, 61}) {
        const PlyReview& row = review.plies[passPly - 1];
        EXPECT_EQ(row.played, 0);
        EXPECT_FALSE(row.analysed);
        EXPECT_EQ(row.side, BLACK);
    }
    // Index 57 is ply 58. A pass takes up a ply, so the sides go on alternating after it.
    EXPECT_EQ(review.plies[57].side, WHITE);
    EXPECT_EQ(review.black.analysed + review.white.analysed, 60);
}

TEST(GameReview, PositionsNotReachedLeaveTheGameIncomplete) {
    const PortableGame game = movesGame("f5d6c3");
    // The empty entry keeps its place, so the third value still belongs to c3.
    const std::vector<std::optional<PositionValues>> valued{
        values(false, {{"f5", 1}}), std::nullopt, values(true, {{"c3", 0}})};
    GameReview review;
    ASSERT_EQ(reviewGame(game, valued, 4, review), "");
    EXPECT_FALSE(review.complete);
    EXPECT_FALSE(review.plies[1].analysed);
    const std::string table = reviewTable(review, 4, false);
    EXPECT_NE(table.find("(not analysed)"), std::string::npos) << table;
    EXPECT_NE(table.find("interrupted: 2 of 3 moves analysed"), std::string::npos) << table;
}

TEST(GameReview, AMovePlayedWithoutAValueIsAnError) {
    const PortableGame game = movesGame("f5d6");
    // The second position has a value for c5 but none for d6, the move played, so no loss can be
    // worked out for it.
    const std::vector<std::optional<PositionValues>> valued{values(false, {{"f5", 1}}),
                                                            values(false, {{"c5", 1}})};
    GameReview review;
    EXPECT_EQ(reviewGame(game, valued, 4, review),
              "ply 2 (d6): the engine gave the move played no value");
}

// --- the texts ---------------------------------------------------------------

TEST(ReviewText, TheTableMarksMistakesAndColoursOnlyWhenAsked) {
    const GameReview review = threePlies();
    const std::string plain = reviewTable(review, 4, false);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    // Values from a depth-limited search show two decimals; the exact row below shows whole discs.
    EXPECT_NE(
        plain.find("   2  White  d6       -3.00  c5         +2.00    5.00  depth 8   mistake"),
        std::string::npos)
        << plain;
    EXPECT_NE(
        plain.find("   3  Black  c3          -4  b4            +6      10  exact     mistake"),
        std::string::npos)
        << plain;
    EXPECT_NE(plain.find("Black: loss 10.00 discs in 2 moves, 1 mistake"), std::string::npos);
    EXPECT_NE(plain.find("White: loss 5.00 discs in 1 move, 1 mistake"), std::string::npos);
    const std::string coloured = reviewTable(review, 4, true);
    // The escape for bold red comes before the padding of the ply number, so the colour starts at
    // the row's beginning.
    EXPECT_NE(coloured.find("\x1b[1;31m   2  White"), std::string::npos) << coloured;
}

TEST(ReviewText, JsonHasOneObjectAPlyWithNullsForAPass) {
    GameReview review = threePlies();
    // Only the ply and side are set: the defaults of the other fields must already read as a pass
    // that was not analysed.
    PlyReview pass;
    pass.ply = 4;
    pass.side = WHITE;
    review.plies.push_back(pass);
    const std::string json = reviewJson(review);
    EXPECT_EQ(json.front(), '[');
    EXPECT_NE(json.find("{\"ply\": 2, \"side\": \"white\", \"played\": \"d6\", \"value\": -3.00, "
                        "\"best\": \"c5\", \"best_value\": 2.00, \"loss\": 5.00, \"moves\": "
                        "{\"c5\": 2.00, \"e6\": 1.00, \"d6\": -3.00}, \"exact\": false, "
                        "\"depth\": 8, \"mistake\": true}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"played\": \"c3\", \"value\": -4, \"best\": \"b4\", \"best_value\": 6"),
              std::string::npos);
    EXPECT_NE(json.find("{\"ply\": 4, \"side\": \"white\", \"played\": \"pass\", \"value\": null, "
                        "\"best\": null, \"best_value\": null, \"loss\": null, \"moves\": {}, "
                        "\"exact\": false"),
              std::string::npos)
        << json;
    // The table and the annotated game do write a plus sign, so number formatting cannot simply be
    // shared with them.
    EXPECT_EQ(json.find('+'), std::string::npos) << "JSON numbers have no plus sign";
    EXPECT_EQ(json.substr(json.size() - 4), "}\n]\n");
}

TEST(ReviewText, TheAnnotatedGameReadsBackWithItsValues) {
    const GameReview review = threePlies();
    const std::string ggf = annotatedGgf(review);
    // Each value is from its mover's side, so White's -3.00 is not turned round to Black's view.
    // The exact c3 also gets two decimals here.
    EXPECT_NE(ggf.find("B[F5/+0.50]W[D6/-3.00]B[C3/-4.00];)"), std::string::npos) << ggf;
    std::istringstream in(ggf);
    GgfReader reader(in);
    PortableGame back;
    ASSERT_TRUE(reader.next(back)) << reader.error().what;
    // Reading back compares the moves; the values were checked in the text above.
    EXPECT_EQ(back.plies, review.game.plies);
}

TEST(ReviewText, TheSummaryNamesThePlayersTheLossesAndTheFirstMistake) {
    GameReview review = threePlies();
    review.game.black = "Ann";
    review.game.white = "Bob";
    review.game.result = 12;
    EXPECT_EQ(summaryLine("A03", review),
              "A03  Ann - Bob  +12  loss black 10.00 (1 mistake), white 5.00 (1 mistake)  first "
              "mistake: ply 2 White d6 (5.00, best c5)\n");
    // The same review added twice must double everything: 10 to 20 for Black, 5 to 10 for White,
    // and one mistake each to two, which also brings out the plural.
    SummaryTotals totals;
    totals.add(review);
    totals.add(review);
    EXPECT_EQ(summaryTotal(totals),
              "total: 2 games, loss black 20.00 (2 mistakes), white 10.00 (2 mistakes)\n");
}

} // namespace
} // namespace kelvo
