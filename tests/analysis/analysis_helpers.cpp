// The helpers of the analysis tests (see analysis_helpers.h).
#include "analysis_helpers.h"

#include <algorithm>
#include <bit>

namespace kelvo::analysis {

bool randomPosition(std::mt19937& rng, int empties, Position& position, bool& blackToMove) {
    position = initialPosition();
    blackToMove = true;
    while (emptyCount(position) > empties) {
        const uint64_t moves = legalMoveSet(position);
        if (moves == 0) {
            // A game that ends too early leaves its final position in `position`, so the caller
            // must not use it after false.
            if (gameOver(position)) return false;
            position = afterMove(position, PASS);
            blackToMove = !blackToMove;
            continue;
        }
        int pick = static_cast<int>(rng() % static_cast<unsigned>(std::popcount(moves)));
        // Dropping the lowest set bit `pick` times leaves the chosen move lowest: from bits 1, 2
        // and 4, a pick of 2 drops 1 and 2 and plays 4.
        uint64_t set = moves;
        while (pick-- > 0) set &= set - 1;
        position = afterMove(position, std::countr_zero(set));
        blackToMove = !blackToMove;
    }
    // The right number of empty squares can still leave the mover without a move, and that is
    // refused too.
    return legalMoveSet(position) != 0;
}

int minimaxScore(const Position& position, bool emptiesToWinner) {
    const uint64_t moves = legalMoveSet(position);
    if (moves == 0) {
        if (gameOver(position)) return finalScore(position, emptiesToWinner);
        // The side moving after this pass has a move, since gameOver was ruled out, so two passes
        // never follow each other.
        return -minimaxScore(afterMove(position, PASS), emptiesToWinner);
    }
    // Lies below every possible score, so the first move tried replaces it.
    int best = -100;
    for (uint64_t set = moves; set != 0; set &= set - 1)
        best = std::max(best,
                        -minimaxScore(afterMove(position, std::countr_zero(set)), emptiesToWinner));
    return best;
}

Board boardOf(const Position& position, bool blackToMove) {
    Board board;
    board.fill(BORDER);
    // A position stores the side to move and its opponent, not colours, so blackToMove decides
    // which set is black.
    const uint64_t black = blackToMove ? position.player : position.opponent;
    const uint64_t white = blackToMove ? position.opponent : position.player;
    for (int bit = 0; bit < 64; ++bit) {
        const int square = squareAt(bit % 8 + 1, bit / 8 + 1);
        board[square] = (black >> bit & 1) ? BLACK : (white >> bit & 1) ? WHITE : EMPTY;
    }
    return board;
}

} // namespace kelvo::analysis
