// The engine's state: it thinks on currentBoard itself, seen as two sets of
// discs; makeMove writes the cells as well and keeps a per-ply record of
// the flipped cells to take them back. Around the board: disc difference
// and empties kept incrementally, and the lists that fix the move order --
// the static priority order, the root moves, one reply list per root move
// with a killer per reply, and the history list.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/disc_bits.h"
#include "engine/midgame.h"
#include "engine/search_listener.h"
#include "game/board.h"
#include "game/game_record.h"

namespace kelvo {

// Deliberate (docs/behaviour.md): capacities that no board can overflow.
// Capacities. Positions from the position editor can hold more root moves
// and replies than a game from the initial position; these bounds cannot
// overflow on any board.
constexpr int MAX_ROOT_MOVES = 64;
constexpr int REPLY_POOL_SIZE = 64 * 64 + 64;
constexpr int MAX_PLY = 128;
constexpr int MAX_FLIPS_PER_MOVE = 19;
// The replyStart of a root move whose reply list has not been built in this
// search; the pool entry there is always 0 (an empty list).
constexpr int NO_REPLY_LIST = REPLY_POOL_SIZE;
// The depthLimit that ends the iterative deepening: an iteration was
// stopped (its result is discarded), the deepest one is done, or at level 9
// no time is left for another.
constexpr int SEARCH_STOPPED = 99;

// The listener of a search that chooseMove or evaluatePosition did not
// start (the tests drive the iterations themselves): shows nothing, never
// stops, and its clock stands at 0.
extern SilentListener noListener;

struct SearchState {
    Colour rootSide = BLACK;
    Colour otherSide = WHITE;
    int discDiff = 0;
    int empties = 0;
    int stage = 0;
    uint8_t emptyList[65] = {};
    // The bit of each square of emptyList, and the position in emptyList of
    // each of their bits (the endgame solvers' sets of empty squares).
    uint8_t emptyBit[64] = {};
    uint8_t emptyIndex[64] = {};
    uint8_t historyList[65] = {};
    int16_t historyCount[64] = {};
    uint8_t rootMoves[MAX_ROOT_MOVES + 1] = {};
    uint16_t replyStart[MAX_ROOT_MOVES + 1] = {};
    uint8_t replyPool[REPLY_POOL_SIZE + 1] = {};
    uint8_t replyKiller[REPLY_POOL_SIZE + 1] = {};
    int poolFree = 0;
    int poolCursor = 0;
    int ply = 0;
    uint8_t flipRecord[MAX_PLY][MAX_FLIPS_PER_MOVE + 1] = {};
    // The board as two disc sets (index colour & 1), kept in step with the
    // cells by makeMove and undoMove, and per ply the set a move flipped.
    uint64_t discs[2] = {};
    uint64_t flippedAt[MAX_PLY] = {};
    int depthLimit = 0;
    int maxDepth = 0;
    int bestAt[MAX_PLY] = {};
    int moveValueAt[MAX_PLY] = {};
    int noMoveAt[MAX_PLY] = {};
    uint8_t nodeList[MAX_PLY][65] = {};
    int rankedScores[MAX_ROOT_MOVES + 1] = {};
    // 1 while evaluatePosition's search runs (no history, emptyList below
    // ply 2, no selected line), 0 for chooseMove's.
    int ranking = 0;
    // How many of the best root moves the ranking keeps exact.
    int rankedMoves = RANKED_MOVES;
    uint64_t nodeCount = 0;
    int32_t startTime = 0, deadline = 0, lastSecond = 0;
    int64_t pollInterval = 0, pollCountdown = 0, pollsThisSecond = 0;
    int keepSearching = 0;
    // Who runs the search under way: told what it does, asked to stop.
    SearchListener* listener = &noListener;
    // The endgame solvers count flips without the popcnt instruction even
    // where the processor has it (the tests run them both ways).
    bool portableCount = false;
};

extern SearchState search;
// Every node searched since start-up (the scripted clock follows it).
extern uint64_t totalNodeCount;

extern const uint8_t PRIORITY_ORDER[64];
extern const uint8_t SQUARE_REGION[90];
// Region 0 lists all eight directions; the shorter lists end with a 0.
extern const int16_t REGION_DIRECTIONS[9][8];

void setUpSearch();
// The disc sets from the cells of currentBoard (setUpSearch does it; a test
// that changes the board by other means calls it).
void loadSearchDiscs();
// Whether the disc sets hold exactly the discs of the cells (makeMove and
// undoMove keep both in step; below the root the searches leave the cells
// as they were and give the sets back as they found them).
bool discSetsMatchCells();
void buildReplyList(int k);
uint8_t* buildPly2List(uint8_t* out, int poolIndex);
void rewardHistory(int square);
void promoteRootMove(int k);
void promoteReply(int start, int index);
// Tells the listener the line the search would play now: the first root
// move and the first entry of its reply list.
void reportSelectedLine();

// The search state as at start-up (the listener: noListener).
void resetSearchState();

// The poll proper, once the countdown has run out: the listener may stop
// the search, and a new clock second is reported and checked against the
// deadline.
int pollInputNow();

// --- move primitives --------------------------------------------------------
// Inline: the searches spend most of their time here. Between setUpSearch
// and the end of a search the board changes only through these.

inline bool squareIsEmpty(int square) {
    return ((search.discs[0] | search.discs[1]) & SQUARE_BITS.bit[square]) == 0;
}

// Whether colour may play on square (an empty square: not examined).
inline bool canPlay(int square, Colour colour) {
    const SearchState& s = search;
    return flanksAny(SQUARE_BITS.index[square], s.discs[colour & 1], s.discs[(colour ^ 1) & 1]);
}

// Discs the move would flip; the board is not touched.
inline int countFlips(int square, Colour colour) {
    const SearchState& s = search;
    return flankedCount(SQUARE_BITS.index[square], s.discs[colour & 1], s.discs[(colour ^ 1) & 1]);
}

// Plays the move at the current ply: walks the directions of the square's
// region, flips the flanked runs and records the flipped cells direction by
// direction in region-list order, each run from the square outwards. 0 means
// illegal; then nothing has been written.
inline int makeMove(int square, Colour colour) {
    SearchState& s = search;
    int8_t* const b = currentBoard.data();
    const int8_t own = static_cast<int8_t>(colour);
    const int8_t opp = static_cast<int8_t>(colour ^ 1);
    const int ply = s.ply;
    assert(ply >= 0 && ply < MAX_PLY);
    uint8_t* const record = s.flipRecord[ply];
    uint8_t* out = record + 1;
    uint64_t flipped = 0;
    for (const int16_t *d = REGION_DIRECTIONS[SQUARE_REGION[square]], *last = d + 8;
         d != last && *d != 0; ++d) {
        const int step = *d;
        int p = square + step;
        if (b[p] != opp) continue;
        int end = p + step;
        while (b[end] == opp) end += step;
        if (b[end] != own) continue;
        for (; p != end; p += step) {
            b[p] = own;
            *out++ = static_cast<uint8_t>(p);
            flipped |= SQUARE_BITS.bit[p];
        }
    }
    const int flips = static_cast<int>(out - record) - 1;
    assert(flips <= MAX_FLIPS_PER_MOVE);
    if (flips == 0) return 0;
    record[0] = static_cast<uint8_t>(square);
    b[square] = own;
    s.flippedAt[ply] = flipped;
    s.discs[colour & 1] |= flipped | SQUARE_BITS.bit[square];
    s.discs[(colour ^ 1) & 1] &= ~flipped;
    s.empties -= 1;
    const int change = 2 * flips + 1;
    s.discDiff += colour == s.otherSide ? -change : change;
    return flips;
}

// Counts the node and polls every pollInterval + 1 nodes; the countdown
// stays inline, only the poll proper asks the listener.
inline int pollInput() {
    SearchState& s = search;
    s.nodeCount += 1;
    totalNodeCount += 1;
    if (s.pollCountdown > 0) {
        s.pollCountdown -= 1;
        return s.keepSearching;
    }
    return pollInputNow();
}

// Takes back the move recorded at the current ply; colour is the colour the
// flipped discs had before it. Counts a node, polls, returns keepSearching.
inline int undoMove(int flips, Colour colour) {
    SearchState& s = search;
    int8_t* const b = currentBoard.data();
    const int ply = s.ply;
    assert(ply >= 0 && ply < MAX_PLY);
    const uint8_t* const record = s.flipRecord[ply];
    const uint64_t flipped = s.flippedAt[ply];
    assert(countBits(flipped) == flips && record[0] != 0);
    s.discs[colour & 1] |= flipped;
    s.discs[(colour ^ 1) & 1] &= ~(flipped | SQUARE_BITS.bit[record[0]]);
    const int change = 2 * flips + 1;
    s.discDiff += colour == s.otherSide ? -change : change;
    s.empties += 1;
    b[record[0]] = EMPTY;
    const int8_t back = static_cast<int8_t>(colour);
    for (int i = 1; i <= flips; ++i) b[record[i]] = back;
    return pollInput();
}

// The moves of the midgame search below the root and of the endgame
// solvers' root and replies: makeMove and undoMove on the disc sets alone.
// Nothing reads the cells there, and writing and restoring them would cost
// a tenth of the midgame's time. Node counting and polling are undoMove's.
[[gnu::always_inline]] inline int playDiscs(int square, Colour colour) {
    SearchState& s = search;
    const int bit = SQUARE_BITS.index[square];
    uint64_t& own = s.discs[colour & 1];
    uint64_t& opp = s.discs[(colour ^ 1) & 1];
    const uint64_t flipped = flankedDiscs(bit, own, opp);
    if (flipped == 0) return 0;
    own |= flipped | SQUARE_BITS.bit[square];
    opp &= ~flipped;
    const int ply = s.ply;
    assert(ply >= 0 && ply < MAX_PLY);
    s.flippedAt[ply] = flipped;
    s.flipRecord[ply][0] = static_cast<uint8_t>(square);
    const int flips = countBits(flipped);
    s.empties -= 1;
    const int change = 2 * flips + 1;
    s.discDiff += colour == s.otherSide ? -change : change;
    return flips;
}

[[gnu::always_inline]] inline int takeBackDiscs(int flips, Colour colour) {
    SearchState& s = search;
    const int ply = s.ply;
    assert(ply >= 0 && ply < MAX_PLY);
    const uint64_t flipped = s.flippedAt[ply];
    assert(countBits(flipped) == flips);
    s.discs[colour & 1] |= flipped;
    s.discs[(colour ^ 1) & 1] &= ~(flipped | SQUARE_BITS.bit[s.flipRecord[ply][0]]);
    const int change = 2 * flips + 1;
    s.discDiff += colour == s.otherSide ? -change : change;
    s.empties += 1;
    return pollInput();
}

} // namespace kelvo
