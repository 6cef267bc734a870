// The lines the engine and the match read and write: numbers as the GUI's
// parser reads them (never an exponent, never "-0.00"), answers of other
// engines read as the GUI reads them, and the Elo estimate of a score.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "protocol/match_engine.h"
#include "protocol/match_report.h"
#include "protocol/protocol_lines.h"

namespace kelvo {

namespace {

TEST(ProtocolLines, WriteNumbersInPlainDecimals) {
    EXPECT_EQ(evalText(1.5), "1.50");
    EXPECT_EQ(evalText(-0.001), "0.00");
    EXPECT_EQ(evalText(-18), "-18.00");
    EXPECT_EQ(evalText(1e-9), "0.00");
    EXPECT_EQ(evalText(std::nan("")), "0.00");
    EXPECT_EQ(nodestatsLine(123456789012ULL, 1e-7), "nodestats 123456789012 0.000");
    EXPECT_EQ(nodestatsLine(5, 12345678.9), "nodestats 5 12345678.900");
    EXPECT_EQ(chosenMoveLine(56, -2.5, 0.0123), "=== F5/-2.50/0.012");
    EXPECT_EQ(chosenMoveLine(0, std::nullopt, 0), "=== PA//0.000");
    EXPECT_EQ(searchLine({56, 64, 0}, 3, {DepthToken::MIDGAME, 12}), "search F5D6PA 3.00 0 12");
    EXPECT_EQ(searchLine({88}, -1, {DepthToken::WIN_LOSS_DRAW, 0}), "search H8 -1.00 0 100%W");
    EXPECT_EQ(statusLine(std::string("a\x01\xff\nb", 5)), "status a???b");
    EXPECT_EQ(statusLine(""), "status");
}

TEST(ProtocolLines, ReadOtherEnginesAnswersAsTheGuiDoes) {
    struct Case {
        const char* line;
        bool move;
        int square;
        std::optional<double> eval;
    };
    const Case cases[] = {
        {"=== F5", true, 56, std::nullopt},       {"=== E3/-0.51/0.00", true, 35, -0.51},
        {"=== F5//1.20", true, 56, std::nullopt}, {"=== e7 0.00 0.0", true, 75, 0.0},
        {"=== pa", true, 0, std::nullopt},        {"=== Z9", false, 0, std::nullopt},
        {"=== F55", false, 0, std::nullopt},      {"===F5", false, 0, std::nullopt},
        {"=== ", false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        int square = -1;
        std::optional<double> eval;
        EXPECT_EQ(readAnswerLine(c.line, square, eval), c.move) << c.line;
        if (!c.move) continue;
        EXPECT_EQ(square, c.square) << c.line;
        EXPECT_EQ(eval, c.eval) << c.line;
    }
}

TEST(MatchReport, EloFollowsTheScore) {
    EngineTally a, b;
    a.games = b.games = 100;
    b.wins = a.losses = 75;
    a.wins = b.losses = 25;
    EloEstimate elo = eloDifference(a, b);
    ASSERT_TRUE(elo.finite);
    EXPECT_NEAR(elo.difference, 190.8, 0.1); // 400 log10(3)
    // The score's standard error is 0.0433: 95 % from 0.665 to 0.835.
    EXPECT_NEAR(elo.low, 119.2, 0.5);
    EXPECT_NEAR(elo.high, 281.5, 0.5);
    // Even: no difference; every point to B: no finite estimate.
    b.wins = a.wins = 50;
    b.losses = a.losses = 50;
    EXPECT_NEAR(eloDifference(a, b).difference, 0, 1e-9);
    b.wins = 100;
    b.losses = 0;
    EXPECT_FALSE(eloDifference(a, b).finite);
}

} // namespace

} // namespace kelvo
