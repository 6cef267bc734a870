// The fitted conversion of the engine's evaluations to discs: the table
// kelvo-eval-fit prints for every 100th WTHOR game (1269 positions at 24
// empty squares), depths 2 to 12.
#include "protocol/eval_scale.h"

#include <algorithm>

namespace kelvo {

namespace {

constexpr EvaluationFit FITS[LAST_FITTED_DEPTH - FIRST_FITTED_DEPTH + 1] = {
    {0.060553, 19.7551}, // depth 2
    {0.050900, -7.9390}, // depth 3
    {0.048284, -1.8268}, // depth 4
    {0.046378, -6.7836}, // depth 5
    {0.044467, -1.7903}, // depth 6
    {0.042954, -6.1796}, // depth 7
    {0.040114, -1.9751}, // depth 8
    {0.038764, -5.2927}, // depth 9
    {0.036782, -2.1766}, // depth 10
    {0.035351, -4.6828}, // depth 11
    {0.033559, -2.4427}, // depth 12
};

} // namespace

EvaluationFit evaluationFit(int depth) {
    depth = std::max(depth, FIRST_FITTED_DEPTH);
    while (depth > LAST_FITTED_DEPTH) depth -= 2;
    return FITS[depth - FIRST_FITTED_DEPTH];
}

double discsOfEvaluation(int value, int depth) {
    const EvaluationFit fit = evaluationFit(depth);
    return fit.slope * value + fit.offset;
}

} // namespace kelvo
