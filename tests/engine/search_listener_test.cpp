// The search's one seam: what a listener is told, as values, and what it
// controls -- stopping and the clock. The search is the same whoever
// listens: the game's panel, a silent listener or a recording one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/search_listener.h"
#include "engine/search_state.h"
#include "engine_fixture.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "ui/search_panel.h"

namespace kelvo {

namespace {

using Listener = EngineTest;

// Draws again until randomPosition accepts a board. The generator starts from the seed, so the
// same arguments give the same position on each call; a count that it never accepts would loop for
// ever.
Position positionWith(int empties, unsigned seed) {
    std::mt19937 rng(seed);
    Position position;
    while (!randomPosition(rng, empties, position)) {
    }
    return position;
}

// Writes down the events that a front end without a screen would use; its
// clock moves one second each time it is read when `ticking`.
class Recorder final : public SearchListener {
  public:
    // In the order of arrival. Polls, clock readings, ranked and exactScore add nothing here, so
    // the tests can count on fixed places at both ends of the list.
    std::vector<std::string> events;
    std::vector<RankedMove> lastRanking;
    int lastSearched = 0;
    int polls = 0;
    int stopAtPoll = 0; // 0: never
    bool ticking = false;
    int32_t now = 5000;

    int32_t clockSeconds() override { return ticking ? now++ : now; }
    // The count goes up before the comparison, so the first poll is number 1 and a stopAtPoll of 0
    // never matches.
    bool stopRequested() override { return ++polls == stopAtPoll; }
    void searchStarted(SearchTask task) override {
        events.push_back(task == SearchTask::CHOOSE_MOVE ? "choose" : "evaluate");
    }
    void evaluationRefused() override { events.push_back("refused"); }
    void rankingStarted() override { events.push_back("ranking"); }
    void timeUsed(int32_t elapsed, uint64_t nodes) override {
        events.push_back("time " + std::to_string(elapsed));
        lastNodes = nodes;
    }
    void timeAllotted(int32_t seconds) override {
        events.push_back("allotted " + std::to_string(seconds));
    }
    void iterationStarted(int depth) override {
        events.push_back("depth " + std::to_string(depth));
    }
    void ranked(const RankedMove* moves, int count, int searched, uint64_t) override {
        // Copied, so the values outlive the call; each report replaces the one before.
        lastRanking.assign(moves, moves + count);
        lastSearched = searched;
    }
    void solverMark(SolverMark mark) override {
        // Indexed by the mark's value: the order must follow SolverMark, and a fifth mark would
        // read past the end.
        const char* names[] = {"win-loss-draw", "draw found", "exact after win",
                               "exact after loss"};
        events.push_back(names[static_cast<int>(mark)]);
    }
    void exactScore(int discs, uint64_t) override { lastExact = discs; }
    void moveChosen(int move, int reply) override {
        events.push_back("chosen");
        chosenMove = move;
        chosenReply = reply;
    }

    uint64_t lastNodes = 0;
    int lastExact = 0;
    // -1 is neither a square nor the 0 that stands for no move, so a moveChosen that never came
    // fails the comparisons.
    int chosenMove = -1, chosenReply = -1;

