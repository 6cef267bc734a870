// The two entry points of the engine -- the program's move and the
// evaluation of the three best moves -- with time allotment, iterative
// deepening and the hand-over to the endgame solvers. The caller hands in
// the listener that is told what the search does and may stop it.
#pragma once

#include <cstdint>

#include "engine/midgame.h"
#include "engine/search_listener.h"

namespace kelvo {

extern const int LEVEL_SECONDS[9];

// The program's move for the opponent of sideToMove; sets expectedReply;
// currentBoard unchanged on return.
int chooseMove(SearchListener& listener);
// Ranks the moves of sideToMove, the best RANKED_MOVES (the tools may ask
// for more) exactly, and reports the ranking to the listener after every
// root move.
void evaluatePosition(SearchListener& listener);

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
// rule, and then no endgame solvers; rankedMoves: how many of the best moves
// evaluatePosition values exactly (ALL_MOVES: every move, so that each
// move's score is its own value and not a bound).
constexpr int32_t ALLOT_BY_LEVEL = -1;
constexpr int32_t NO_TIME_LIMIT = -2;
constexpr int ALL_MOVES = 64;
struct EngineOverrides {
    int32_t allotment = ALLOT_BY_LEVEL;
    int maxDepth = 0;
    int rankedMoves = RANKED_MOVES;
};
extern EngineOverrides engineOverrides;

// The engine as at start-up: search state, node counts, overrides, outcome.
void resetEngineState();

} // namespace kelvo
