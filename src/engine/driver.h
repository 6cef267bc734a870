// The two entry points of the engine -- the program's move and the
// evaluation of the three best moves -- with time allotment, iterative
// deepening, the hand-over to the endgame solvers and the input poll.
#pragma once

#include <cstdint>

extern const int LEVEL_SECONDS[9];

// The program's move for the opponent of sideToMove; sets expectedReply;
// currentBoard unchanged on return.
int chooseMove();
// Shows the three best moves of sideToMove with their scores.
void evaluatePosition();
// Run by every undoMove: counts the node and polls keyboard and clock.
int pollInput();
