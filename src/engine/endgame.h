// The endgame solvers: win/loss/draw first, then the exact final disc
// difference, counting discs only (empty squares count for nobody).
#pragma once

#include <cstdint>

#include "game/board.h"

namespace kelvo {

enum ExactForm { EXACT_AFTER_LOSS = 0, EXACT_AFTER_WIN = 1 };

// +1 a winning move is first, 0 a drawing move is first, -1 every move
// loses, WLD_STOPPED the search was stopped.
constexpr int WLD_STOPPED = -2;
int wldRoot();
int wldReplyNode(int k);
// A node below ply 1, side to move.
int wldNode(Colour side, uint8_t* list);
void exactRoot(ExactForm form);
int exactReplyNode(int k, ExactForm form);
int exactNode(Colour side, uint8_t* list, ExactForm form);

} // namespace kelvo
