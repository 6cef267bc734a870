// The evaluation of moves. A line's value is the alternating sum of its move
// values; each move is valued from the mover's side, with more terms the
// closer it is to the depth limit: the square alone far from it; the square
// and the opponent's mobility three plies before it; square, edges, centre
// and mobility two plies before; square and disc count for the last move.
#include "engine/evaluation.h"

#include "engine/search_state.h"
#include "files/settings.h"

namespace kelvo {

namespace {

// Squares on the outer two rings that are not on rows 3-6 or columns C-F:
// corners, C-squares (next to a corner along an edge) and X-squares
// (diagonally next to a corner). For a C-square, match is the square at the
// other end of the same edge.
enum SquareKind : uint8_t { INNER = 0, CORNER, C_SQUARE, X_SQUARE };

struct SquareInfo {
    SquareKind kind;
    uint8_t corner;
    uint8_t match;
};

constexpr SquareInfo squareInfo(int square) {
    switch (square) {
    case 11:
    case 18:
    case 81:
    case 88: return {CORNER, 0, 0};
    case 12: return {C_SQUARE, 11, 17}; // B1, matching G1
    case 21: return {C_SQUARE, 11, 71}; // A2, matching A7
    case 17: return {C_SQUARE, 18, 12}; // G1, matching B1
    case 28: return {C_SQUARE, 18, 78}; // H2, matching H7
    case 71: return {C_SQUARE, 81, 21}; // A7, matching A2
    case 82: return {C_SQUARE, 81, 87}; // B8, matching G8
    case 78: return {C_SQUARE, 88, 28}; // H7, matching H2
    case 87: return {C_SQUARE, 88, 82}; // G8, matching B8
    case 22: return {X_SQUARE, 11, 0};
    case 27: return {X_SQUARE, 18, 0};
    case 72: return {X_SQUARE, 81, 0};
    case 77: return {X_SQUARE, 88, 0};
    default: return {INNER, 0, 0};
    }
}

struct SquareTable {
    SquareInfo info[100];
    constexpr SquareTable() : info() {
        for (int i = 0; i < 100; ++i) info[i] = squareInfo(i);
    }
};

constexpr SquareTable SQUARES;

} // namespace

int squareValue(int square, Colour mover) {
    const SquareInfo info = SQUARES.info[square];
    if (info.kind == INNER) return 14;
    const SearchState& s = search;
    if (info.kind == CORNER) return s.depthLimit - s.ply < 2 ? 21 : 17;
    // The search plays below the root on the disc sets alone: the cells of
    // the board are not the position here.
    if (((s.discs[0] | s.discs[1]) & SQUARE_BITS.bit[info.corner]) != 0) return 15;
    const int stageBonus = s.stage + s.stage / 2;
    if (info.kind == X_SQUARE) return 8 - stageBonus;
    return (s.discs[mover & 1] & SQUARE_BITS.bit[info.match]) != 0 ? 17 + stageBonus
                                                                   : 13 - stageBonus;
}

// The value of an edge from its cells as two bytes, the first corner lowest.
int edgeScore(unsigned own, unsigned opp) {
    const unsigned taken = own | opp;
    if (taken == 0xFF) return 5 * (countBits(own) - countBits(opp));
    if (taken == 0) return 0;
    // Only the runs anchored in a corner count, each as its length plus one.
    int ownCount = 0;
    int oppCount = 0;
    if (taken & 0x01) {
        const unsigned run = own & 0x01 ? own : opp;
        const int length = __builtin_ctz(~run);
        (own & 0x01 ? ownCount : oppCount) += length + 1;
    }
    if (taken & 0x80) {
        const unsigned run = own & 0x80 ? own : opp;
        const int length = __builtin_clz(~(run << 24));
        (own & 0x80 ? ownCount : oppCount) += length + 1;
    }
    return 5 * (ownCount - oppCount);
}

int edgeValue(int first, int step, Colour colour) {
    const int8_t* const b = currentBoard.data();
    unsigned own = 0;
    unsigned opp = 0;
    for (int i = 0; i < 8; ++i) {
        const int cell = b[first + i * step];
        if (cell == colour)
            own |= 1u << i;
        else if (cell == opponentOf(colour))
            opp |= 1u << i;
    }
    return edgeScore(own, opp);
}

int weightedMobility(Colour colour) {
    uint64_t moves = 0;
    return weightedMobility(colour, moves);
}

int weightedMobility(Colour colour, uint64_t& moves) {
    const SearchState& s = search;
    const uint64_t own = s.discs[colour & 1];
    const uint64_t opp = s.discs[(colour ^ 1) & 1];
    // The first 64 squares of PRIORITY_ORDER, or from stage 4 on the first
    // 60: the X-squares B2, G2, B7 and G7 are then left out.
    constexpr uint64_t X_SQUARES =
        (uint64_t{1} << 9) | (uint64_t{1} << 14) | (uint64_t{1} << 49) | (uint64_t{1} << 54);
    const uint64_t examined = s.stage < 4 ? ~uint64_t{0} : ~X_SQUARES;
    // One for each move, two more for a move the opponent cannot play there.
    const BothMoves both = legalMovesOfBoth(own, opp);
    moves = both.own;
    const uint64_t counted = moves & examined;
    const uint64_t alone = counted & ~both.opp;
    return mobilityCurve(2 * (countBits(counted) + 2 * countBits(alone)));
}

int mobilityCurve(int t) {
    if (t < 25) return t;
    if (t < 49) return (2 * t + 24) / 3;
    return (t + 72) / 3;
}

int discTerm(int lead) {
    if (search.stage < 2) return 2 * lead;
    // Before the endgame a disc lead is a disadvantage, compressed beyond 4.
    int compressed = lead;
    if (lead < -4)
        compressed = lead / 2 - 2;
    else if (lead > 4)
        compressed = lead / 2 + 2;
    return -2 * compressed;
}

int moveValue(int square, Colour opponent) {
    uint64_t replies = 0;
    return moveValue(square, opponent, replies);
}

int moveValue(int square, Colour opponent, uint64_t& replies) {
    const SearchState& s = search;
    replies = MOVES_NOT_KNOWN;
    const Colour mover = opponentOf(opponent);
    const int p = squareValue(square, mover);
    const int remaining = s.depthLimit - s.ply;
    const int coefPosition = settings.coefPosition;
    if (remaining <= 1) {
        const int lead = s.ply % 2 == 0 ? s.discDiff : -s.discDiff;
        return coefPosition * p + settings.coefDiscs * discTerm(lead);
    }
    if (remaining == 2) {
        // The four edges from the disc sets: rows 1 and 8 from A, columns A
        // and H from row 1, each gathered into a byte.
        const uint64_t theirs = s.discs[opponent & 1];
        const uint64_t mine = s.discs[mover & 1];
        const auto row = [](uint64_t discs, int shift) {
            return static_cast<unsigned>((discs >> shift) & 0xFF);
        };
        const auto column = [](uint64_t discs, int shift) {
            return static_cast<unsigned>((((discs >> shift) & COLUMN_A) * STACK_COLUMN) >> 56);
        };
        int position = p - edgeScore(row(theirs, 0), row(mine, 0)) -
                       edgeScore(row(theirs, 56), row(mine, 56)) -
                       edgeScore(column(theirs, 0), column(mine, 0)) -
                       edgeScore(column(theirs, 7), column(mine, 7));
        if (s.stage >= 2) {
            // D4, E4, D5 and E5.
            constexpr uint64_t CENTRE = (uint64_t{1} << 27) | (uint64_t{1} << 28) |
                                        (uint64_t{1} << 35) | (uint64_t{1} << 36);
            const int k = countBits(theirs & CENTRE);
            position -= k + k / 2;
        }
        return coefPosition * position -
               settings.coefMobility * weightedMobility(opponent, replies);
    }
    if (remaining == 3)
        return coefPosition * p - settings.coefMobility * weightedMobility(opponent, replies);
    return coefPosition * p;
}

int lastMoveValue(int square, Colour mover, int flips) {
    const SearchState& s = search;
    const int lead = mover == s.rootSide ? s.discDiff + 2 * flips + 1 : 2 * flips + 1 - s.discDiff;
    return settings.coefPosition * squareValue(square, mover) + settings.coefDiscs * discTerm(lead);
}

} // namespace kelvo
