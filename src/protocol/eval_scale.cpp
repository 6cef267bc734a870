// The fitted conversion of the engine's evaluations to discs.
#include "protocol/eval_scale.h"

namespace kelvo {

const double EVAL_DISCS_PER_UNIT = 1.0 / 50.0;
const double EVAL_DISCS_OFFSET = 0.0;

double discsOfEvaluation(int value) {
    return EVAL_DISCS_PER_UNIT * value + EVAL_DISCS_OFFSET;
}

} // namespace kelvo
