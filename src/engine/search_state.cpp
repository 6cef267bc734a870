// The search state around currentBoard: the constant tables that fix move
// order and flip directions, the set-up before every search, the ordering
// lists (reply lists, killers, history, move-to-front) and the poll.
#include "engine/search_state.h"

namespace kelvo {

SilentListener noListener;
SearchState search;
uint64_t totalNodeCount = 0;

// Corners first, the squares diagonally next to the corners last.
const uint8_t PRIORITY_ORDER[64] = {
    11, 18, 81, 88,                 // A1 H1 A8 H8
    33, 36, 63, 66,                 // C3 F3 C6 F6
    34, 35, 43, 46, 53, 56, 64, 65, // D3 E3 C4 F4 C5 F5 D6 E6
    24, 25, 42, 47, 52, 57, 74, 75, // D2 E2 B4 G4 B5 G5 D7 E7
    13, 16, 31, 38, 61, 68, 83, 86, // C1 F1 A3 H3 A6 H6 C8 F8
    23, 26, 32, 37, 62, 67, 73, 76, // C2 F2 B3 G3 B6 G6 C7 F7
    14, 15, 41, 48, 51, 58, 84, 85, // D1 E1 A4 H4 A5 H5 D8 E8
    44, 45, 54, 55,                 // D4 E4 D5 E5
    12, 21, 17, 28, 71, 78, 82, 87, // B1 A2 G1 H2 A7 H7 B8 G8
    22, 27, 72, 77,                 // B2 G2 B7 G7
};

// Region of each index 0..89: which directions can flank from there.
//   0 rows 3-6 x columns 3-6 (and the border)   5 rows 1-2 x columns 3-6
//   1 rows 1-2 x columns 1-2                    6 rows 3-6 x columns 1-2
//   2 rows 1-2 x columns 7-8                    7 rows 3-6 x columns 7-8
//   3 rows 7-8 x columns 1-2                    8 rows 7-8 x columns 3-6
//   4 rows 7-8 x columns 7-8
const uint8_t SQUARE_REGION[90] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // row 0 (border)
    0, 1, 1, 5, 5, 5, 5, 2, 2, 0, // row 1
    0, 1, 1, 5, 5, 5, 5, 2, 2, 0, // row 2
    0, 6, 6, 0, 0, 0, 0, 7, 7, 0, // row 3
    0, 6, 6, 0, 0, 0, 0, 7, 7, 0, // row 4
    0, 6, 6, 0, 0, 0, 0, 7, 7, 0, // row 5
    0, 6, 6, 0, 0, 0, 0, 7, 7, 0, // row 6
    0, 3, 3, 8, 8, 8, 8, 4, 4, 0, // row 7
    0, 3, 3, 8, 8, 8, 8, 4, 4, 0, // row 8
};

// From rows 1-2 nothing can be flanked upwards, from columns 1-2 nothing to
// the left, and so on; each list leaves those directions out.
const int16_t REGION_DIRECTIONS[9][8] = {
    {-1, 1, -10, 10, -9, 9, -11, 11},
    {1, 10, 11},
    {-1, 10, 9},
    {1, -10, -9},
    {-1, -10, -11},
    {-1, 1, 10, 9, 11},
    {1, -10, 10, -9, 11},
    {-1, -10, 10, -11, 9},
    {-1, 1, -10, -9, -11},
};

void setUpSearch() {
    SearchState& s = search;
    // Step 1. The first poll after 11 nodes, the interval growing from 10.
    s.lastSecond = 0;
    s.pollInterval = 10;
    s.pollCountdown = 10;
    s.pollsThisSecond = 0;

    // Step 2. Counters, sides, pool and killers.
    s.nodeCount = 0;
    s.rootSide = opponentOf(s.otherSide);
    s.poolFree = 0;
    s.discDiff = 0;
    for (uint8_t& killer : s.replyKiller) killer = 0;
    for (uint16_t& start : s.replyStart) start = NO_REPLY_LIST;
    s.replyPool[NO_REPLY_LIST] = 0;

    // Step 3. Disc difference from rootSide's point of view, and the disc
    // sets the move primitives read.
    const int8_t* const b = currentBoard.data();
    for (int i = 11; i <= 88; ++i) {
        if (b[i] == s.rootSide) s.discDiff += 1;
        if (b[i] == s.otherSide) s.discDiff -= 1;
    }
    loadSearchDiscs();

    // Step 4. The empty squares in priority order.
    int count = 0;
    for (uint8_t square : PRIORITY_ORDER) {
        if (b[square] != EMPTY) continue;
        const uint8_t bit = SQUARE_BITS.index[square];
        s.emptyBit[count] = bit;
        s.emptyIndex[bit] = static_cast<uint8_t>(count);
        s.emptyList[count++] = square;
    }
    s.emptyList[count] = 0;
    s.empties = count;
    s.stage = count / 10;

    // Step 5. The history list starts as the same squares, all counts 0.
    for (int i = 0; i <= 64; ++i) s.historyList[i] = s.emptyList[i];
    for (int16_t& h : s.historyCount) h = 0;

    // Step 6. The root moves in priority order.
    int moves = 0;
    for (int i = 0; s.emptyList[i] != 0; ++i) {
        if (canPlay(s.emptyList[i], s.rootSide)) s.rootMoves[moves++] = s.emptyList[i];
    }
    s.rootMoves[moves] = 0;

    // Step 7. The driver's first iteration is depth 2, and nothing has
    // stopped the search yet.
    s.depthLimit = 1;
    s.keepSearching = 1;
}

