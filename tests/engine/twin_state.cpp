// The twin's search state and move primitives: the static priority order,
// the regions with their direction lists, the set-up of a search, and
// playing and taking back moves in place with a per-ply record of flips.
#include "twin.h"

namespace kelvo {

namespace twin {

State state;

const uint8_t PRIORITY_ORDER[64] = {
    11, 18, 81, 88,                 // corners
    33, 36, 63, 66,                 // C3 F3 C6 F6
    34, 35, 43, 46, 53, 56, 64, 65, // the ring round the centre
    24, 25, 42, 47, 52, 57, 74, 75, // D2 E2 B4 G4 B5 G5 D7 E7
    13, 16, 31, 38, 61, 68, 83, 86, // C1 F1 A3 H3 A6 H6 C8 F8
    23, 26, 32, 37, 62, 67, 73, 76, // C2 F2 B3 G3 B6 G6 C7 F7
    14, 15, 41, 48, 51, 58, 84, 85, // D1 E1 A4 H4 A5 H5 D8 E8
    44, 45, 54, 55,                 // the centre
    12, 21, 17, 28, 71, 78, 82, 87, // next to a corner along an edge
    22, 27, 72, 77,                 // diagonally next to a corner
};

namespace {

// Region r's directions, in the order the flips are searched and recorded.
const int DIRECTIONS_OF[9][8] = {
    {-1, +1, -10, +10, -9, +9, -11, +11},
    {+1, +10, +11},
    {-1, +10, +9},
    {+1, -10, -9},
    {-1, -10, -11},
    {-1, +1, +10, +9, +11},
    {+1, -10, +10, -9, +11},
    {-1, -10, +10, -11, +9},
    {-1, +1, -10, -9, -11},
};

int8_t cell(int colour) {
    return static_cast<int8_t>(colour);
}

} // namespace

// Rows and columns 1-2 are "low", 7-8 "high", 3-6 the middle band.
int squareRegion(int index) {
    const int row = index / 10;
    const int column = index % 10;
    if (row < 1 || row > 8 || column < 1 || column > 8) return 0;
    const int r = row <= 2 ? 0 : row >= 7 ? 2 : 1;
    const int c = column <= 2 ? 0 : column >= 7 ? 2 : 1;
    const int regionOf[3][3] = {{1, 5, 2}, {6, 0, 7}, {3, 8, 4}};
    return regionOf[r][c];
}

const int* regionDirections(int region) {
    return DIRECTIONS_OF[region];
}

void setUpSearch(const Board& board, Colour otherSide, const Coefficients& coefficients) {
    State& s = state;
    s.board = board;
    s.coefficients = coefficients;
    s.otherSide = otherSide;
    s.nodeCount = 0;
    s.historyHeld = s.historyLowered = 0;
    s.rootSide = static_cast<Colour>(otherSide ^ 1);
    s.poolFree = 0;
    s.discDiff = 0;
    for (uint8_t& killer : s.replyKiller) killer = 0;
    for (int index = 11; index <= 88; ++index) {
        if (s.board[index] == cell(s.rootSide)) s.discDiff += 1;
        if (s.board[index] == cell(s.otherSide)) s.discDiff -= 1;
    }
    int n = 0;
    for (uint8_t square : PRIORITY_ORDER) {
        if (s.board[square] == EMPTY) s.emptyList[n++] = square;
    }
    s.emptyList[n] = 0;
    s.empties = n;
    s.stage = n / 10;
    for (int i = 0; i < 65; ++i) s.historyList[i] = s.emptyList[i];
    for (int& count : s.historyCount) count = 0;
    int moves = 0;
    for (int i = 0; s.emptyList[i] != 0; ++i) {
        if (canPlay(s.emptyList[i], s.rootSide)) s.rootMoves[moves++] = s.emptyList[i];
    }
    s.rootMoves[moves] = 0;
    s.depthLimit = 1;
    s.ply = 0;
}

// All eight directions; the order changes nothing in a yes-or-no answer.
bool canPlay(int square, Colour colour) {
    const Board& b = state.board;
    for (int d : {-1, +1, -10, +10, -11, +11, -9, +9}) {
        int p = square + d;
        if (b[p] != cell(colour ^ 1)) continue;
        while (b[p] == cell(colour ^ 1)) p += d;
        if (b[p] == cell(colour)) return true;
    }
    return false;
}

int countFlips(int square, Colour colour) {
    const Board& b = state.board;
    int total = 0;
    const int* directions = regionDirections(squareRegion(square));
    for (int i = 0; i < 8 && directions[i] != 0; ++i) {
        const int d = directions[i];
        int p = square + d;
        int run = 0;
        while (b[p] == cell(colour ^ 1)) {
            p += d;
            ++run;
        }
        if (run > 0 && b[p] == cell(colour)) total += run;
    }
    return total;
}

int makeMove(int square, Colour colour) {
    State& s = state;
    uint8_t* record = s.flipRecord[s.ply];
    int total = 0;
    const int* directions = regionDirections(squareRegion(square));
    for (int i = 0; i < 8 && directions[i] != 0; ++i) {
        const int d = directions[i];
        int p = square + d;
        int run = 0;
        while (s.board[p] == cell(colour ^ 1)) {
            p += d;
            ++run;
        }
        if (run == 0 || s.board[p] != cell(colour)) continue;
        for (int j = 1; j <= run; ++j) {
            s.board[square + j * d] = cell(colour);
            record[1 + total] = static_cast<uint8_t>(square + j * d);
            ++total;
        }
    }
    if (total == 0) return 0;
    s.empties -= 1;
    record[0] = static_cast<uint8_t>(square);
    s.board[square] = cell(colour);
    if (colour == s.otherSide)
        s.discDiff -= 2 * total + 1;
    else
        s.discDiff += 2 * total + 1;
    return total;
}

// colour: what the flipped discs were before the move. Every move taken
// back is a node.
void undoMove(int flips, Colour colour) {
    State& s = state;
    const uint8_t* record = s.flipRecord[s.ply];
    if (colour == s.otherSide)
        s.discDiff -= 2 * flips + 1;
    else
        s.discDiff += 2 * flips + 1;
    s.board[record[0]] = EMPTY;
    for (int i = 1; i <= flips; ++i) s.board[record[i]] = cell(colour);
    s.empties += 1;
    s.nodeCount += 1;
}

} // namespace twin

} // namespace kelvo
