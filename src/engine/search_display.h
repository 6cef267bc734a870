// The search display in the status panel: depth, move and reply being
// calculated, selected line, score, nodes, speed and the two times.
#pragma once

#include <cstdint>

namespace kelvo {

void drawSearchLabels();
void showClock(int32_t now);
void showAllotted();
void showDepth(int depth);
void showRootMove(int square);
void showReply(int square);
void showSelectedLine();
void showMidgameScore(int value);
void showRankedMoves();

} // namespace kelvo
