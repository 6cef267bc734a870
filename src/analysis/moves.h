// Move generation on bitboards: the legal moves of a side, the discs a move
// flips. Both work on whole lines at once, with shifts and masks or with
// small tables indexed by a line's cells; no board of cells is ever walked.
#pragma once

#include <array>

#include "analysis/bitboard.h"

namespace kelvo::analysis {

namespace detail {

// For the last empty square, where every other square holds a disc: on a
// line of eight cells, how many a move at `position` flips when `own`
// marks the mover's cells (the position's own bit is not looked at) and
// every other cell is the opponent's. A run that reaches the end of the
// line closes nothing.
struct LastLineCounts {
    std::array<std::array<uint8_t, 256>, 8> count{};
    constexpr LastLineCounts() {
        for (int position = 0; position < 8; ++position) {
            for (int own = 0; own < 256; ++own) {
                int flipped = 0;
                for (const int step : {1, -1}) {
                    int run = 0;
                    int k = position + step;
                    while (k >= 0 && k < 8 && (own >> k & 1) == 0) {
                        ++run;
                        k += step;
                    }
                    if (k >= 0 && k < 8) flipped += run;
                }
                count[position][own] = static_cast<uint8_t>(flipped);
            }
        }
    }
};
inline constexpr LastLineCounts LAST_LINE;

// The two diagonals through each square.
struct Diagonals {
    std::array<Bitboard, 64> rising{};  // column - row constant (A1 to H8)
    std::array<Bitboard, 64> falling{}; // column + row constant (H1 to A8)
    constexpr Diagonals() {
        for (int square = 0; square < 64; ++square)
            for (int other = 0; other < 64; ++other) {
                if (other % 8 - other / 8 == square % 8 - square / 8)
                    rising[square] |= bitAt(other);
                if (other % 8 + other / 8 == square % 8 + square / 8)
                    falling[square] |= bitAt(other);
            }
    }
};
inline constexpr Diagonals DIAGONALS;

// Flips on a line of eight cells, for a move at `position`. Only the six
// inner cells can be inside a run, so the opponent's cells are looked at
// through those.
struct LineFlips {
    // [position][opponent's inner cells 1-6 as bits 0-5]: on each side the
    // cell just past the run of opponent's cells next to `position`, where
    // an own disc closes the run; none when no run is there or it reaches
    // the end of the line.
    std::array<std::array<uint8_t, 64>, 8> closing{};
    // [position][closing cells]: the cells between `position` and them.
    std::array<std::array<uint8_t, 256>, 8> flipped{};
    // A byte of a column's cells (row 1 lowest) back on column A.
    std::array<Bitboard, 256> toColumn{};
    constexpr LineFlips() {
        for (int position = 0; position < 8; ++position) {
            for (int inner = 0; inner < 64; ++inner) {
                const int opponent = inner << 1;
                for (const int step : {1, -1}) {
                    int k = position + step;
                    while (k >= 0 && k < 8 && (opponent >> k & 1)) k += step;
                    if (k >= 0 && k < 8 && k != position + step)
                        closing[position][inner] |= static_cast<uint8_t>(1 << k);
                }
            }
            for (int closers = 0; closers < 256; ++closers)
                for (const int step : {1, -1}) {
                    int run = 0;
                    int k = position + step;
                    while (k >= 0 && k < 8 && (closers >> k & 1) == 0) {
                        run |= 1 << k;
                        k += step;
                    }
                    if (k >= 0 && k < 8) flipped[position][closers] |= static_cast<uint8_t>(run);
                }
        }
        for (int byte = 0; byte < 256; ++byte)
            for (int k = 0; k < 8; ++k)
                if (byte >> k & 1) toColumn[byte] |= bitAt(8 * k);
    }
};
inline constexpr LineFlips LINE_FLIPS;

// The moves of `own` that flank discs of `opponent` along one direction,
// `shift` squares a step: the runs of opponent discs next to own discs are
// grown in three steps (one square, then two, then the remaining up to
// four, since a run is at most six long), and the square past a run is the
// move. `inner` is the opponent's discs that can be inside a run along
// this direction (not on the edge the direction leaves the board at).
template <int shift> constexpr Bitboard movesAlong(Bitboard own, Bitboard inner) {
    Bitboard up = inner & (own << shift);
    up |= inner & (up << shift);
    const Bitboard upPairs = inner & (inner << shift);
    up |= upPairs & (up << 2 * shift);
    up |= upPairs & (up << 2 * shift);
    Bitboard down = inner & (own >> shift);
    down |= inner & (down >> shift);
    const Bitboard downPairs = inner & (inner >> shift);
    down |= downPairs & (down >> 2 * shift);
    down |= downPairs & (down >> 2 * shift);
    return (up << shift) | (down >> shift);
}

// The eight neighbours of each square.
struct Neighbourhoods {
    std::array<Bitboard, 64> of{};
    constexpr Neighbourhoods() {
        for (int square = 0; square < 64; ++square) of[square] = neighbours(bitAt(square));
    }
};
inline constexpr Neighbourhoods NEIGHBOURHOODS;

} // namespace detail

// Whether a move on `square` may flip anything: it needs an opponent's
// disc next to it. Cheaper than flips() where most squares tried are not
// moves (the last few empty squares).
constexpr bool maybeMove(int square, Bitboard opponent) {
    return (detail::NEIGHBOURHOODS.of[square] & opponent) != 0;
}

// The squares where the side owning `own` may play.
constexpr Bitboard legalMoves(Bitboard own, Bitboard opponent) {
    constexpr Bitboard NOT_SIDES = ~(A_FILE | H_FILE);
    constexpr Bitboard NOT_TOP_BOTTOM = ~(ROW_1 | ROW_8);
    const Bitboard sideways = opponent & NOT_SIDES;
    const Bitboard moves = detail::movesAlong<1>(own, sideways) |
                           detail::movesAlong<8>(own, opponent & NOT_TOP_BOTTOM) |
                           detail::movesAlong<7>(own, sideways & NOT_TOP_BOTTOM) |
                           detail::movesAlong<9>(own, sideways & NOT_TOP_BOTTOM);
    return moves & ~(own | opponent);
}

// The discs a move on the empty `square` flips; none when it is not legal.
// Each of the four lines through the square is gathered into a byte of
// cells (lastFlipCount below does the same), flipped there by the tables
// of LINE_FLIPS, and the flipped cells are put back on the board: four
// short chains of table lookups and multiplications instead of a walk in
// each of eight directions.
constexpr Bitboard flips(int square, Bitboard own, Bitboard opponent) {
    const int row = square >> 3;
    const int column = square & 7;
    const auto& line = detail::LINE_FLIPS;
    const auto along = [](int position, Bitboard ownCells, Bitboard opponentCells) {
        const int closing =
            detail::LINE_FLIPS.closing[position][opponentCells >> 1 & 63] & ownCells;
        return Bitboard{detail::LINE_FLIPS.flipped[position][closing]};
    };
    constexpr Bitboard COLUMN_TO_BYTE = 0x0102040810204080ULL;
    const int rowShift = 8 * row;
    Bitboard flipped = along(column, own >> rowShift & 0xFF, opponent >> rowShift & 0xFF)
                       << rowShift;
    const Bitboard ownColumn = ((own >> column & A_FILE) * COLUMN_TO_BYTE) >> 56;
    const Bitboard opponentColumn = ((opponent >> column & A_FILE) * COLUMN_TO_BYTE) >> 56;
    flipped |= line.toColumn[along(row, ownColumn, opponentColumn)] << column;
    // A diagonal holds one cell per column: summing its rows into the top
    // byte leaves each cell at its column, and spreading a byte over all
    // rows and keeping the diagonal puts each back.
    for (const Bitboard diagonal :
         {detail::DIAGONALS.rising[square], detail::DIAGONALS.falling[square]}) {
        const Bitboard ownCells = ((own & diagonal) * A_FILE) >> 56;
        const Bitboard opponentCells = ((opponent & diagonal) * A_FILE) >> 56;
        flipped |= (along(column, ownCells, opponentCells) * A_FILE) & diagonal;
    }
    return flipped;
}

// The discs the mover flips on the last empty square, every other square
// holding a disc, the mover's being `own`. Each of the four lines through
// the square is gathered into a byte indexed by column (by row for the
// column), whose count comes from a table.
constexpr int lastFlipCount(int square, Bitboard own) {
    const int row = square >> 3;
    const int column = square & 7;
    const auto& count = detail::LAST_LINE.count;
    constexpr Bitboard COLUMN_TO_BYTE = 0x0102040810204080ULL;
    const int rowCells = static_cast<int>(own >> (8 * row) & 0xFF);
    const int columnCells = static_cast<int>(((own >> column & A_FILE) * COLUMN_TO_BYTE) >> 56);
    // A diagonal holds one cell per column: summing its rows into the top
    // byte leaves each cell at its column, without carries.
    const int rising = static_cast<int>(((own & detail::DIAGONALS.rising[square]) * A_FILE) >> 56);
    const int falling =
        static_cast<int>(((own & detail::DIAGONALS.falling[square]) * A_FILE) >> 56);
    return count[column][rowCells] + count[row][columnCells] + count[column][rising] +
           count[column][falling];
}

// The empty squares next to an opponent's disc: where moves may come.
constexpr Bitboard potentialMoves(Bitboard own, Bitboard opponent) {
    return neighbours(opponent) & ~(own | opponent);
}

} // namespace kelvo::analysis
