// A position drawn as eight rows of eight characters, row 1 first:
// X black, O white, anything else empty; the border ring is set.
#include "support/test_support.h"

namespace kelvo {

Board boardFromRows(const std::array<const char*, 8>& rows) {
    Board board;
    uint8_t moves[100];
    setUpInitialPosition(board, moves);
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const char c = rows[row - 1][column - 1];
            board[squareAt(column, row)] = c == 'X' ? BLACK : c == 'O' ? WHITE : EMPTY;
        }
    }
    return board;
}

} // namespace kelvo
