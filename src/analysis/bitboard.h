// Sets of squares as 64-bit words: bit 8 x (row - 1) + (column - 1), so A1
// is bit 0, H1 bit 7, A8 bit 56 and H8 bit 63 -- the order in which an OBF
// line lists the squares. A position is two such sets, the discs of the
// side to move and the discs of its opponent.
#pragma once

#include <bit>
#include <cstdint>

namespace kelvo::analysis {

using Bitboard = uint64_t;

constexpr Bitboard bitAt(int square) {
    return Bitboard{1} << square;
}
constexpr int countBits(Bitboard set) {
    return std::popcount(set);
}
// The lowest square of a non-empty set.
constexpr int firstSquare(Bitboard set) {
    return std::countr_zero(set);
}
// The set without its lowest square.
constexpr Bitboard withoutFirst(Bitboard set) {
    return set & (set - 1);
}

constexpr Bitboard A_FILE = 0x0101010101010101ULL;
constexpr Bitboard H_FILE = 0x8080808080808080ULL;
constexpr Bitboard ROW_1 = 0x00000000000000FFULL;
constexpr Bitboard ROW_8 = 0xFF00000000000000ULL;
constexpr Bitboard CORNERS = 0x8100000000000081ULL;
constexpr Bitboard EDGES = A_FILE | H_FILE | ROW_1 | ROW_8;

// The eight neighbours of every square of a set (the set itself excluded
// unless a square neighbours another).
constexpr Bitboard neighbours(Bitboard set) {
    const Bitboard west = (set >> 1) & ~H_FILE;
    const Bitboard east = (set << 1) & ~A_FILE;
    const Bitboard row = set | west | east;
    return west | east | (row << 8) | (row >> 8);
}

} // namespace kelvo::analysis
