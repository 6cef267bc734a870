// Reading kelvo-engine's answer to hint 64: which lines count, where the
// answer ends and what is refused.
#include <gtest/gtest.h>

#include "interchange/portable_game.h"
#include "review/position_values.h"

namespace kelvo {
namespace {

// One answer of the engine and what the reader must make of it. With problem set, the test stops
// once it has checked that a problem was reported, so exact, depth and moves carry no meaning in
// such a case.
struct HintCase {
    const char* name;
    std::vector<std::string> lines; // up to the end of the answer
    bool exact;
    int depth;
    // Stands in the order the reader must return, since the test compares index by index; the
    // values are in discs.
    std::vector<std::pair<const char*, double>> moves;
    bool problem;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its name and
// not as a dump of the struct's bytes.
void PrintTo(const HintCase& answer, std::ostream* out) {
    *out << answer.name;
}

class HintReaderTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintReaderTest, ReadsTheValuesOfTheLastDepthOrTheExactOnes) {
    const HintCase& c = GetParam();
    HintReader reader;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const bool over = reader.take(c.lines[i]);
        // The reader must report the end at the last line and at none before it. A case therefore
        // has to stop exactly at the line that closes its answer.
        EXPECT_EQ(over, i + 1 == c.lines.size()) << "line " << c.lines[i];
    }
    EXPECT_EQ(!reader.problem().empty(), c.problem) << reader.problem();
    if (c.problem) return;
    const PositionValues values = reader.values();
    EXPECT_EQ(values.exact, c.exact);
    EXPECT_EQ(values.depth, c.depth);
    // Fatal on purpose: the loop below indexes both vectors up to the expected size.
    ASSERT_EQ(values.moves.size(), c.moves.size());
    for (size_t i = 0; i < c.moves.size(); ++i) {
        EXPECT_EQ(squareText(values.moves[i].square), c.moves[i].first);
        EXPECT_DOUBLE_EQ(values.moves[i].discs, c.moves[i].second);
    }
}

// In "midgame" the depth 3 lines give way to those of depth 4, so d3 ends at 0.5 instead of -2,
// and of "D3C3" only the first move is valued. In "solved" the lines marked 100%W give way to
// those marked 100%, so d3 is 4 and not 1. "a game refused" still runs to the bare status,
// although its first line already decides the outcome.
INSTANTIATE_TEST_SUITE_P(
    Answers, HintReaderTest,
    ::testing::Values(
        HintCase{"midgame",
                 {"status Kelvo is thinking", "nodestats 100 0.010", "search F5D6 1.00 0 3",
                  "search D3 -2.00 0 3", "status Kelvo is thinking: depth 3",
                  "search D3C3 0.50 0 4", "search F5 0.25 0 4", "status"},
                 false,
                 4,
                 {{"d3", 0.5}, {"f5", 0.25}},
                 false},
        HintCase{"solved",
                 {"status Kelvo is solving 12 empty squares", "search D3 1 0 100%W",
                  "search F5 -1 0 100%W", "search D3E3F2 4 0 100%", "search F5 -2 0 100%",
                  "status"},
                 true,
                 0,
                 {{"d3", 4}, {"f5", -2}},
                 false},
        HintCase{"exact values best first, equals in board order",
                 {"search F5 2 0 100%", "search D3 2 0 100%", "search C4F3 5 0 100%", "status"},
                 true,
                 0,
                 {{"c4", 5}, {"d3", 2}, {"f5", 2}},
                 false},
        HintCase{"a side that must pass answers behind its pass",
                 {"search PAF5 -6 0 100%", "status"},
                 true,
                 0,
                 {{"pa", -6}},
                 false},
        HintCase{"an estimate past the board's 64 discs is 64",
                 {"search B2A1 -71.71 0 5", "search A1 70 0 5", "status"},
                 false,
                 5,
                 {{"b2", -64}, {"a1", 64}},
                 false},
        HintCase{"no move", {"search ZZ 1.00 0 4", "status"}, false, 0, {}, true},
        HintCase{"no number", {"search F5 x 0 4", "status"}, false, 0, {}, true},
        HintCase{"no depth", {"search F5 1.00 0 deep", "status"}, false, 0, {}, true},
        HintCase{"a game over", {"status no hint: the game is over"}, false, 0, {}, true},
        HintCase{"a game refused",
                 {"status set game refused: column 3: bad", "search F5 1.00 0 4", "status"},
                 false,
                 0,
                 {},
                 true}),
    [](const ::testing::TestParamInfo<HintCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here and wants each name once,
        // so "no move" becomes "no_move". Two cases differing only in punctuation would collide.
        std::string name;
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        for (const char c : std::string(info.param.name))
            name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        return name;
    });

} // namespace
} // namespace kelvo
