// The game engine's midgame evaluations in discs. The engine values moves
// in its own units (the game's search panel shows a fiftieth of them); the
// protocol, and anything that compares them with real results, wants the
// final disc difference they foretell. The conversion is linear for each
// search depth -- the values swing between odd and even depths and grow
// with the depth -- fitted on positions whose perfect-play result is
// known: the positions of the WTHOR tournament games at 24 empty squares
// (docs/evaluation-in-discs.md; tools/kelvo_eval_fit.cpp makes it again).
#pragma once

namespace kelvo {

// discs = slope x value + offset at one depth.
struct EvaluationFit {
    double slope;
    double offset;
};

// The fits of depths 2 to 12; a deeper search takes the deepest fitted
// depth of the same parity.
constexpr int FIRST_FITTED_DEPTH = 2;
constexpr int LAST_FITTED_DEPTH = 12;
EvaluationFit evaluationFit(int depth);

// A value of evaluatePosition's ranking or of chooseMove's midgame search
// at `depth`, for the side it was searched for, as a disc difference for
// that side.
double discsOfEvaluation(int value, int depth);

} // namespace kelvo
