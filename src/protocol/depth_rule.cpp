// The depth rule's table, from the measurements in docs/performance.md.
#include "protocol/depth_rule.h"

#include <algorithm>

namespace kelvo {

int DepthRule::solverEmpties(int depth) const {
    if (solveFrom >= 0) return solveFrom;
    // Measured the same way for the analysis solver: it takes as long as
    // the midgame search at depth D from about D + 6 empty squares on (16
    // at depth 10, 24 at depth 16); below 12 it takes no time at all, and
    // beyond 24 its time grows fivefold for every two squares more.
    if (kind == SolverKind::ANALYSIS) return std::clamp(depth + 6, 12, 24);
    // Measured (bench/solver-threshold.sh): the game engine's solvers take
    // as long as the midgame search at depth D from about D + 2 empty
    // squares on; below 10 they take no time worth saving, and beyond 20
    // their time grows far faster than the midgame's.
    return std::clamp(depth + 2, 10, 20);
}

std::string DepthRule::text() const {
    if (solveFrom >= 0) return std::to_string(solveFrom) + " empty squares";
    if (kind == SolverKind::ANALYSIS) return "depth + 6 empty squares (at least 12, at most 24)";
    return "depth + 2 empty squares (at least 10, at most 20)";
}

} // namespace kelvo
