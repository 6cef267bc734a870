// Position helpers on the game's rules (through the interchange's replay).
#include "protocol/positions.h"

namespace kelvo {

// Answers questions about a position either by trying moves on a Replay or by counting over the
// board's square numbers from 11 to 88. legalSquares and playedPosition both go through Replay, so
// a square listed by the first can be handed to the second.
std::vector<int> legalSquares(const Position& position) {
    std::vector<int> squares;
    for (int square = 11; square <= 88; ++square) {
        if (!isPlayingSquare(square) || position.board[square] != EMPTY) continue;
        Replay replay(position);
        if (replay.move(square, false).empty()) squares.push_back(square);
    }
    return squares;
}

Position playedPosition(const Position& position, int square) {
    if (square == 0) return {position.board, opponentOf(position.side)};
    Replay replay(position);
    // The returned problem text is dropped, so the caller must pass a legal square.
    replay.move(square, false);
    return replay.position();
}

int emptySquares(const Board& board) {
    int count = 0;
    for (int square = 11; square <= 88; ++square)
        count += isPlayingSquare(square) && board[square] == EMPTY;
    return count;
}

int discLead(const Position& position) {
    return countDiscs(position.board, position.side) -
           countDiscs(position.board, opponentOf(position.side));
}

} // namespace kelvo
