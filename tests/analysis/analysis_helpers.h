// What the tests of the analysis solver share: random positions by random
// legal play, a plain minimax to check scores against, and the game's own
// board for a position.
#pragma once

#include <random>

#include "analysis/position.h"
#include "game/board.h"

namespace kelvo::analysis {

// A position after random legal play from the start (passes as the rules
// want them) with `empties` empty squares and a move for the side to move;
// false when the game ended before (the caller tries again). blackToMove
// tells whose move it is.
bool randomPosition(std::mt19937& rng, int empties, Position& position, bool& blackToMove);

// The mover's final score with perfect play, every line tried, no pruning.
int minimaxScore(const Position& position, bool emptiesToWinner);

// The game's board of a position, and which colour is to move on it.
Board boardOf(const Position& position, bool blackToMove);

} // namespace kelvo::analysis
