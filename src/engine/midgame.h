// One iteration of the iterative deepening: fail-hard alpha-beta in negamax
// form over move values, with the window kept in the per-ply arrays.
#pragma once

#include <cstdint>

#include "game/board.h"

namespace kelvo {

void searchRoot();
void rankRoot();
int replyNode(int k);
int innerNode(Colour side, uint8_t* list);
int lastPlyNode(Colour side, uint8_t* list);

} // namespace kelvo
