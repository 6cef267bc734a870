// The canonical orientation of games. The symmetry that turns the game's
// first move into F5 is applied to every move; then two merging rules make
// openings that reach one position by different move orders look alike:
// F5 F6 E6 D6 is held as its mirror F5 F6 E6 F4, and F5 D6 C4 D3 C3 as
// F5 D6 C3 D3 C4.
#include "library/normalise.h"

#include <cstring>

#include "game/game_record.h"

namespace kelvo {

uint8_t normalisedMoves[100] = {};

namespace {

constexpr int F5 = 56, E6 = 65, D3 = 34, F6 = 66, D6 = 64, C4 = 43, C3 = 33;

} // namespace

int normaliseSquare(int square) {
    if (gameRecord.moveCount < 1 || square == 0) return square;
    const int row = square / 10;
    const int column = square % 10;
    // Each map is its own inverse, so the same call also turns a canonical
    // square back into the orientation of the game.
    switch (gameRecord.moves[1]) {
    case F5: return square;
    case E6: return column * 10 + row;             // A1-H8 diagonal
    case D3: return (9 - column) * 10 + (9 - row); // A8-H1 diagonal
    default: return (9 - row) * 10 + (9 - column); // half turn (C4)
    }
}

int transposeSquare(int square) {
    return square % 10 * 10 + square / 10;
}

NormaliseCase normaliseGame(int n) {
    // Entries past n read as 0: the rules look at entries 1..4 whatever n is.
    std::memset(normalisedMoves, 0, sizeof normalisedMoves);
    if (n < 0) n = 0;
    if (n > MAX_PLIES) n = MAX_PLIES;
    for (int i = 0; i < n; ++i)
        normalisedMoves[i] = static_cast<uint8_t>(normaliseSquare(gameRecord.moves[i + 1]));

    uint8_t* const m = normalisedMoves;
    if (m[1] == F6 && m[2] == E6 && m[3] == D6) {
        for (int i = 3; i < n; ++i) m[i] = static_cast<uint8_t>(transposeSquare(m[i]));
        return NORMALISE_TRANSPOSED;
    }
    if (m[2] == C4 && m[3] == D3 && m[4] == C3) {
        m[2] = C3;
        m[4] = C4;
        return NORMALISE_REORDERED;
    }
    return NORMALISE_PLAIN;
}

int turnBackSquare(int stored, NormaliseCase normaliseCase) {
    const int square = normaliseSquare(stored);
    return normaliseCase == NORMALISE_TRANSPOSED ? transposeSquare(square) : square;
}

} // namespace kelvo
