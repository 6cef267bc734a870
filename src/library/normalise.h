// The canonical orientation of games: every stored game is turned so that
// its first move is F5, and two merging rules hold together openings that
// reach the same position in different move orders.
#pragma once

#include <cstdint>

namespace kelvo {

enum NormaliseCase : int16_t {
    NORMALISE_PLAIN = 0,
    NORMALISE_TRANSPOSED = 1,
    NORMALISE_REORDERED = 2,
};

// Entry 0 the normalised first move, entry i the normalised move i + 1.
extern uint8_t normalisedMoves[100];

// The image of a square under the symmetry chosen by the game's first move.
int normaliseSquare(int square);
// Rows and columns exchanged; 0 stays 0.
int transposeSquare(int square);
// Normalises moves 1..n of the game into normalisedMoves.
NormaliseCase normaliseGame(int n);
// A square read from a normalised list, turned into the board's orientation.
int turnBackSquare(int stored, NormaliseCase normaliseCase);

} // namespace kelvo
