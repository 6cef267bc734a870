// The search driver: time allotment, iterative deepening from depth 2, the
// hand-over to the endgame solvers and the evaluation of the three best
// moves. What the search does goes to the caller's listener, which also
// keeps the clock and may stop the search at every poll.
#include "engine/driver.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/endgame.h"
#include "engine/midgame.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "game/turns.h"

namespace kelvo {

const int LEVEL_SECONDS[9] = {2, 5, 15, 30, 60, 120, 120, 120, 120};

SearchOutcome lastOutcome;
EngineOverrides engineOverrides;

namespace {

constexpr int DEEPEST_ITERATION = 20;
constexpr int EVALUATION_SECONDS = 120;

// The deadline of a move: its start plus the allotment, the tools' own
// allotment instead when they set one; without a time limit, the last
// second the clock can tell.
int32_t deadlineFor(int32_t start, int32_t allotment) {
    if (engineOverrides.allotment == NO_TIME_LIMIT) return INT32_MAX;
    if (engineOverrides.allotment >= 0) allotment = engineOverrides.allotment;
    const int64_t deadline = int64_t{start} + allotment;
    return deadline > INT32_MAX ? INT32_MAX : static_cast<int32_t>(deadline);
}

// The caller's listener for the length of one search; noListener again
// after it, so that nothing is told of a search it did not ask for.
class ListenerScope {
  public:
    explicit ListenerScope(SearchListener& listener) { search.listener = &listener; }
    ~ListenerScope() { search.listener = &noListener; }
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;
};

// The clock at the start of a search: the search's time runs from here.
void startClock(SearchListener& listener) {
    SearchState& s = search;
    s.startTime = listener.clockSeconds();
    listener.timeUsed(0, s.nodeCount);
}

} // namespace

void resetEngineState() {
    resetSearchState();
    engineOverrides = EngineOverrides{};
    lastOutcome = SearchOutcome{};
}

int32_t allottedSeconds(int level, int levelNineClock, int empties) {
    if (level >= 0 && level <= 8) return LEVEL_SECONDS[level];
    // Level 9: the clock shared over the moves the program still has to make.
    int movesLeft = (empties + 1) / 2;
    if (movesLeft < 1) movesLeft = 1;
    int t = levelNineClock / movesLeft;
    if (t > 120) t = 120;
    if (t < 0) t = 0;
    return t + 1;
}

int maxDepthFor(int empties) {
    int depth = empties - 8;
    if (depth < 8) depth = empties / 2;
    if (depth < 3) depth = 3;
    return depth;
}

int chooseMove(SearchListener& listener) {
    SearchState& s = search;
    const ListenerScope scope(listener);
    lastOutcome = SearchOutcome{};
    // Step 1. The program answers sideToMove: it searches for the other side.
    s.otherSide = sideToMove;
    s.ranking = 0;
    setUpSearch();
    listener.searchStarted(SearchTask::CHOOSE_MOVE);
    // Step 2. The clock starts; the allotment by level (or the tools' own)
    // fixes the deadline.
    startClock(listener);
    s.deadline = deadlineFor(s.startTime, allottedSeconds(settings.level, level9Clock, s.empties));
    listener.timeAllotted(s.deadline - s.startTime);
    // Step 3. How deep the midgame iterations may go.
    s.maxDepth = engineOverrides.maxDepth > 0 ? engineOverrides.maxDepth : maxDepthFor(s.empties);
    // Step 4. Deepen from depth 2 to maxDepth, never beyond 20, while the
    // clock allows; a search marked stopped ends the loop at once.
    for (;;) {
        const int d = s.depthLimit;
        s.depthLimit += 1;
        if (d >= s.maxDepth) break;
        searchRoot();
        if (s.depthLimit == DEEPEST_ITERATION) s.depthLimit = SEARCH_STOPPED;
    }
    // Deliberate (docs/behaviour.md): a side without a move gets 0, no solver.
    // Step 5. Every iteration done (at most 27 empty squares then): the
    // endgame solvers play it out, win/loss/draw first, then the exact score
    // of a win or a loss. (A side without a move is never asked; should it
    // be, it gets 0.)
    if (s.depthLimit < SEARCH_STOPPED && engineOverrides.maxDepth == 0 && s.rootMoves[0] != 0) {
        const int verdict = wldRoot();
        lastOutcome.verdict = verdict;
        if (verdict == 0) lastOutcome.solved = true;
        if (verdict == -1 || verdict == 1) {
            exactRoot(verdict == 1 ? EXACT_AFTER_WIN : EXACT_AFTER_LOSS);
            if (s.keepSearching) {
                lastOutcome.solved = true;
                lastOutcome.score = s.bestAt[0];
            }
        }
    }
    // Step 6. The move, and the reply it expects for the Suggestion command.
    assert(discSetsMatchCells());
    expectedReply = s.rootMoves[0] != 0 ? s.replyPool[s.replyStart[0]] : 0;
    listener.moveChosen(s.rootMoves[0], expectedReply);
    listener.timeUsed(listener.clockSeconds() - s.startTime, s.nodeCount);
    return s.rootMoves[0];
}

void evaluatePosition(SearchListener& listener) {
    SearchState& s = search;
    const ListenerScope scope(listener);
    // Step 1. The moves of sideToMove itself, ranked without history.
    s.otherSide = opponentOf(sideToMove);
    s.ranking = 1;
    setUpSearch();
    s.rankedMoves = std::clamp(engineOverrides.rankedMoves, 1, ALL_MOVES);
    listener.searchStarted(SearchTask::EVALUATE);
    // Step 2. Fewer than 20 empty squares are refused.
    if (s.stage <= 1) {
        listener.evaluationRefused();
        return;
    }
    // Step 3. Two minutes at most, whatever the level.
    startClock(listener);
    s.deadline = deadlineFor(s.startTime, EVALUATION_SECONDS);
    // Step 4. No move ranked yet.
    listener.rankingStarted();
    for (int& score : s.rankedScores) score = MINUS_INFINITY;
    // Step 5. Rank at depths 2 to 20 (or the tools' deepest), until a
    // stopped iteration marks the end.
    const int deepest = engineOverrides.maxDepth > 0 && engineOverrides.maxDepth < DEEPEST_ITERATION
                            ? engineOverrides.maxDepth
                            : DEEPEST_ITERATION;
    for (;;) {
        const int d = s.depthLimit;
        s.depthLimit += 1;
        if (d >= deepest) break;
        rankRoot();
    }
    assert(discSetsMatchCells());
}

} // namespace kelvo
