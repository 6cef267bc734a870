// The depth rule's table, from the measurements in docs/performance.md.
#include "protocol/depth_rule.h"

#include <algorithm>

namespace kelvo {

int DepthRule::solverEmpties(int depth) const {
    if (solveFrom >= 0) return solveFrom;
    return std::clamp(depth + 6, 10, 22);
}

std::string DepthRule::text() const {
    return "depth + 6 empty squares (at least 10, at most 22)";
}

} // namespace kelvo
