// The search driver: time allotment, iterative deepening from depth 2, the
// hand-over to the endgame solvers, the evaluation of the three best moves,
// and the poll of keyboard, mouse and clock that keeps the user in control.
#include "engine/driver.h"

#include <cstdint>

#include "engine/endgame.h"
#include "engine/midgame.h"
#include "engine/search_display.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen.h"

namespace kelvo {

const int LEVEL_SECONDS[9] = {2, 5, 15, 30, 60, 120, 120, 120, 120};

SearchOutcome lastOutcome;
EngineOverrides engineOverrides;

namespace {

constexpr int MSG_SILENT_MODE = 109 - 70;
constexpr int MSG_TOO_FEW_SQUARES = 112 - 70;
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

} // namespace

void resetEngineOverrides() {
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

int chooseMove() {
    SearchState& s = search;
    lastOutcome = SearchOutcome{};
    // Steps 1-3.
    s.quietDisplay = settings.silentMode;
    s.otherSide = sideToMove;
    s.ranking = 0;
    setUpSearch();
    if (s.quietDisplay) printAt(44, 18, msg(MSG_SILENT_MODE));
    // Steps 4-6. Time allotment.
    const int32_t now = clockSeconds();
    s.startTime = now;
    showClock(now);
    s.deadline = deadlineFor(s.startTime, allottedSeconds(settings.level, level9Clock, s.empties));
    showAllotted();
    // Step 7.
    s.maxDepth = engineOverrides.maxDepth > 0 ? engineOverrides.maxDepth : maxDepthFor(s.empties);
    // Step 8. Iterations at depths 2, 3, ... up to maxDepth, never beyond 20;
    // 99 marks that no deeper iteration follows.
    for (;;) {
        const int d = s.depthLimit;
        s.depthLimit += 1;
        if (d >= s.maxDepth) break;
        searchRoot();
        if (s.depthLimit == DEEPEST_ITERATION) s.depthLimit = 99;
    }
    // Step 9. Every iteration done and at most 27 empty squares: play it out.
    // (A side without a move is never asked; should it be, it gets 0.)
    if (s.depthLimit < 90 && engineOverrides.maxDepth == 0 && s.rootMoves[0] != 0) {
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
    // Steps 10-13.
    if (!s.quietDisplay) printAt(51, 19, "     ");
    expectedReply = s.rootMoves[0] != 0 ? s.replyPool[s.replyStart[0]] : 0;
    showClock(clockSeconds());
    return s.rootMoves[0];
}

void evaluatePosition() {
    SearchState& s = search;
    // Steps 1-3.
    s.quietDisplay = 0;
    s.otherSide = opponentOf(sideToMove);
    s.ranking = 1;
    setUpSearch();
    if (s.stage <= 1) {
        printAt(44, 21, msg(MSG_TOO_FEW_SQUARES));
        return;
    }
    // Step 4.
    const int32_t now = clockSeconds();
    s.startTime = now;
    showClock(now);
    s.deadline = deadlineFor(s.startTime, EVALUATION_SECONDS);
    // Steps 5-6.
    printAt(51, 20, "1_");
    printAt(51, 21, "2_");
    printAt(51, 22, "3_");
    for (int& score : s.rankedScores) score = -9999;
    // Step 7. Depths 2 to 20, until rankRoot marks 99.
    const int deepest = engineOverrides.maxDepth > 0 && engineOverrides.maxDepth < DEEPEST_ITERATION
                            ? engineOverrides.maxDepth
                            : DEEPEST_ITERATION;
    for (;;) {
        const int d = s.depthLimit;
        s.depthLimit += 1;
        if (d >= deepest) break;
        rankRoot();
    }
}

// The poll proper, every pollInterval + 1 nodes: Escape or the right button
// stops the search, any other key is lost; a new clock second refreshes the
// display, checks the deadline and lets the interval grow until about five
// polls fall into one second.
int pollInputNow() {
    SearchState& s = search;
    const KeyCode key = readInput();
    if (key == KEY_ESCAPE || key == CLICK_RIGHT) s.keepSearching = 0;
    s.pollCountdown = s.pollInterval;
    s.pollsThisSecond += 1;
    const int32_t now = clockSeconds();
    if (now == s.lastSecond) return s.keepSearching;
    s.lastSecond = now;
    showClock(now);
    if (now >= s.deadline) s.keepSearching = 0;
    if (s.pollsThisSecond > 5) {
        s.pollInterval = (s.pollInterval / 5) * s.pollsThisSecond;
        s.pollCountdown = s.pollInterval;
    }
    s.pollsThisSecond = 0;
    return s.keepSearching;
}

} // namespace kelvo
