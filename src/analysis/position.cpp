// Positions: taking them from the game's board, playing moves, final
// scores and the names of moves.
#include "analysis/position.h"

#include "analysis/bitboard.h"
#include "analysis/moves.h"

namespace kelvo::analysis {

Position initialPosition() {
    // D5 = bit 35, E4 = bit 28 black; D4 = bit 27, E5 = bit 36 white.
    return {bitAt(35) | bitAt(28), bitAt(27) | bitAt(36)};
}

int boardSquare(int move) {
    if (move == PASS) return 0;
    // Bits count columns and rows from 0, squareAt from 1: move 19 is column 19 % 8 + 1 = 4 and
    // row 19 / 8 + 1 = 3, so D3.
    return squareAt(move % 8 + 1, move / 8 + 1);
}

Position positionFromBoard(const Board& board, Colour sideToMove) {
    Position position;
    for (int bit = 0; bit < 64; ++bit) {
        // A cell holding neither colour sets no bit, and that is how an empty square is
        // represented.
        const int cell = board[squareAt(bit % 8 + 1, bit / 8 + 1)];
        if (cell == sideToMove)
            position.player |= bitAt(bit);
        else if (cell == opponentOf(sideToMove))
            position.opponent |= bitAt(bit);
    }
    return position;
}

int emptyCount(const Position& position) {
    return 64 - countBits(position.player | position.opponent);
}

uint64_t legalMoveSet(const Position& position) {
    return legalMoves(position.player, position.opponent);
}

Position afterMove(const Position& position, int move) {
    // A pass changes no disc; only the roles swap, since the result is seen from the next mover's
    // side.
    if (move == PASS) return {position.opponent, position.player};
    const Bitboard flipped = flips(move, position.player, position.opponent);
    // The flipped discs leave the opponent's set and join the mover's with the new disc, which
    // keeps the two sets disjoint. Legality is not checked here.
    return {position.opponent & ~flipped, position.player | flipped | bitAt(move)};
}

bool gameOver(const Position& position) {
    // One side without a move merely passes, so both must be stuck.
    return legalMoves(position.player, position.opponent) == 0 &&
           legalMoves(position.opponent, position.player) == 0;
}

int finalScore(const Position& position, bool emptiesToWinner) {
    const int own = countBits(position.player);
    const int other = countBits(position.opponent);
    const int difference = own - other;
    if (!emptiesToWinner || difference == 0) return difference;
    const int empties = 64 - own - other;
    // With 30 discs against 20, the 14 empties turn 10 into 24, and -10 into -24 for the other
    // side; a draw returned earlier stays 0.
    return difference > 0 ? difference + empties : difference - empties;
}

std::string moveName(int move) {
    if (move == PASS) return "--";
    if (move < 0 || move > 63) return "??";
    return {static_cast<char>('A' + move % 8), static_cast<char>('1' + move / 8)};
}

int moveFromName(const std::string& name) {
    if (name == "--" || name == "PS" || name == "ps") return PASS;
    if (name.size() != 2) return -1;
    // Clearing bit 0x20 turns a lower-case letter into its capital, so d3 gives 2 * 8 + 3 = 19.
    const char column = static_cast<char>(name[0] & ~0x20);
    if (column < 'A' || column > 'H' || name[1] < '1' || name[1] > '8') return -1;
    return (name[1] - '1') * 8 + (column - 'A');
}

} // namespace kelvo::analysis
