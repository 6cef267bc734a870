// Move values: the engine values moves, not positions. What a move's value
// holds depends on the plies left to the depth limit.
#pragma once

#include <cstdint>

#include "game/board.h"

namespace kelvo {

// 14 in the centre block and on the inner rows and columns; corners, the
// squares next to them along the edges (C) and diagonally (X) depend on the
// corner, the matching square and the stage.
int squareValue(int square, Colour mover);
// The eight cells from one corner (first) to the next, step apart.
int edgeValue(int first, int step, Colour colour);
// The same from the edge's cells as bytes (bit i: cell i from the first
// corner), colour's and its opponent's.
int edgeScore(unsigned own, unsigned opp);
int weightedMobility(Colour colour);
// The same, and colour's legal moves, every square counted: the move
// generation of the next node, which has just this position and side to
// move, takes them from here instead of finding them again.
int weightedMobility(Colour colour, uint64_t& moves);
// The scale of weightedMobility for t = twice the weighted move count:
// linear to 24, then flatter in two pieces that meet at 24 and 40.
int mobilityCurve(int t);
int discTerm(int lead);
// Right after makeMove (square, opponent XOR 1) at the move's ply.
int moveValue(int square, Colour opponent);
// The same, and the opponent's legal moves when the value counted them
// (two and three plies before the depth limit), else MOVES_NOT_KNOWN.
int moveValue(int square, Colour opponent, uint64_t& replies);
// Never a set of legal moves: a move needs a disc beyond it, so not every
// square can be one.
constexpr uint64_t MOVES_NOT_KNOWN = ~uint64_t{0};
// The value at remaining depth 1 before the move is made.
int lastMoveValue(int square, Colour mover, int flips);

} // namespace kelvo
