// The depth rule's table, from the measurements in docs/performance.md.
#include "protocol/depth_rule.h"

#include <algorithm>

namespace kelvo {

int DepthRule::solverEmpties(int depth) const {
    if (solveFrom >= 0) return solveFrom;
    // Measured (bench/solver-threshold.sh): the game engine's solvers take
    // as long as the midgame search at depth D from about D + 2 empty
    // squares on; below 10 they take no time worth saving, and beyond 20
    // their time grows far faster than the midgame's.
    return std::clamp(depth + 2, 10, 20);
}

std::string DepthRule::text() const {
    if (solveFrom >= 0) return std::to_string(solveFrom) + " empty squares";
    return "depth + 2 empty squares (at least 10, at most 20)";
}

} // namespace kelvo
