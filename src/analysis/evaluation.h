// The evaluation that orders the solver's moves where many squares are
// empty: the final disc difference the mover can expect, estimated from
// the patterns of the board and the mobility of both sides (patterns.h),
// with weights for each stage of the game learnt from tournament games by
// kelvo-build-evaluation and built into the library (data/analysis.weights).
// It only ever orders moves and sets the first window: the solver's scores
// are exact whatever it says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/bitboard.h"

namespace kelvo::analysis {

// Stages of FIRST_STAGE_EMPTIES.. empty squares, STAGE_EMPTIES each; the
// first and the last stage also serve the positions below and above.
constexpr int EVALUATION_STAGES = 10;
constexpr int FIRST_STAGE_EMPTIES = 8;
constexpr int STAGE_EMPTIES = 4;
// Weights are whole eighths of a disc.
constexpr int WEIGHT_UNITS = 8;

constexpr int stageOf(int empties) {
    const int stage = (empties - FIRST_STAGE_EMPTIES) / STAGE_EMPTIES;
    return stage < 0 ? 0 : stage >= EVALUATION_STAGES ? EVALUATION_STAGES - 1 : stage;
}

// In discs, for the side owning `own`, to move; 0 everywhere when the
// library was built without weights.
int evaluate(Bitboard own, Bitboard opponent);
bool evaluationLoaded();

// The weights file:
//   0-7    "KELVOEV1"
//   8      number of stages (EVALUATION_STAGES)
//   9      empty squares of the first stage (FIRST_STAGE_EMPTIES)
//   10     empty squares per stage (STAGE_EMPTIES)
//   11     weight units per disc (WEIGHT_UNITS)
//   12-    the stages in turn: every weight of the stage (STAGE_WEIGHTS,
//          patterns.h) that is its own pattern's canonical index (not
//          above its mirrored index) in index order, as signed bytes; a 0
//          byte is followed by a count byte n (1-255) and stands for n
//          weights of 0.
// `weights` holds EVALUATION_STAGES x STAGE_WEIGHTS values, a mirrored
// index carrying the same weight as its canonical one.
std::vector<uint8_t> encodeWeights(const std::vector<int8_t>& weights);
// False when the bytes are not such a file (weights then empty).
bool decodeWeights(const uint8_t* bytes, size_t size, std::vector<int8_t>& weights);
// The canonical index of a weight of a stage (patterns.h's mirror).
int canonicalWeight(int weight);

} // namespace kelvo::analysis
