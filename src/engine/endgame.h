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
// The node at ply 2 (rootSide to move) on the search board, with the list
// of squares its reply built.
int wldNode(uint8_t* list);
void exactRoot(ExactForm form);
int exactReplyNode(int k, ExactForm form);
// The same for the exact solver; its window is bestAt[0] and bestAt[1].
int exactNode(uint8_t* list, ExactForm form);

} // namespace kelvo
