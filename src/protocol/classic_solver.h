// The exact and win/loss/draw answers from the game engine's own endgame
// solvers, run as the program runs them for its move: midgame iterations
// to order the moves, then the win/loss/draw solver, then the exact score
// of a win or a loss. They know only the best move of a position, so every
// move's value is the best value of the position after it.
#pragma once

#include "protocol/endgame_solver.h"

namespace kelvo {

class ClassicSolver final : public EndgameSolver {
  public:
    SolveAnswer solve(const SolveRequest& request) override;
};

} // namespace kelvo
