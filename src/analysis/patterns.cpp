// Reading the patterns of a position (see patterns.h). The board is
// turned into its orientations once (mirrored left to right, top to
// bottom, and across the A1-H8 diagonal), and every instance is then read
// at the same place of one of them.
#include "analysis/patterns.h"

#include "analysis/moves.h"

namespace kelvo::analysis {

namespace {

constexpr Bitboard mirrorColumns(Bitboard b) {
    b = ((b >> 1) & 0x5555555555555555ULL) | ((b & 0x5555555555555555ULL) << 1);
    b = ((b >> 2) & 0x3333333333333333ULL) | ((b & 0x3333333333333333ULL) << 2);
    return ((b >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((b & 0x0F0F0F0F0F0F0F0FULL) << 4);
}
constexpr Bitboard mirrorRows(Bitboard b) {
    return __builtin_bswap64(b);
}
// Square (row, column) to (column, row): three swaps of blocks.
constexpr Bitboard transpose(Bitboard b) {
    Bitboard t = 0x0F0F0F0F00000000ULL & (b ^ (b << 28));
    b ^= t ^ (t >> 28);
    t = 0x3333000033330000ULL & (b ^ (b << 14));
    b ^= t ^ (t >> 14);
    t = 0x5500550055005500ULL & (b ^ (b << 7));
    b ^= t ^ (t >> 7);
    return b;
}

// Base 3 of up to ten cells given as bits.
struct Ternary {
    std::array<uint16_t, 1024> of{};
    constexpr Ternary() {
        for (int bits = 0; bits < 1024; ++bits) {
            int value = 0, power = 1;
            for (int k = 0; k < 10; ++k, power *= 3)
                if (bits >> k & 1) value += power;
            of[bits] = static_cast<uint16_t>(value);
        }
    }
};
constexpr Ternary TERNARY;

// The cells of the patterns at their place, as bits in square order.
constexpr int edgeX(Bitboard b) {
    return static_cast<int>((b & 0xFF) | (b >> 9 & 1) << 8 | (b >> 14 & 1) << 9);
}
constexpr int corner3x3(Bitboard b) {
    return static_cast<int>((b & 7) | (b >> 5 & 0x38) | (b >> 10 & 0x1C0));
}
constexpr int corner2x5(Bitboard b) {
    return static_cast<int>((b & 0x1F) | (b >> 3 & 0x3E0));
}
constexpr int row(Bitboard b, int r) {
    return static_cast<int>(b >> (8 * r) & 0xFF);
}
// A diagonal's squares gathered into the top byte by column (one square
// per column, so the sum of its rows has no carries), from its first
// column on.
constexpr int diagonal(Bitboard b, Bitboard mask, int firstColumn) {
    return static_cast<int>(((b & mask) * A_FILE) >> (56 + firstColumn));
}

// The rising diagonals (A1 towards H8) of each length, both sides of the
// main one; mirrored left to right they give the falling ones.
constexpr Bitboard DIAGONAL_8_MASK = 0x8040201008040201ULL;
constexpr Bitboard DIAGONAL_MASKS[4][2] = {
    {0x0080402010080402ULL, 0x4020100804020100ULL}, // B1-H7, A2-G8
    {0x0000804020100804ULL, 0x2010080402010000ULL}, // C1-H6, A3-F8
    {0x0000008040201008ULL, 0x1008040201000000ULL}, // D1-H5, A4-E8
    {0x0000000080402010ULL, 0x0804020100000000ULL}, // E1-H4, A5-D8
};
// The first column of each: B1-H7 starts on column B, A2-G8 on column A.
constexpr int DIAGONAL_FIRST_COLUMN[4][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};

struct Orientations {
    // plain, mirrored left-right, top-bottom, both; then the transposes
    // of the first and of the mirrored-left-right one, which put the
    // columns A and H into row 1.
    Bitboard b[6];
    explicit Orientations(Bitboard x) {
        b[0] = x;
        b[1] = mirrorColumns(x);
        b[2] = mirrorRows(x);
        b[3] = mirrorRows(b[1]);
        b[4] = transpose(x);
        b[5] = transpose(b[1]);
    }
};

} // namespace

void positionFeatures(Bitboard own, Bitboard opponent, std::array<int, FEATURES>& features) {
    const Orientations mine(own), theirs(opponent);
    const auto index = [](int ownBits, int opponentBits) {
        return TERNARY.of[ownBits] + 2 * TERNARY.of[opponentBits];
    };
    int n = 0;
    // Step 1. Along the four edges: rows 1 and 8 and, transposed, columns
    // A and H; rows 2 to 4 the same way.
    for (const int k : {0, 2, 4, 5}) {
        const Bitboard m = mine.b[k], t = theirs.b[k];
        features[n++] = patternOffset(EDGE_X) + index(edgeX(m), edgeX(t));
        for (int r = 1; r <= 3; ++r)
            features[n++] = patternOffset(ROW_2 + r - 1) + index(row(m, r), row(t, r));
    }
    // Step 2. In the four corners: the 3 x 3 blocks and the 2 x 5 blocks
    // lying along both edges.
    for (int k = 0; k < 4; ++k) {
        const Bitboard m = mine.b[k], t = theirs.b[k];
        features[n++] = patternOffset(CORNER_3X3) + index(corner3x3(m), corner3x3(t));
        features[n++] = patternOffset(CORNER_2X5) + index(corner2x5(m), corner2x5(t));
        const Bitboard mt = transpose(m), tt = transpose(t);
        features[n++] = patternOffset(CORNER_2X5) + index(corner2x5(mt), corner2x5(tt));
    }
    // Step 3. The diagonals, rising on the plain board, falling on the
    // mirrored one.
    for (const int k : {0, 1}) {
        const Bitboard m = mine.b[k], t = theirs.b[k];
        features[n++] = patternOffset(DIAGONAL_8) +
                        index(diagonal(m, DIAGONAL_8_MASK, 0), diagonal(t, DIAGONAL_8_MASK, 0));
        for (int shorter = 0; shorter < 4; ++shorter)
            for (int side = 0; side < 2; ++side) {
                const Bitboard mask = DIAGONAL_MASKS[shorter][side];
                const int first = DIAGONAL_FIRST_COLUMN[shorter][side];
                features[n++] = patternOffset(DIAGONAL_7 + shorter) +
                                index(diagonal(m, mask, first), diagonal(t, mask, first));
            }
    }
    // Step 4. Mobility of both sides.
    const int mobility = countBits(legalMoves(own, opponent));
    const int replies = countBits(legalMoves(opponent, own));
    features[n++] = MOBILITY_OFFSET + (mobility > MAX_MOBILITY ? MAX_MOBILITY : mobility);
    features[n++] =
        MOBILITY_OFFSET + MAX_MOBILITY + 1 + (replies > MAX_MOBILITY ? MAX_MOBILITY : replies);
}

int mirroredIndex(int type, int index) {
    if (type == CORNER_2X5) return index;
    const int count = PATTERN_SQUARES[type];
    int cells[10] = {};
    for (int k = 0; k < count; ++k, index /= 3) cells[k] = index % 3;
    int mirrored[10] = {};
    if (type == CORNER_3X3) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) mirrored[3 * c + r] = cells[3 * r + c];
    } else {
        const int line = type == EDGE_X ? 8 : count;
        for (int k = 0; k < line; ++k) mirrored[k] = cells[line - 1 - k];
        if (type == EDGE_X) {
            mirrored[8] = cells[9];
            mirrored[9] = cells[8];
        }
    }
    int result = 0;
    for (int k = count - 1; k >= 0; --k) result = result * 3 + mirrored[k];
    return result;
}

} // namespace kelvo::analysis
