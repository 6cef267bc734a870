// The exact and win/loss/draw answers the protocol gives in the endgame,
// behind one small interface: the game engine's own solvers are one
// implementation (classic_solver.h), a faster solver another.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "interchange/portable_game.h"

namespace kelvo {

// A root move and its value with perfect play: the final disc difference
// for the side to move (empty squares counting for nobody), or with
// winLossDraw only +1 (a win), 0 (a draw) or -1 (a loss).
struct SolvedMove {
    int square = 0; // 11..88, 0 a pass
    int score = 0;
};

struct SolveRequest {
    Position position;
    bool winLossDraw = false;
    // Every legal move's value, not only the best one's.
    bool allMoves = false;
    // Raised (by the input's reader) to end the solve soon.
    const std::atomic<bool>* stop = nullptr;
    // With allMoves, each move as its value is settled, with the nodes so far.
    std::function<void(const SolvedMove&, uint64_t nodes)> onMove;
};

struct SolveAnswer {
    // False when the stop ended the solve: `moves` then holds only the
    // moves settled before (with allMoves), or nothing.
    bool complete = false;
    // Best first: every legal move with allMoves, else the best one. A
    // side that must pass has the pass as its one move.
    std::vector<SolvedMove> moves;
    // The line of play from the position that reaches the best value, as
    // far as the solver knows it (at least the best move).
    std::vector<int> line;
    uint64_t nodes = 0;
};

class EndgameSolver {
  public:
    virtual ~EndgameSolver() = default;
    // The position may not be over.
    virtual SolveAnswer solve(const SolveRequest& request) = 0;
};

} // namespace kelvo
