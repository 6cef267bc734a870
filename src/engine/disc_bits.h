// The search board as two 64-bit sets of discs, one per colour, beside the
// cells of currentBoard. Flips are found with table lookups per line instead
// of walking cells (a walk's every step is a branch the processor cannot
// predict):
//   bit (row - 1) x 8 + (column - 1): A1 = bit 0, H1 = bit 7, H8 = bit 63.
// For each of the four lines through a square, the line's discs are
// gathered into one byte (the row by a shift, a column or diagonal by a
// multiplication that stacks its cells into the top byte), the first cell
// that closes a run of opponent discs on either side is looked up, and the
// cells between are spread back onto the board.
#pragma once

#include <cstdint>
#include <initializer_list>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace kelvo {

struct LineTables {
    // [position on the line][opponent's cells]: the first cell past a run
    // of at least one opponent disc, on each side (the closing candidates).
    uint8_t closing[8][256];
    // [position][closing cells that hold own discs]: the cells flipped, and
    // how many.
    uint8_t flipped[8][256];
    uint8_t count[8][256];
    // [position][own cells] on a full line but for the position: the discs
    // flipped there, every other cell being the opponent's. A diagonal's
    // cells off the board read as the opponent's, so a run that reaches its
    // end is never closed.
    uint8_t lastCount[8][256];
    constexpr LineTables() : closing(), flipped(), count(), lastCount() {
        for (int position = 0; position < 8; ++position) {
            for (int cells = 0; cells < 256; ++cells) {
                closing[position][cells] = closingCells(position, cells);
                const int flips = between(position, cells);
                int n = 0;
                for (int k = 0; k < 8; ++k) n += (flips >> k) & 1;
                flipped[position][cells] = static_cast<uint8_t>(flips);
                count[position][cells] = static_cast<uint8_t>(n);
                lastCount[position][cells] = fullLineCount(position, cells);
            }
        }
    }

  private:
    static constexpr uint8_t fullLineCount(int position, int own) {
        int n = 0;
        for (int step : {1, -1}) {
            int run = 0;
            int k = position + step;
            while (k >= 0 && k <= 7 && ((own >> k) & 1) == 0) {
                ++run;
                k += step;
            }
            if (k >= 0 && k <= 7) n += run;
        }
        return static_cast<uint8_t>(n);
    }
    static constexpr uint8_t closingCells(int position, int opponent) {
        if ((opponent >> position) & 1) return 0;
        int result = 0;
        for (int step : {1, -1}) {
            int k = position + step;
            if (k < 0 || k > 7 || ((opponent >> k) & 1) == 0) continue;
            while (k >= 0 && k <= 7 && ((opponent >> k) & 1) != 0) k += step;
            if (k >= 0 && k <= 7) result |= 1 << k;
        }
        return static_cast<uint8_t>(result);
    }
    // The cells strictly between position and the nearest closing cell on
    // each side.
    static constexpr uint8_t between(int position, int closers) {
        int result = 0;
        for (int step : {1, -1}) {
            for (int k = position + step; k >= 0 && k <= 7; k += step) {
                if (((closers >> k) & 1) == 0) continue;
                for (int j = position + step; j != k; j += step) result |= 1 << j;
                break;
            }
        }
        return static_cast<uint8_t>(result);
    }
};

inline constexpr LineTables LINE_TABLES{};

struct SquareBits {
    uint64_t bit[100];         // the square's bit, 0 for border cells
    uint8_t index[100];        // the square's bit number, 0 for border cells
    uint64_t diagonal[64];     // the line A1-H8 through the square (steps of +11)
    uint64_t antiDiagonal[64]; // the line H1-A8 through it (steps of +9)
    constexpr SquareBits() : bit(), index(), diagonal(), antiDiagonal() {
        for (int b = 0; b < 64; ++b) {
            const int row = b / 8, column = b % 8;
            const int s = (row + 1) * 10 + column + 1;
            bit[s] = uint64_t{1} << b;
            index[s] = static_cast<uint8_t>(b);
            for (int other = 0; other < 64; ++other) {
                const int r = other / 8, c = other % 8;
                if (c - r == column - row) diagonal[b] |= uint64_t{1} << other;
                if (c + r == column + row) antiDiagonal[b] |= uint64_t{1} << other;
            }
        }
    }
};

