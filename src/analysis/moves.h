// Move generation on bitboards: the legal moves of a side, the discs a move
// flips. Both work on whole lines at once with shifts and masks; no board of
// cells is ever walked.
#pragma once

#include <array>

#include "analysis/bitboard.h"

namespace kelvo::analysis {

namespace detail {

// The squares seen from a square in each of the eight directions, nearest
// first, up to the edge. The first four directions go to higher squares
// (east, south-west, south, south-east), the last four to lower ones.
struct Rays {
    std::array<std::array<Bitboard, 8>, 64> from{};
    constexpr Rays() {
        constexpr int columnStep[8] = {1, -1, 0, 1, -1, 1, 0, -1};
        constexpr int rowStep[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        for (int square = 0; square < 64; ++square) {
            for (int d = 0; d < 8; ++d) {
                int column = square % 8 + columnStep[d];
                int row = square / 8 + rowStep[d];
                Bitboard ray = 0;
                while (column >= 0 && column < 8 && row >= 0 && row < 8) {
                    ray |= bitAt(row * 8 + column);
                    column += columnStep[d];
                    row += rowStep[d];
                }
                from[square][d] = ray;
            }
        }
    }
};
inline constexpr Rays RAYS;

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

} // namespace detail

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
// Along each direction the first square that is not the opponent's closes
// the run when it holds an own disc.
constexpr Bitboard flips(int square, Bitboard own, Bitboard opponent) {
    const auto& rays = detail::RAYS.from[square];
    Bitboard flipped = 0;
    for (int d = 0; d < 4; ++d) {
        const Bitboard ray = rays[d];
        const Bitboard open = ray & ~opponent;
        const Bitboard first = open & (0 - open);
        const Bitboard run = (first - 1) & ray;
        flipped |= run & (0 - static_cast<Bitboard>((first & own) != 0));
    }
    for (int d = 4; d < 8; ++d) {
        const Bitboard ray = rays[d];
        const Bitboard open = ray & ~opponent;
        // With no open square the lowest square stands in: it is the
        // opponent's or off the ray, so nothing is flipped.
        const Bitboard first = Bitboard{1} << (63 - std::countl_zero(open | 1));
        const Bitboard run = ray & ~(2 * first - 1);
        flipped |= run & (0 - static_cast<Bitboard>((first & own & ray) != 0));
    }
    return flipped;
}

// The empty squares next to an opponent's disc: where moves may come.
constexpr Bitboard potentialMoves(Bitboard own, Bitboard opponent) {
    return neighbours(opponent) & ~(own | opponent);
}

} // namespace kelvo::analysis
