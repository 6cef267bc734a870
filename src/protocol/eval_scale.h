// The game engine's midgame evaluations in discs. The engine values moves
// in its own units (the game's search panel shows a fiftieth of them); the
// protocol, and anything that compares them with real results, wants the
// final disc difference they foretell. The conversion is linear, fitted on
// positions whose perfect-play result is known: the positions of the WTHOR
// tournament games at 24 empty squares (docs/evaluation-in-discs.md, made
// again by tools/kelvo_eval_fit.cpp).
#pragma once

namespace kelvo {

// discs = EVAL_DISCS_PER_UNIT x value + EVAL_DISCS_OFFSET
extern const double EVAL_DISCS_PER_UNIT;
extern const double EVAL_DISCS_OFFSET;

// A value of evaluatePosition's ranking or of chooseMove's midgame search,
// for the side it was searched for, as a disc difference for that side.
double discsOfEvaluation(int value);

} // namespace kelvo
