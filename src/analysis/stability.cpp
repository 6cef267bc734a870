// Stable discs (see stability.h). The edges come from a table of all
// 3^8 contents of a line of eight squares, built once by a search over
// every placement of either colour on every empty square of the line.
#include "analysis/stability.h"

#include <array>

namespace kelvo::analysis {

namespace {

// The discs of `own` on one line of eight squares that a placement on the
// line flips. A placement may be legal through another line while flipping
// nothing on this one, so every empty square counts, for either colour.
int lineFlips(int square, int own, int opponent) {
    int flipped = 0;
    for (const int step : {1, -1}) {
        int run = 0;
        int k = square + step;
        while (k >= 0 && k < 8 && (opponent >> k & 1)) {
            run |= 1 << k;
            k += step;
        }
        if (k >= 0 && k < 8 && (own >> k & 1)) flipped |= run;
    }
    return flipped;
}

struct EdgeTable {
    // [own][opponent]: the own discs of the line that stay own whatever
    // is played on it.
    std::array<std::array<uint8_t, 256>, 256> stable{};
    std::array<std::array<bool, 256>, 256> known{};

    EdgeTable() {
        for (int own = 0; own < 256; ++own)
            for (int opponent = 0; opponent < 256; ++opponent)
                if ((own & opponent) == 0) find(own, opponent);
    }

    int find(int own, int opponent) {
        if (known[own][opponent]) return stable[own][opponent];
        int result = own;
        const int empty = ~(own | opponent) & 0xFF;
        for (int square = 0; square < 8 && result != 0; ++square) {
            if ((empty >> square & 1) == 0) continue;
            // Own plays: the opponent's discs it flips become own.
            const int gained = lineFlips(square, own, opponent);
            const int ownAfter = own | gained | 1 << square;
            result &= find(ownAfter, opponent & ~gained);
            // The opponent plays: the own discs it flips are lost.
            const int lost = lineFlips(square, opponent, own);
            result &= find(own & ~lost, opponent | lost | 1 << square);
        }
        known[own][opponent] = true;
        stable[own][opponent] = static_cast<uint8_t>(result);
        return result;
    }
};

const EdgeTable& edgeTable() {
    static const EdgeTable table;
    return table;
}

// Column A's eight squares stacked into the top byte, A1 lowest, and back.
constexpr Bitboard COLUMN_TO_BYTE = 0x0102040810204080ULL;
int columnByte(Bitboard set) {
    return static_cast<int>(((set & A_FILE) * COLUMN_TO_BYTE) >> 56);
}
Bitboard byteToColumn(int byte) {
    Bitboard column = 0;
    for (int k = 0; k < 8; ++k)
        if (byte >> k & 1) column |= bitAt(8 * k);
    return column;
}

struct Lines {
    std::array<Bitboard, 256> column{};   // byteToColumn
    std::array<Bitboard, 15> diagonal9{}; // squares with equal column - row
    std::array<Bitboard, 15> diagonal7{}; // squares with equal column + row
    Lines() {
        for (int byte = 0; byte < 256; ++byte) column[byte] = byteToColumn(byte);
        for (int square = 0; square < 64; ++square) {
            const int c = square % 8, r = square / 8;
            diagonal9[c - r + 7] |= bitAt(square);
            diagonal7[c + r] |= bitAt(square);
        }
    }
};

const Lines& lines() {
    static const Lines table;
    return table;
}

Bitboard edgeStable(Bitboard own, Bitboard opponent) {
    const auto& table = edgeTable().stable;
    const auto& column = lines().column;
    Bitboard stable = table[own & 0xFF][opponent & 0xFF];
    stable |= Bitboard{table[own >> 56][opponent >> 56]} << 56;
    stable |= column[table[columnByte(own)][columnByte(opponent)]];
    stable |= column[table[columnByte(own >> 7)][columnByte(opponent >> 7)]] << 7;
    return stable;
}

// The squares on full rows, full columns and full diagonals of each way.
struct FullLines {
    Bitboard row = 0, column = 0, diagonal9 = 0, diagonal7 = 0;
};

FullLines fullLines(Bitboard filled) {
    FullLines full;
    Bitboard row = filled & (filled >> 4);
    row &= row >> 2;
    row &= row >> 1;
    full.row = (row & A_FILE) * 0xFF;
    Bitboard column = filled & (filled >> 32);
    column &= column >> 16;
    column &= column >> 8;
    full.column = (column & ROW_1) * A_FILE;
    for (const Bitboard line : lines().diagonal9)
        if ((filled & line) == line) full.diagonal9 |= line;
    for (const Bitboard line : lines().diagonal7)
        if ((filled & line) == line) full.diagonal7 |= line;
    return full;
}

} // namespace

Bitboard stableDiscs(Bitboard own, Bitboard opponent) {
    const FullLines full = fullLines(own | opponent);
    const Bitboard inner = own & ~EDGES;
    Bitboard stable = edgeStable(own, opponent) & own;
    stable |= inner & full.row & full.column & full.diagonal9 & full.diagonal7;
    // Grow: an inner disc is stable once each of its four lines is full or
    // holds a stable own disc next to it.
    for (;;) {
        const Bitboard row = full.row | ((stable << 1) & ~A_FILE) | ((stable >> 1) & ~H_FILE);
        const Bitboard column = full.column | (stable << 8) | (stable >> 8);
        const Bitboard diagonal9 =
            full.diagonal9 | ((stable << 9) & ~A_FILE) | ((stable >> 9) & ~H_FILE);
        const Bitboard diagonal7 =
            full.diagonal7 | ((stable << 7) & ~H_FILE) | ((stable >> 7) & ~A_FILE);
        const Bitboard grown = stable | (inner & row & column & diagonal9 & diagonal7);
        if (grown == stable) return stable;
        stable = grown;
    }
}

} // namespace kelvo::analysis
