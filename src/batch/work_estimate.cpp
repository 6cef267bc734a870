// The estimates.
#include "batch/work_estimate.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Below this many empty squares a review always solves (its midgame
// search ranks nothing there).
constexpr int ALWAYS_SOLVED_BELOW = 20;

} // namespace

double solveEstimate(int emptySquares) {
    return std::pow(3.0, std::min(emptySquares, 60) - 17);
}

int emptySquaresOf(const Board& board) {
    return 64 - countDiscs(board, BLACK) - countDiscs(board, WHITE);
}

double reviewEstimate(const PortableGame& game, int depth, int exactFrom) {
    const double midgame = std::pow(2.0, depth - 11);
    Replay replay(game.start, game.startSide);
    double total = 0;
    for (const uint8_t ply : game.plies) {
        if (ply != 0) {
            const int empties = emptySquaresOf(replay.position().board);
            const bool solved = empties < ALWAYS_SOLVED_BELOW || empties <= exactFrom;
            // Solving every move of a position costs about as much as
            // solving it with one empty square more.
            total += solved ? solveEstimate(empties + 1) : midgame;
        }
        if (!(ply == 0 ? replay.pass() : replay.move(ply, false)).empty()) break;
    }
    return total;
}

} // namespace kelvo