void loadSearchDiscs() {
    SearchState& s = search;
    s.discs[0] = 0;
    s.discs[1] = 0;
    for (int i = 11; i <= 88; ++i) {
        const int cell = currentBoard[i];
        if (cell == BLACK || cell == WHITE) s.discs[cell & 1] |= SQUARE_BITS.bit[i];
    }
}

bool discSetsMatchCells() {
    const SearchState& s = search;
    uint64_t black = 0, white = 0;
    for (int i = 11; i <= 88; ++i) {
        if (currentBoard[i] == BLACK) black |= SQUARE_BITS.bit[i];
        if (currentBoard[i] == WHITE) white |= SQUARE_BITS.bit[i];
    }
    return s.discs[BLACK & 1] == black && s.discs[WHITE & 1] == white;
}

void buildReplyList(int k) {
    SearchState& s = search;
    assert(k >= 0 && k < MAX_ROOT_MOVES);
    s.replyStart[k] = static_cast<uint16_t>(s.poolFree);
    for (int i = 0; s.emptyList[i] != 0; ++i) {
        const int square = s.emptyList[i];
        if (squareIsEmpty(square) && canPlay(square, s.otherSide)) {
            assert(s.poolFree < REPLY_POOL_SIZE);
            s.replyPool[s.poolFree++] = static_cast<uint8_t>(square);
        }
    }
    assert(s.poolFree < REPLY_POOL_SIZE);
    s.replyPool[s.poolFree++] = 0;
}

uint8_t* buildPly2List(uint8_t* out, int poolIndex) {
    SearchState& s = search;
    const int killer = s.replyKiller[poolIndex];
    uint8_t* p = out;
    if (killer != 0) *p++ = static_cast<uint8_t>(killer);
    for (int i = 0; s.emptyList[i] != 0; ++i) {
        const int square = s.emptyList[i];
        if (square != killer && squareIsEmpty(square)) *p++ = static_cast<uint8_t>(square);
    }
    *p = 0;
    return out;
}

void rewardHistory(int square) {
    SearchState& s = search;
    int i = 0;
    while (i < 64 && s.historyList[i] != 0 && s.historyList[i] != square) ++i;
    if (i == 64 || s.historyList[i] == 0) return; // never: every searched square is listed
    const int h = s.historyCount[i] + 1;
    // The leader may not run away from the second entry by more than 40.
    if (i == 0 && h > s.historyCount[1] + 40) return;
    // An earlier entry with an equal count stays ahead.
    while (i > 0 && s.historyCount[i - 1] < h) {
        s.historyList[i] = s.historyList[i - 1];
        s.historyCount[i] = s.historyCount[i - 1];
        --i;
    }
    s.historyList[i] = static_cast<uint8_t>(square);
    s.historyCount[i] = static_cast<int16_t>(h);
    if (h > 99) {
        for (int16_t& count : s.historyCount)
            count = static_cast<int16_t>(count > 40 ? count - 40 : 0);
    }
}

void promoteRootMove(int k) {
    SearchState& s = search;
    assert(k >= 0 && k < MAX_ROOT_MOVES);
    const uint8_t move = s.rootMoves[k];
    const uint16_t start = s.replyStart[k];
    for (int i = k; i > 0; --i) {
        s.rootMoves[i] = s.rootMoves[i - 1];
        s.replyStart[i] = s.replyStart[i - 1];
    }
    s.rootMoves[0] = move;
    s.replyStart[0] = start;
}

void promoteReply(int start, int index) {
    SearchState& s = search;
    assert(start >= 0 && start <= index && index < REPLY_POOL_SIZE);
    const uint8_t reply = s.replyPool[index];
    const uint8_t killer = s.replyKiller[index];
    for (int i = index; i > start; --i) {
        s.replyPool[i] = s.replyPool[i - 1];
        s.replyKiller[i] = s.replyKiller[i - 1];
    }
    s.replyPool[start] = reply;
    s.replyKiller[start] = killer;
}

void reportSelectedLine() {
    const SearchState& s = search;
    const int move = s.rootMoves[0];
    s.listener->lineSelected(move, move != 0 ? s.replyPool[s.replyStart[0]] : 0, s.nodeCount);
}

// The poll proper, every pollInterval + 1 nodes: the listener may stop the
// search; a new clock second is reported, checked against the deadline, and
// lets the interval grow until about five polls fall into one second.
int pollInputNow() {
    SearchState& s = search;
    SearchListener& listener = *s.listener;
    // Step 1. The front end's word first (the game: Escape or a right click).
    if (listener.stopRequested()) s.keepSearching = 0;
    s.pollCountdown = s.pollInterval;
    s.pollsThisSecond += 1;
    // Step 2. Within the same second nothing else happens.
    const int32_t now = listener.clockSeconds();
    if (now == s.lastSecond) return s.keepSearching;
    // Step 3. A new second: report it and check the deadline.
    s.lastSecond = now;
    listener.timeUsed(now - s.startTime, s.nodeCount);
    if (now >= s.deadline) s.keepSearching = 0;
    // Step 4. More than five polls in the last second: poll less often.
    if (s.pollsThisSecond > 5) {
        s.pollInterval = (s.pollInterval / 5) * s.pollsThisSecond;
        s.pollCountdown = s.pollInterval;
    }
    s.pollsThisSecond = 0;
    return s.keepSearching;
}

void resetSearchState() {
    search = SearchState{};
    for (uint16_t& start : search.replyStart) start = NO_REPLY_LIST;
    totalNodeCount = 0;
}

} // namespace kelvo
