// The board: a 10 x 10 mailbox of signed bytes whose outer ring is border,
// squares row x 10 + column (A1 = 11, H8 = 88), and the rules as the game
// applies them on currentBoard.
#pragma once

#include <array>
#include <cstdint>

namespace kelvo {

using Board = std::array<int8_t, 100>;
using Colour = int16_t; // BLACK or WHITE, sign-extended

constexpr int8_t EMPTY = 0;
constexpr int8_t BORDER = 1;
constexpr int8_t WHITE = -4; // 252 as a byte
constexpr int8_t BLACK = -3; // 253 as a byte

constexpr Colour opponentOf(Colour colour) {
    return static_cast<Colour>(colour ^ 1);
}
constexpr bool isColour(Colour colour) {
    return colour == BLACK || colour == WHITE;
}
constexpr int squareAt(int column, int row) {
    return row * 10 + column;
}
constexpr bool isPlayingSquare(int square) {
    return square >= 11 && square <= 88 && square % 10 != 0 && square % 10 != 9;
}

constexpr int DIRECTIONS[8] = {1, -1, 10, -10, 9, -9, 11, -11};

// Clears board and move list, sets the border and the four initial discs.
void setUpInitialPosition(Board& board, uint8_t moveList[100]);
// On currentBoard: 1 when legal and played, 0 otherwise (board unchanged).
int playMove(int square, Colour colour);
int isLegalMove(int square, Colour colour);
int countLegalMoves(Colour colour);

} // namespace kelvo
