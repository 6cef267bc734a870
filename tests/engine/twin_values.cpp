// The twin's move values: the square a move occupies, the four edges, the
// centre, the opponent's weighted mobility and the disc count, weighed by
// the three coefficients according to the plies left to the depth limit.
#include "twin.h"

namespace kelvo {

namespace twin {

namespace {

bool occupied(int square) {
    return state.board[square] != EMPTY;
}

struct CSquare {
    int square, corner, partner;
};
// Next to a corner along an edge; the partner is the matching square at the
// other end of the same edge.
const CSquare C_SQUARES[8] = {
    {12, 11, 17}, {17, 18, 12}, // B1, G1
    {21, 11, 71}, {71, 81, 21}, // A2, A7
    {28, 18, 78}, {78, 88, 28}, // H2, H7
    {82, 81, 87}, {87, 88, 82}, // B8, G8
};
const int X_SQUARES[4][2] = {{22, 11}, {27, 18}, {72, 81}, {77, 88}};

int edge(int first, int step, Colour colour) {
    int cells[8];
    for (int i = 0; i < 8; ++i) cells[i] = first + i * step;
    return edgeValue(cells, colour);
}

} // namespace

int squareValue(int square, Colour mover) {
    const State& s = state;
    const int sv = s.stage + s.stage / 2;
    const int row = square / 10;
    const int column = square % 10;
    if ((row >= 3 && row <= 6) || (column >= 3 && column <= 6)) return 14;
    if (square == 11 || square == 18 || square == 81 || square == 88)
        return s.depthLimit - s.ply < 2 ? 21 : 17;
    for (const CSquare& c : C_SQUARES) {
        if (c.square != square) continue;
        if (occupied(c.corner)) return 15;
        return s.board[c.partner] == static_cast<int8_t>(mover) ? 17 + sv : 13 - sv;
    }
    for (const auto& x : X_SQUARES) {
        if (x[0] == square) return occupied(x[1]) ? 15 : 8 - sv;
    }
    return 0; // not a playing square
}

int edgeValue(const int cells[8], Colour colour) {
    const Board& b = state.board;
    const int8_t own = static_cast<int8_t>(colour);
    const int8_t opp = static_cast<int8_t>(colour ^ 1);
    int ownCount = 0, oppCount = 0;
    for (int i = 0; i < 8; ++i) {
        if (b[cells[i]] == own) ownCount += 1;
        if (b[cells[i]] == opp) oppCount += 1;
    }
    if (ownCount + oppCount == 8) return 5 * (ownCount - oppCount);
    if (ownCount + oppCount == 0) return 0;
    // Only the runs anchored in a corner count, one more than their length.
    ownCount = oppCount = 0;
    for (int end = 0; end < 2; ++end) {
        const int from = end == 0 ? 0 : 7;
        const int step = end == 0 ? 1 : -1;
        const int8_t first = b[cells[from]];
        if (first == EMPTY) continue;
        int length = 0;
        for (int i = from; i >= 0 && i < 8 && b[cells[i]] == first; i += step) length += 1;
        if (first == own)
            ownCount += length + 1;
        else
            oppCount += length + 1;
    }
    return 5 * (ownCount - oppCount);
}

int weightedMobility(Colour colour) {
    const State& s = state;
    const int examined = s.stage < 4 ? 64 : 60;
    int m = 0;
    for (int i = 0; i < examined; ++i) {
        const int square = PRIORITY_ORDER[i];
        if (s.board[square] != EMPTY || !canPlay(square, colour)) continue;
        m += 1;
        if (!canPlay(square, static_cast<Colour>(colour ^ 1))) m += 2;
    }
    const int t = 2 * m;
    if (t < 25) return t;
    if (t < 49) return (2 * t + 24) / 3;
    return (t + 72) / 3;
}

int discTerm(int lead) {
    if (state.stage < 2) return 2 * lead;
    int compressed = lead;
    if (lead < -4) compressed = lead / 2 - 2;
    if (lead > 4) compressed = lead / 2 + 2;
    return -2 * compressed;
}

int moveValue(int square, Colour opponent) {
    const State& s = state;
    const Colour mover = static_cast<Colour>(opponent ^ 1);
    const int p = squareValue(square, mover);
    const int r = s.depthLimit - s.ply;
    const Coefficients& c = s.coefficients;
    if (r == 1) {
        const int lead = s.ply % 2 == 0 ? s.discDiff : -s.discDiff;
        return c.position * p + c.discs * discTerm(lead);
    }
    if (r == 2) {
        int pp = p - edge(11, 1, opponent) - edge(81, 1, opponent) - edge(11, 10, opponent) -
                 edge(18, 10, opponent);
        if (s.stage >= 2) {
            int k = 0;
            for (int centre : {44, 45, 54, 55}) {
                if (s.board[centre] == static_cast<int8_t>(opponent)) k += 1;
            }
            pp -= k + k / 2;
        }
        return c.position * pp - c.mobility * weightedMobility(opponent);
    }
    if (r == 3) return c.position * p - c.mobility * weightedMobility(opponent);
    return c.position * p;
}

int lastMoveValue(int square, Colour mover, int flips) {
    const State& s = state;
    const int lead = mover == s.rootSide ? s.discDiff + 2 * flips + 1 : 2 * flips + 1 - s.discDiff;
    return s.coefficients.position * squareValue(square, mover) +
           s.coefficients.discs * discTerm(lead);
}

} // namespace twin

} // namespace kelvo
