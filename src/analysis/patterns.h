// The patterns of the evaluation that orders the solver's moves: groups of
// squares whose contents (empty, mover's, opponent's) index a table of
// weights. Each pattern is read at one place of the board in each of the
// board's orientations, so that its instances in every corner or along
// every edge share one table. Indices count each square in base 3, the
// first square lowest: 0 empty, 1 the mover's disc, 2 the opponent's.
//
//   pattern            squares (in the A1 corner or along row 1)   instances
//   EDGE_X             A1..H1, B2, G2                              4
//   CORNER_3X3         A1 B1 C1 A2 B2 C2 A3 B3 C3                  4
//   CORNER_2X5         A1..E1, A2..E2                              8
//   ROW_2, 3, 4        the row                                     4 each
//   DIAGONAL_8..4      the diagonal of that length                 2 or 4
//
// A diagonal's squares count from its end on the lower column.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/bitboard.h"

namespace kelvo::analysis {

enum Pattern {
    EDGE_X,
    CORNER_3X3,
    CORNER_2X5,
    ROW_2,
    ROW_3,
    ROW_4,
    DIAGONAL_8,
    DIAGONAL_7,
    DIAGONAL_6,
    DIAGONAL_5,
    DIAGONAL_4,
    PATTERN_TYPES
};

// Table sizes and where each table starts in one stage's weights; after
// the patterns come the mover's mobility (0..MAX_MOBILITY) and the
// opponent's.
constexpr int PATTERN_SIZE[PATTERN_TYPES] = {59049, 19683, 59049, 6561, 6561, 6561,
                                             6561,  2187,  729,   243,  81};
// How many squares each pattern has.
constexpr int PATTERN_SQUARES[PATTERN_TYPES] = {10, 9, 10, 8, 8, 8, 8, 7, 6, 5, 4};
constexpr int MAX_MOBILITY = 39;
constexpr int patternOffset(int type) {
    int offset = 0;
    for (int t = 0; t < type; ++t) offset += PATTERN_SIZE[t];
    return offset;
}
constexpr int MOBILITY_OFFSET = patternOffset(PATTERN_TYPES);
constexpr int STAGE_WEIGHTS = MOBILITY_OFFSET + 2 * (MAX_MOBILITY + 1);

// Every instance of every pattern: 4 + 4 + 8 + 3 x 4 + 2 + 4 x 4.
constexpr int PATTERN_INSTANCES = 46;
// The features of a position: one index per instance into the stage's
// weights (its table's offset included), then the two mobilities.
constexpr int FEATURES = PATTERN_INSTANCES + 2;

void positionFeatures(Bitboard own, Bitboard opponent, std::array<int, FEATURES>& features);

// The index of the same contents read the other way round: along a line
// from its other end (for EDGE_X with its two X squares swapped), a 3 x 3
// block across its diagonal. The board's symmetries map one onto the
// other, so both share one weight. CORNER_2X5 has no such reading; it is
// its own index.
int mirroredIndex(int type, int index);

} // namespace kelvo::analysis
