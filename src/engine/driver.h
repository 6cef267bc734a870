// The two entry points of the engine -- the program's move and the
// evaluation of the three best moves -- with time allotment, iterative
// deepening, the hand-over to the endgame solvers and the input poll.
#pragma once

#include <cstdint>

namespace kelvo {

extern const int LEVEL_SECONDS[9];

// The program's move for the opponent of sideToMove; sets expectedReply;
// currentBoard unchanged on return.
int chooseMove();
// Shows the three best moves of sideToMove with their scores.
void evaluatePosition();

// What the move's allotment and its deepest midgame iteration are.
int32_t allottedSeconds(int level, int levelNineClock, int empties);
int maxDepthFor(int empties);

// How the last chooseMove ended: the win/loss/draw verdict (NOT_SOLVED when
// that solver did not run), whether the endgame solvers finished, and then
// the exact final disc difference for the program's colour (0 after a draw
// verdict).
constexpr int NOT_SOLVED = -3;
struct SearchOutcome {
    int verdict = NOT_SOLVED;
    bool solved = false;
    int score = 0;
};
extern SearchOutcome lastOutcome;

// The tools' handles on a search (kelvo-solve, kelvo-bench); play never sets
// them. allotment: seconds per move instead of the level's (NO_TIME_LIMIT:
// none); maxDepth: the deepest midgame iteration instead of the empties'
// rule, and then no endgame solvers.
constexpr int32_t ALLOT_BY_LEVEL = -1;
constexpr int32_t NO_TIME_LIMIT = -2;
struct EngineOverrides {
    int32_t allotment = ALLOT_BY_LEVEL;
    int maxDepth = 0;
};
extern EngineOverrides engineOverrides;
void resetEngineOverrides();

} // namespace kelvo