    // Matches the whole text at any place: "time 1" is not found in "time 12", and the order of
    // events is not checked.
    bool has(const std::string& event) const {
        for (const std::string& e : events)
            if (e == event) return true;
        return false;
    }
};

struct Same {
    int move;
    uint64_t nodes;
    SearchOutcome outcome;
};

// A null listener takes the overload without arguments, which shows on the game's panel. Depth,
// clock and position are set after the reset, so that it cannot undo them.
Same searchWith(SearchListener* listener, const Position& position, int depth) {
    resetEngineState();
    engineOverrides.maxDepth = depth;
    // The clock follows the nodes, not real time, so two equal searches read the same second at
    // the same node. At 5000 nodes a second, the 2 seconds of level 0 last 10000 nodes.
    setHeadlessWorkCounter(&totalNodeCount, 5000);
    setUpGameFor(position);
    const int move = listener != nullptr ? kelvo::chooseMove(*listener) : kelvo::chooseMove();
    setHeadlessWorkCounter(nullptr, 0);
    return {move, search.nodeCount, lastOutcome};
}

TEST_F(Listener, TheSearchIsTheSameWhoeverListens) {
    // On the clock that runs with the nodes, so that polls and deadlines
    // matter: a midgame cut by the deadline, a deep one, an endgame solved.
    const struct {
        int empties;
        unsigned seed;
        int depth;
    } cases[] = {{44, 3, 0}, {36, 4, 6}, {12, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empties);
        const Position position = positionWith(c.empties, c.seed);
        const Same panel = searchWith(nullptr, position, c.depth);
        // Even a silent listener must bring a clock, since the search takes its time from whoever
        // listens. A clock that ran unlike the panel's would cut the first case at another node.
        SilentListener silent(calendarSeconds);
        const Same quiet = searchWith(&silent, position, c.depth);
        EXPECT_EQ(quiet.move, panel.move);
        // The strictest of the comparisons: different searches may agree on a move, but hardly on
        // the number of nodes.
        EXPECT_EQ(quiet.nodes, panel.nodes);
        EXPECT_EQ(quiet.outcome.verdict, panel.outcome.verdict);
        EXPECT_EQ(quiet.outcome.score, panel.outcome.score);
        // The listener is a local of this loop, so a pointer kept after the search would dangle.
        EXPECT_EQ(search.listener, &noListener) << "the search keeps no listener after it";
    }
}

TEST_F(Listener, ASolvedMoveIsReportedAsValues) {
    engineOverrides.allotment = NO_TIME_LIMIT;
    setUpGameFor(positionWith(10, 21));
    Recorder recorder;
    const int move = chooseMove(recorder);
    ASSERT_TRUE(lastOutcome.solved);
    const std::vector<std::string>& e = recorder.events;
    // Guards the fixed places read below: the first four events and the last two.
    ASSERT_GE(e.size(), 6u);
    EXPECT_EQ(e[0], "choose");
    // This recorder does not tick: its clock stays at 5000, so no time passes and the whole rest
    // up to INT32_MAX is allotted.
    EXPECT_EQ(e[1], "time 0");
    // Without a time limit the deadline is the last second the clock tells.
    EXPECT_EQ(e[2], "allotted " + std::to_string(INT32_MAX - 5000));
    EXPECT_EQ(e[3], "depth 2");
    EXPECT_TRUE(recorder.has("depth " + std::to_string(maxDepthFor(10))));
    EXPECT_TRUE(recorder.has("win-loss-draw"));
    const char* exactMark = lastOutcome.verdict > 0   ? "exact after win"
                            : lastOutcome.verdict < 0 ? "exact after loss"
                                                      : "draw found";
    EXPECT_TRUE(recorder.has(exactMark)) << exactMark;
    if (lastOutcome.verdict != 0) {
        EXPECT_EQ(recorder.lastExact, lastOutcome.score);
    }
    // One last time report follows the choice, which is why lastNodes can equal the final node
    // count below.
    EXPECT_EQ(e[e.size() - 2], "chosen");
    EXPECT_EQ(recorder.chosenMove, move);
    EXPECT_EQ(recorder.chosenReply, expectedReply);
    EXPECT_EQ(recorder.lastNodes, search.nodeCount);
}

TEST_F(Listener, ItsClockSetsTheDeadline) {
    // Level 0 allots 2 seconds; the recorder's clock moves a second each
    // time it is read: the start, then one new second per poll.
    setUpGameFor(positionWith(40, 7));
    Recorder recorder;
    recorder.ticking = true;
    const int move = chooseMove(recorder);
    EXPECT_TRUE(isLegalMove(move, opponentOf(sideToMove)));
    // The start reads 5000, which puts the deadline at 5002. Poll 1 reads 5001, poll 2 reads 5002
    // and ends the search, and the closing report reads 5003, hence "time 3".
    EXPECT_EQ(recorder.polls, 2);
    EXPECT_TRUE(recorder.has("time 1"));
    EXPECT_TRUE(recorder.has("time 2"));
    EXPECT_EQ(recorder.events.back(), "time 3");
    EXPECT_FALSE(recorder.has("win-loss-draw"));
}

TEST_F(Listener, ItsWordStopsTheSearchAtAPoll) {
    for (int poll : {1, 4}) {
        SCOPED_TRACE(poll);
        resetEngineState();
        // With no time limit, only the listener's word can cut the search short.
        engineOverrides.allotment = NO_TIME_LIMIT;
        const Position position = positionWith(30, 8);
        setUpGameFor(position);
        Recorder recorder;
        recorder.stopAtPoll = poll;
        const int move = chooseMove(recorder);
        // Once told to stop, the search does not ask again.
        EXPECT_EQ(recorder.polls, poll);
        // The iteration loop raises depthLimit by one before testing it, as deepen does in the
        // midgame tests, so the stop mark is found one higher.
        EXPECT_EQ(search.depthLimit, SEARCH_STOPPED + 1);
        EXPECT_TRUE(isLegalMove(move, position.side));
        // The stop comes in the middle of a line, and its moves must still be taken back.
        EXPECT_EQ(currentBoard, position.board);
    }
}

TEST_F(Listener, TheRankingIsReportedWhole) {
    const Position position = positionWith(26, 9);
    currentBoard = position.board;
    // The evaluation ranks the moves of sideToMove itself, whereas chooseMove plays for its
    // opponent.
    sideToMove = position.side;
    engineOverrides.maxDepth = 3;
    Recorder recorder;
    evaluatePosition(recorder);
    EXPECT_EQ(recorder.events[0], "evaluate");
    EXPECT_EQ(recorder.events[1], "time 0");
    EXPECT_EQ(recorder.events[2], "ranking");
    const std::vector<RankedMove>& ranking = recorder.lastRanking;
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(recorder.lastSearched, static_cast<int>(ranking.size()));
    for (size_t j = 0; j < ranking.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(ranking[j].move, search.rootMoves[j]);
        EXPECT_EQ(ranking[j].score, search.rankedScores[j]);
        // replyStart[j] is where the replies to root move j begin in the shared pool, so the
        // reported reply is the first of that list.
        EXPECT_EQ(ranking[j].reply, search.replyPool[search.replyStart[j]]);
        if (j > 0) {
            EXPECT_GE(ranking[j - 1].score, ranking[j].score);
        }
    }
    // A 0 ends the root list, so the ranking left out no root move.
    EXPECT_EQ(search.rootMoves[ranking.size()], 0);

    // Fewer than 20 empty squares: refused, nothing searched or timed.
    const Position late = positionWith(19, 12);
    currentBoard = late.board;
    sideToMove = late.side;
    Recorder refused;
    evaluatePosition(refused);
    // Comparing the whole list also rules out a time or ranking event, which has would not.
    EXPECT_EQ(refused.events, (std::vector<std::string>{"evaluate", "refused"}));
}

} // namespace

} // namespace kelvo
