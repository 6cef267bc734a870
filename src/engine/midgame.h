// One iteration of the iterative deepening: fail-hard alpha-beta in negamax
// form over move values, with the window kept in the per-ply arrays.
#pragma once

#include <cstdint>

#include "game/board.h"

namespace kelvo {

// How many moves the evaluation's ranking keeps exact; the others only need
// to fail low against the last of them.
constexpr int RANKED_MOVES = 3;
// Below every move value: the bound nothing has beaten yet, and the score of
// a move not ranked yet.
constexpr int MINUS_INFINITY = -9999;

void searchRoot();
void rankRoot();
int replyNode(int k);
// A node below ply 1 with side to move; legal: side's legal moves there, or
// MOVES_NOT_KNOWN (the node finds them itself).
int innerNode(Colour side, uint8_t* list, uint64_t legal);
int lastPlyNode(Colour side, uint8_t* list, uint64_t legal);

} // namespace kelvo
