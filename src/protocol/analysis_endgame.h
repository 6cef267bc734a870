// The exact and win/loss/draw answers from the analysis solver, behind the
// protocol's solver interface: a search with its own transposition table,
// kept from one answer to the next, so that the hints of a game's last
// moves build on what the earlier ones learnt.
#pragma once

#include <cstddef>
#include <memory>

#include "protocol/endgame_solver.h"

namespace kelvo {

namespace analysis {
class Solver;
}

class AnalysisEndgame final : public EndgameSolver {
  public:
    explicit AnalysisEndgame(size_t tableMebibytes = 64);
    ~AnalysisEndgame() override;
    SolveAnswer solve(const SolveRequest& request) override;

  private:
    std::unique_ptr<analysis::Solver> solver_;
};

} // namespace kelvo
