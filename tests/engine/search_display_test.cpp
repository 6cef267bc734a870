// The search display in the status panel: labels in both languages, the
// cells the search fills, and quiet mode, read from the console grid.
#include <gtest/gtest.h>

#include <random>

#include "engine/driver.h"
#include "engine/search_state.h"
#include "engine_fixture.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/messages.h"
#include "ui/search_panel.h"

namespace kelvo {

namespace {

using SearchDisplay = EngineTest;

Position positionWith(int empties, unsigned seed) {
    std::mt19937 rng(seed);
    Position position;
    while (!randomPosition(rng, empties, position)) {
    }
    return position;
}

std::string squareName(int square) {
    if (square == 0) return "--";
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

struct Labels {
    int language;
    const char* depth;
    const char* nodes;
    const char* calc;
    const char* speed;
    const char* selected;
    const char* clock;
};

TEST_F(SearchDisplay, EndgameSearchInBothLanguages) {
    const std::vector<Labels> languages = {
        {LANGUAGE_FRENCH, "Prof :", "Noeuds:", "Calc :", "Noeuds/s:", "Sél. :", "Horloge :"},
        {LANGUAGE_ENGLISH, "Depth:", "Moves :", "Calc :", "Moves/s :", "Sel. :", "Clock :"},
    };
    for (const Labels& labels : languages) {
        SCOPED_TRACE(labels.language);
        resetEngineState();
        useMessageTable(labels.language);
        consoleClear(1, 1, 80, 25);
        // Level 0 allots 2 seconds; the scripted clock stands still.
        setUpGameFor(positionWith(10, 21));
        const int move = chooseMove();
        ASSERT_TRUE(lastOutcome.solved);
        EXPECT_EQ(screenText(44, 18, 6), utf8ToCp437(labels.depth));
        EXPECT_EQ(screenText(59, 18, 7), utf8ToCp437(labels.nodes));
        EXPECT_EQ(screenText(44, 19, 6), utf8ToCp437(labels.calc));
        EXPECT_EQ(screenText(59, 19, 9), utf8ToCp437(labels.speed));
        EXPECT_EQ(screenText(44, 20, 6), utf8ToCp437(labels.selected));
        EXPECT_EQ(screenText(45, 23, static_cast<int>(std::string(labels.clock).size())),
                  labels.clock);
        // The endgame replaced the depth by its marks and blanked the score label.
        EXPECT_EQ(screenText(44, 21, 7), "Scor : ");
        const std::string marks = lastOutcome.verdict == 0  ? "+="
                                  : lastOutcome.verdict > 0 ? "++"
                                                            : "--";
        EXPECT_EQ(screenText(51, 18, 2), marks);
        if (lastOutcome.verdict != 0) {
            char score[8];
            snprintf(score, sizeof score, "%+3d", lastOutcome.score);
            EXPECT_EQ(screenText(51, 21, 3), score);
        }
        // The move being calculated is blanked at the end; the selected line
        // is the move and the expected reply.
        EXPECT_EQ(screenText(51, 19, 5), "     ");
        EXPECT_EQ(screenText(51, 20, 2), squareName(move));
        EXPECT_EQ(screenText(54, 20, 2), squareName(expectedReply));
        // Nodes, speed (the clock stood still: per one second), times.
        const std::string nodes = std::to_string(search.nodeCount);
        EXPECT_EQ(screenText(66, 18, static_cast<int>(nodes.size())), nodes);
        EXPECT_EQ(screenText(68, 19, static_cast<int>(nodes.size()) + 1), nodes + " ");
        EXPECT_EQ(screenText(54, 23, 9), "  0: 0: 0");
        EXPECT_EQ(screenText(66, 23, 10), "( 0: 0: 2)");
    }
}

TEST_F(SearchDisplay, MidgameDepthAndScore) {
    setHeadlessWorkCounter(&totalNodeCount, 20000);
    setUpGameFor(positionWith(40, 5));
    chooseMove();
    setHeadlessWorkCounter(nullptr, 0);
    // The depth of the last iteration begun, and the best score of it so far.
    const std::string depth = screenText(51, 18, 2);
    EXPECT_GE(std::stoi(depth), 2);
    const std::string score = screenText(51, 21, 5);
    EXPECT_NO_THROW((void)std::stoi(score));
    EXPECT_EQ(screenText(54, 23, 9), "  0: 0: 2");
}

TEST_F(SearchDisplay, QuietModeShowsOnlyTheNoticeAndTheTimes) {
    settings.silentMode = 1;
    consoleClear(1, 1, 80, 25);
    setUpGameFor(positionWith(10, 22));
    chooseMove();
    ASSERT_TRUE(lastOutcome.solved);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const bool notice = row == 18 && column >= 44 && column < 44 + 11;
            const bool elapsed = row == 23 && column >= 54 && column < 54 + 9;
            const bool allotted = row == 23 && column >= 66 && column < 66 + 10;
            if (notice || elapsed || allotted) continue;
            EXPECT_EQ(consoleGrid().at(column, row).character, ' ') << column << "," << row;
        }
    }
    EXPECT_EQ(screenText(44, 18, 11), "Mode muet !");
    EXPECT_EQ(screenText(54, 23, 9), "  0: 0: 0");
    EXPECT_EQ(screenText(66, 23, 10), "( 0: 0: 2)");
}

} // namespace

} // namespace kelvo
