// Small questions about positions that the session and the solvers ask:
// the legal moves, the position after a move or a pass, the final score.
#pragma once

#include <vector>

#include "interchange/portable_game.h"

namespace kelvo {

// The side to move's legal squares, in board order.
std::vector<int> legalSquares(const Position& position);
// After the side to move plays a legal square (0: passes).
Position playedPosition(const Position& position, int square);
int emptySquares(const Board& board);
// The side to move's discs minus the other side's; empty squares count
// for nobody, as the game engine counts them.
int discLead(const Position& position);

} // namespace kelvo
