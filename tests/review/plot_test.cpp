// The review's plot: the curve from Black's side, an axis fitted to the
// values with a round step, and every mistake's label clear of the other
// labels, of the curve's points and of the frame's edges -- on the fixture
// game's real review and on crowded endings made up to be hard; the SVG
// self-contained and saying its mistakes in words; the PNG of its size.
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "review/plot.h"

namespace kelvo {
namespace {

// The rows of a review table as kelvo-review prints it (tests/review/data/
// blunder.review): ply, side, played, value, best, best value, loss, how
// ("exact" or "depth N") and "mistake"; a pass row holds ply, side, "pass".
GameReview reviewOfTable(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    GameReview review;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        PlyReview row;
        std::string side, played, best, how, mark;
        if (!(words >> row.ply >> side >> played) || row.ply == 0) continue;
        row.side = side == "Black" ? BLACK : WHITE;
        const auto square = [](const std::string& text) {
            return text.size() == 2 ? (text[1] - '0') * 10 + (text[0] - 'a' + 1) : 0;
        };
        row.played = square(played);
        if (played != "pass") {
            words >> row.value >> best >> row.bestValue >> row.loss >> how;
            if (how == "depth") words >> row.depth;
            row.best = square(best);
            row.exact = how == "exact";
            row.analysed = true;
            row.mistake = (words >> mark) && mark == "mistake";
        }
        review.plies.push_back(row);
    }
    return review;
}

// A game of `plies` with a made-up value each ply (for the mover), every
// ply from `firstMistake` on a mistake of `loss`, exact from ply 41.
GameReview madeUp(int plies, int firstMistake, double loss,
                  const std::function<double(int ply)>& blackValue) {
    GameReview review;
    for (int ply = 1; ply <= plies; ++ply) {
        PlyReview row;
        row.ply = ply;
        row.side = ply % 2 == 1 ? BLACK : WHITE;
        row.played = 11 + (ply % 8) + 10 * (ply % 7);
        row.analysed = true;
        row.exact = ply > 40;
        row.value = row.side == BLACK ? blackValue(ply) : -blackValue(ply);
        row.mistake = ply >= firstMistake;
        row.loss = row.mistake ? loss : 0;
        review.plies.push_back(row);
    }
    return review;
}

// Everything the layout promises, checked on one review.
void checkLayout(const GameReview& review, const std::string& name) {
    const PlotLayout layout = layOutPlot(review);
    size_t analysed = 0, mistakes = 0;
    double largest = 0;
    for (const PlyReview& row : review.plies) {
        analysed += row.analysed;
        mistakes += row.analysed && row.mistake;
        if (row.analysed) largest = std::max(largest, std::min(64.0, std::fabs(row.value)));
    }
    ASSERT_EQ(layout.points.size(), analysed) << name;
    ASSERT_EQ(layout.labels.size(), mistakes) << name;
    // The axis: symmetric about 0 by construction; a round step, the
    // values inside, and no whole step to spare.
    EXPECT_TRUE(layout.step == 1 || layout.step == 2 || layout.step == 5 || layout.step == 10 ||
                layout.step == 20)
        << name << ": step " << layout.step;
    EXPECT_GE(layout.scale, largest) << name;
    EXPECT_TRUE(layout.scale == 64 || layout.scale - layout.step < std::max(largest, 1.0) * 1.05)
        << name << ": scale " << layout.scale << " for values up to " << largest;
    EXPECT_LE(layout.scale / layout.step, 5) << name;
    // The labels: inside the frame, clear of each other, of every point and
    // of the notes.
    for (size_t i = 0; i < layout.labels.size(); ++i) {
        const PlotLabel& label = layout.labels[i];
        EXPECT_TRUE(layout.frame.contains(label.box)) << name << ": " << label.text;
        for (size_t j = i + 1; j < layout.labels.size(); ++j)
            EXPECT_FALSE(label.box.overlaps(layout.labels[j].box))
                << name << ": " << label.text << " over " << layout.labels[j].text;
        for (const PlotPoint& point : layout.points)
            EXPECT_FALSE(label.box.overlaps(point.box()))
                << name << ": " << label.text << " over the point of ply " << point.ply;
        EXPECT_FALSE(label.box.overlaps(layout.upNote) || label.box.overlaps(layout.downNote))
            << name << ": " << label.text;
        // A label away from its point says so, to be joined to it.
        const PlotPoint& point = layout.points[label.point];
        const double dx = std::max({label.box.left - point.x, 0.0, point.x - label.box.right});
        const double dy = std::max({label.box.top - point.y, 0.0, point.y - label.box.bottom});
        if (std::hypot(dx, dy) > point.radius + 6) {
            EXPECT_TRUE(label.leader) << name << ": " << label.text;
        }
    }
}

TEST(Plot, TheFixtureGamesLabelsAreClearAndItsAxisFitsItsValues) {
    const GameReview review =
        reviewOfTable(std::string(KELVO_SOURCE_DIR) + "/tests/review/data/blunder.review");
    ASSERT_EQ(review.plies.size(), 62u);
    checkLayout(review, "blunder.ggf");
    const PlotLayout layout = layOutPlot(review);
    EXPECT_EQ(layout.scale, 25) << "values up to 24 discs";
    EXPECT_EQ(layout.step, 5);
    bool blunder = false;
    for (const PlotLabel& label : layout.labels)
        blunder = blunder || label.text == "53 b7 \u221210";
    EXPECT_TRUE(blunder) << "the blunder's label";
}

TEST(Plot, CrowdedEndingsKeepEveryLabelClear) {
    const struct {
        const char* name;
        GameReview review;
    } cases[] = {
        {"every move a mistake from ply 30, swinging",
         madeUp(60, 30, 12, [](int ply) { return ply % 2 == 0 ? 30.0 : -28.0; })},
        {"every move of the game a mistake, near 0",
         madeUp(60, 1, 4.5, [](int ply) { return (ply % 3) - 1.0; })},
        {"mistakes at the edge of the scale",
         madeUp(60, 45, 20, [](int ply) { return ply % 2 == 0 ? 64.0 : 62.0; })},
        {"a short game", madeUp(8, 3, 6, [](int ply) { return ply * 1.5; })},
    };
    for (const auto& c : cases) checkLayout(c.review, c.name);
}

TEST(Plot, PointsAreFromBlacksSideBlackAheadUp) {
    const GameReview review = madeUp(3, 2, 5, [](int ply) { return ply == 3 ? -4.0 : 3.0; });
    const PlotLayout layout = layOutPlot(review);
    ASSERT_EQ(layout.points.size(), 3u);
    EXPECT_DOUBLE_EQ(review.plies[1].value, -3) << "White's -3 is Black's +3";
    EXPECT_DOUBLE_EQ(layout.points[1].blackDiscs, 3);
    EXPECT_DOUBLE_EQ(layout.points[2].blackDiscs, -4);
    EXPECT_EQ(layout.points[1].side, WHITE);
    EXPECT_LT(layout.points[1].y, layout.yOf(0)) << "Black ahead is up";
    EXPECT_EQ(layout.scale, 5);
    EXPECT_EQ(layout.step, 1);
}

TEST(Plot, TheSvgIsSelfContainedAndSaysItsMistakesInWords) {
    const GameReview review = madeUp(3, 2, 5, [](int) { return 1.0; });
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(drawPlot(review, "Ann <&> Bob \x01", PictureKind::SVG, bytes));
    const std::string svg(bytes.begin(), bytes.end());
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<title>Ann &lt;&amp;&gt; Bob</title>"), std::string::npos);
    EXPECT_NE(svg.find("Black's mistakes: 3 "), std::string::npos) << svg.substr(0, 800);
    EXPECT_NE(svg.find("White's mistakes: 2 "), std::string::npos);
    EXPECT_NE(svg.find("width=\"880px\" height=\"480px\""), std::string::npos);
    // The letters are shapes of the picture's own; nothing comes from
    // outside it.
    for (size_t at = svg.find("href=\""); at != std::string::npos; at = svg.find("href=\"", at + 1))
        EXPECT_EQ(svg[at + 6], '#') << svg.substr(at, 40);
    EXPECT_EQ(svg.find("<image"), std::string::npos);
}

TEST(Plot, ThePngIsAnImageOfThePlotsSize) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(
        drawPlot(madeUp(3, 2, 5, [](int) { return 1.0; }), "Ann - Bob", PictureKind::PNG, bytes));
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    const auto word = [&](size_t at) {
        return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    EXPECT_EQ(word(16), PLOT_WIDTH);
    EXPECT_EQ(word(20), PLOT_HEIGHT);
}

} // namespace
} // namespace kelvo
