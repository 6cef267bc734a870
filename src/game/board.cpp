// The rules as the game applies them on currentBoard: legality, playing a
// move with its flips, counting the legal moves of a colour. The search
// keeps its own board and move maker; this one serves the game record.
#include "game/board.h"

#include <cstring>

#include "game/game_record.h"

namespace kelvo {

void setUpInitialPosition(Board& board, uint8_t moveList[100]) {
    board.fill(EMPTY);
    std::memset(moveList, 0, 100);
    for (int i = 0; i < 10; ++i) {
        board[i] = BORDER;
        board[90 + i] = BORDER;
        board[i * 10] = BORDER;
        board[i * 10 + 9] = BORDER;
    }
    board[44] = WHITE;
    board[55] = WHITE;
    board[45] = BLACK;
    board[54] = BLACK;
}

int playMove(int square, Colour colour) {
    // Only a playing square can take a disc, and only a colour can play;
    // together they keep every walk below inside the board, since each one
    // stops on the border ring.
    if (!isPlayingSquare(square) || !isColour(colour) || currentBoard[square] != EMPTY) return 0;
    const Colour opponent = opponentOf(colour);
    bool flipped = false;
    for (int direction : DIRECTIONS) {
        int p = square + direction;
        int passed = 0;
        while (currentBoard[p] == opponent) {
            p += direction;
            ++passed;
        }
        if (passed == 0 || currentBoard[p] != colour) continue;
        for (int q = square + direction; q != p; q += direction) {
            currentBoard[q] = static_cast<int8_t>(colour);
        }
        flipped = true;
    }
    if (!flipped) return 0;
    currentBoard[square] = static_cast<int8_t>(colour);
    return 1;
}

int isLegalMove(int square, Colour colour) {
    // The square itself is not looked at (callers know it is empty), but a
    // number that names no playing square, or a side that is no colour, is
    // never legal.
    if (!isPlayingSquare(square) || !isColour(colour)) return 0;
    const Colour opponent = opponentOf(colour);
    for (int direction : DIRECTIONS) {
        int p = square + direction;
        if (currentBoard[p] != opponent) continue;
        while (currentBoard[p] == opponent) p += direction;
        if (currentBoard[p] == colour) return 1;
    }
    return 0;
}

int countLegalMoves(Colour colour) {
    int count = 0;
    for (int square = 11; square <= 88; ++square) {
        if (currentBoard[square] == EMPTY && isLegalMove(square, colour)) ++count;
    }
    return count;
}

} // namespace kelvo
