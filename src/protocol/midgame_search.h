// The game engine's midgame searches as the protocol runs them, on a
// position handed in rather than the game in memory: the evaluation's
// ranking of the best moves for a hint, and the program's choice of a
// move for go. Both stop at the engine's next poll once the stop is
// raised. The engine's state is global: one search at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "interchange/portable_game.h"

namespace kelvo {

// The engine deepens from 2 plies and never beyond 20.
constexpr int SHALLOWEST_MIDGAME_DEPTH = 2;
constexpr int DEEPEST_MIDGAME_DEPTH = 20;

// A ranked root move: the move, the reply the search expects (0 a pass,
// -1 not known) and its value in the engine's units.
struct RankedEvaluation {
    int move = 0;
    int reply = -1;
    int value = 0;
};

// Ranks the moves of the side to move, the best `count` of them exactly,
// at depths 2, 3, ... up to `depth`; after each finished depth, every root
// move best first (the first `count` with their own values, the others
// with bounds they stay under) and the nodes so far. The position needs at
// least 20 empty squares (the evaluation refuses fewer) and a legal move.
// Returns the nodes searched.
uint64_t rankMoves(const Position& position, int depth, int count, const std::atomic<bool>* stop,
                   const std::function<void(int depth, const std::vector<RankedEvaluation>& ranking,
                                            uint64_t nodes)>& onDepth);

struct MidgameChoice {
    int move = 0;
    bool haveValue = false;
    int value = 0; // of the line chosen, in the engine's units
    int depth = 0; // of the last iteration begun
    uint64_t nodes = 0;
};

// The move the engine chooses for the side to move (which has a legal
// move) with iterations up to `depth`, as in play but with no clock and no
// endgame solvers.
MidgameChoice chooseMidgameMove(const Position& position, int depth, const std::atomic<bool>* stop);

} // namespace kelvo