inline constexpr SquareBits SQUARE_BITS{};

constexpr uint64_t COLUMN_A = 0x0101010101010101ULL;
// Stacks the cells of column A (bits 0, 8, .., 56) into the top byte, row 1
// lowest; and spreads a byte back onto column A.
constexpr uint64_t STACK_COLUMN = 0x0102040810204080ULL;
constexpr uint64_t SPREAD_COLUMN = 0x0002040810204081ULL;

inline int countBits(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// The bytes of the four lines through a square, own discs and opponent's:
// row and the two diagonals indexed by column, the column by row.
struct LineBytes {
    unsigned row, column, diagonal, antiDiagonal;
};

[[gnu::always_inline]] inline LineBytes lineBytes(int bit, uint64_t discs) {
    const int row = bit >> 3, column = bit & 7;
    return {
        static_cast<unsigned>((discs >> (row * 8)) & 0xFF),
        static_cast<unsigned>((((discs >> column) & COLUMN_A) * STACK_COLUMN) >> 56),
        static_cast<unsigned>(((discs & SQUARE_BITS.diagonal[bit]) * COLUMN_A) >> 56),
        static_cast<unsigned>(((discs & SQUARE_BITS.antiDiagonal[bit]) * COLUMN_A) >> 56),
    };
}

// The opponent discs that a disc of own on the square (its bit) would flip.
[[gnu::always_inline]] inline uint64_t flankedDiscs(int bit, uint64_t own, uint64_t opp) {
    const int row = bit >> 3, column = bit & 7;
    const LineBytes o = lineBytes(bit, opp);
    const LineBytes p = lineBytes(bit, own);
    const uint64_t rowFlips =
        LINE_TABLES.flipped[column][LINE_TABLES.closing[column][o.row] & p.row];
    const uint64_t columnFlips =
        LINE_TABLES.flipped[row][LINE_TABLES.closing[row][o.column] & p.column];
    const uint64_t diagonalFlips =
        LINE_TABLES.flipped[column][LINE_TABLES.closing[column][o.diagonal] & p.diagonal];
    const uint64_t antiFlips =
        LINE_TABLES.flipped[column][LINE_TABLES.closing[column][o.antiDiagonal] & p.antiDiagonal];
    return rowFlips << (row * 8) | ((columnFlips * SPREAD_COLUMN) & COLUMN_A) << column |
           ((diagonalFlips * COLUMN_A) & SQUARE_BITS.diagonal[bit]) |
           ((antiFlips * COLUMN_A) & SQUARE_BITS.antiDiagonal[bit]);
}

// How many discs that would be.
inline int flankedCount(int bit, uint64_t own, uint64_t opp) {
    const int row = bit >> 3, column = bit & 7;
    const LineBytes o = lineBytes(bit, opp);
    const LineBytes p = lineBytes(bit, own);
    return LINE_TABLES.count[column][LINE_TABLES.closing[column][o.row] & p.row] +
           LINE_TABLES.count[row][LINE_TABLES.closing[row][o.column] & p.column] +
           LINE_TABLES.count[column][LINE_TABLES.closing[column][o.diagonal] & p.diagonal] +
           LINE_TABLES.count[column][LINE_TABLES.closing[column][o.antiDiagonal] & p.antiDiagonal];
}

// The same on a board whose only empty square is this one: the opponent
// holds every cell own does not.
[[gnu::always_inline]] inline int lastSquareCount(int bit, uint64_t own) {
    const int row = bit >> 3, column = bit & 7;
    const LineBytes p = lineBytes(bit, own);
    return LINE_TABLES.lastCount[column][p.row] + LINE_TABLES.lastCount[row][p.column] +
           LINE_TABLES.lastCount[column][p.diagonal] +
           LINE_TABLES.lastCount[column][p.antiDiagonal];
}

// Whether it would flip anything.
inline bool flanksAny(int bit, uint64_t own, uint64_t opp) {
    const int row = bit >> 3, column = bit & 7;
    const LineBytes o = lineBytes(bit, opp);
    const LineBytes p = lineBytes(bit, own);
    return ((LINE_TABLES.closing[column][o.row] & p.row) |
            (LINE_TABLES.closing[row][o.column] & p.column) |
            (LINE_TABLES.closing[column][o.diagonal] & p.diagonal) |
            (LINE_TABLES.closing[column][o.antiDiagonal] & p.antiDiagonal)) != 0;
}

// The opponent runs that own discs reach in one direction (shift > 0
// towards higher bits), grown in doubling steps: one cell, two, four, six.
template <int shift> [[gnu::always_inline]] inline uint64_t shifted(uint64_t x) {
    if constexpr (shift > 0)
        return x << shift;
    else
        return x >> -shift;
}

template <int shift>
[[gnu::always_inline]] inline uint64_t reachableRun(uint64_t own, uint64_t opp) {
    uint64_t run = opp & shifted<shift>(own);
    run |= opp & shifted<shift>(run);
    const uint64_t pairs = opp & shifted<shift>(opp);
    run |= pairs & shifted<2 * shift>(run);
    run |= pairs & shifted<2 * shift>(run);
    return shifted<shift>(run);
}

// Every square where own may play: one step past a run of opponent discs
// grown from own discs, onto an empty square. Horizontal and diagonal runs
// may not cross the A and H columns.
inline uint64_t legalMoves(uint64_t own, uint64_t opp) {
    const uint64_t inner = opp & 0x7E7E7E7E7E7E7E7EULL;
    const uint64_t moves = reachableRun<1>(own, inner) | reachableRun<-1>(own, inner) |
                           reachableRun<8>(own, opp) | reachableRun<-8>(own, opp) |
                           reachableRun<9>(own, inner) | reachableRun<-9>(own, inner) |
                           reachableRun<7>(own, inner) | reachableRun<-7>(own, inner);
    return moves & ~(own | opp);
}

// Both sides' legal moves, for the weighted mobility, which needs both.
struct BothMoves {
    uint64_t own, opp;
};

#if defined(__x86_64__)
// In one pass, a side in each 64-bit lane of an SSE2 register (SSE2 is
// part of every x86-64): the same steps as legalMoves.
template <int shift> [[gnu::always_inline]] inline __m128i shiftedLanes(__m128i x) {
    if constexpr (shift > 0)
        return _mm_slli_epi64(x, shift);
    else
        return _mm_srli_epi64(x, -shift);
}

template <int shift>
[[gnu::always_inline]] inline __m128i reachableRunLanes(__m128i own, __m128i opp) {
    __m128i run = _mm_and_si128(opp, shiftedLanes<shift>(own));
    run = _mm_or_si128(run, _mm_and_si128(opp, shiftedLanes<shift>(run)));
    const __m128i pairs = _mm_and_si128(opp, shiftedLanes<shift>(opp));
    run = _mm_or_si128(run, _mm_and_si128(pairs, shiftedLanes<2 * shift>(run)));
    run = _mm_or_si128(run, _mm_and_si128(pairs, shiftedLanes<2 * shift>(run)));
    return shiftedLanes<shift>(run);
}

inline BothMoves legalMovesOfBoth(uint64_t own, uint64_t opp) {
    const __m128i mine = _mm_set_epi64x(static_cast<int64_t>(opp), static_cast<int64_t>(own));
    const __m128i theirs = _mm_set_epi64x(static_cast<int64_t>(own), static_cast<int64_t>(opp));
    const __m128i inner = _mm_and_si128(theirs, _mm_set1_epi64x(0x7E7E7E7E7E7E7E7ELL));
    const __m128i moves = _mm_or_si128(
        _mm_or_si128(
            _mm_or_si128(reachableRunLanes<1>(mine, inner), reachableRunLanes<-1>(mine, inner)),
            _mm_or_si128(reachableRunLanes<8>(mine, theirs), reachableRunLanes<-8>(mine, theirs))),
        _mm_or_si128(
            _mm_or_si128(reachableRunLanes<9>(mine, inner), reachableRunLanes<-9>(mine, inner)),
            _mm_or_si128(reachableRunLanes<7>(mine, inner), reachableRunLanes<-7>(mine, inner))));
    const uint64_t empty = ~(own | opp);
    const uint64_t ownMoves = static_cast<uint64_t>(_mm_cvtsi128_si64(moves));
    const uint64_t oppMoves =
        static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(moves, moves)));
    return {ownMoves & empty, oppMoves & empty};
}
#else
inline BothMoves legalMovesOfBoth(uint64_t own, uint64_t opp) {
    return {legalMoves(own, opp), legalMoves(opp, own)};
}
#endif

} // namespace kelvo
