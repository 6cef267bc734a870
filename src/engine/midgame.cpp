// One iteration of the iterative deepening: fail-hard alpha-beta in negamax
// form over move values. The window lives in the per-ply arrays: a node at
// ply p starts from the value it must exceed to matter to its grandparent,
// bestAt[p - 2] + moveValueAt[p - 1] - moveValueAt[p - 2], and stops once
// its parent can no longer improve through it. The root moves are played
// on the cells and the disc sets (makeMove, undoMove); everything below on
// the disc sets alone (playDiscs, takeBackDiscs), which is all the move
// values read.
#include "engine/midgame.h"

#include "engine/evaluation.h"
#include "engine/search_state.h"
#include "files/settings.h"

namespace kelvo {

namespace {

// Tells the listener the ranking as it stands: every root move in its
// order, the first `searched` with this iteration's score.
void reportRanking(int searched) {
    const SearchState& s = search;
    RankedMove ranking[MAX_ROOT_MOVES];
    int count = 0;
    for (; s.rootMoves[count] != 0; ++count) {
        // A move not yet searched in the first iteration has no reply list.
        const int start = s.replyStart[count];
        ranking[count] = {s.rootMoves[count],
                          start == NO_REPLY_LIST ? REPLY_NOT_KNOWN : s.replyPool[start],
                          s.rankedScores[count]};
    }
    s.listener->ranked(ranking, count, searched, s.nodeCount);
}

// The value of the child at ply p + 1 (ply already set to p + 1): nothing
// at the depth limit, the last-ply node one ply before it, else a full node.
// legal: the child's moves when the move's value has counted them.
int childValue(Colour child, uint8_t* next, int p, uint64_t legal) {
    const int limit = search.depthLimit;
    if (p + 1 >= limit) return 0;
    if (p + 2 < limit) return innerNode(child, next, legal);
    return lastPlyNode(child, next, legal);
}

// The moves of side to move, unless its caller knows them already.
uint64_t movesOf(Colour side, uint64_t legal) {
    if (legal != MOVES_NOT_KNOWN) return legal;
    const SearchState& s = search;
    return legalMoves(s.discs[side & 1], s.discs[(side ^ 1) & 1]);
}

} // namespace

void searchRoot() {
    SearchState& s = search;
    SearchListener& listener = *s.listener;
    // Step 1. At level 9 an iteration starts only while the time used does not
    // exceed the time left.
    if (settings.level == 9) {
        const int32_t now = listener.clockSeconds();
        if (now - s.startTime > s.deadline - now) {
            s.depthLimit = SEARCH_STOPPED;
            return;
        }
    }
    // Step 2. Nothing found at this depth yet.
    listener.iterationStarted(s.depthLimit);
    s.ply = 0;
    s.bestAt[0] = MINUS_INFINITY;
    // Step 3. The root moves in the current order, best of the last iteration first.
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int move = s.rootMoves[k];
        listener.rootMoveStarted(move);
        const int flips = makeMove(move, s.rootSide);
        s.moveValueAt[0] = moveValue(move, s.otherSide);
        if (s.depthLimit == 2) buildReplyList(k);
        s.ply = 1;
        const int r = replyNode(k);
        s.ply = 0;
        if (undoMove(flips, s.otherSide) == 0) {
            s.depthLimit = SEARCH_STOPPED; // the interrupted move's result is discarded
            return;
        }
        assert(discSetsMatchCells());
        const int v = s.moveValueAt[0] - r;
        if (v > s.bestAt[0]) {
            s.bestAt[0] = v;
            promoteRootMove(k);
        }
        reportSelectedLine();
        listener.midgameScore(s.bestAt[0], s.nodeCount);
    }
}

int replyNode(int k) {
    SearchState& s = search;
    // Step 1. No reply tried yet.
    s.noMoveAt[1] = -1;
    s.bestAt[1] = MINUS_INFINITY;
    const int start = s.replyStart[k];
    bool replied = false;
    // Step 2. The replies in the order of the root move's own list, which
    // holds only the replies legal here.
    for (int i = 0;; ++i) {
        s.poolCursor = start + i;
        const int reply = s.replyPool[s.poolCursor];
        if (reply == 0) break;
        s.listener->replyStarted(reply);
        const int flips = playDiscs(reply, s.otherSide);
        replied = true;
        s.noMoveAt[1] = 0;
        uint64_t replies = 0;
        s.moveValueAt[1] = moveValue(reply, s.rootSide, replies);
        buildPly2List(s.nodeList[1], s.poolCursor);
        s.ply = 2;
        const int r = 2 < s.depthLimit ? innerNode(s.rootSide, s.nodeList[1], replies) : 0;
        s.ply = 1;
        if (takeBackDiscs(flips, s.rootSide) == 0) return 0;
        const int v = s.moveValueAt[1] - r;
        if (v > s.bestAt[1]) {
            // Promotion moves only entries already tried; the loop goes on
            // with the next untried one.
            promoteReply(start, s.poolCursor);
            if (!s.ranking) reportSelectedLine();
            s.bestAt[1] = v;
            if (s.moveValueAt[0] - v <= s.bestAt[0]) break;
        }
    }
    // Step 3. The best reply's value.
    if (replied) return s.bestAt[1];
    // Step 4. No reply: otherSide passes.
    s.listener->replyStarted(0);
    buildPly2List(s.nodeList[1], start);
    s.moveValueAt[1] = 0;
    s.ply = 2;
    const int r = 2 < s.depthLimit ? innerNode(s.rootSide, s.nodeList[1], MOVES_NOT_KNOWN) : 0;
    s.ply = 1;
    return -r;
}

int innerNode(Colour side, uint8_t* list, uint64_t legal) {
    SearchState& s = search;
    const int p = s.ply;
    const Colour other = opponentOf(side);
    uint8_t* const next = s.ranking ? s.emptyList : s.historyList;
    // Step 1. The window from the grandparent: what this node must exceed.
    s.bestAt[p] = s.bestAt[p - 2] + s.moveValueAt[p - 1] - s.moveValueAt[p - 2];
    s.noMoveAt[p] = -1;
    int tried = 0;
    // The squares where playDiscs would refuse are passed over at once.
    legal = movesOf(side, legal);
    // Step 2. The legal moves in the list's order until a cut-off. The list
    // is read in place: when it is historyList, a reward further down may
    // reorder it while this loop runs, and the loop goes on from its
    // position in the reordered list (deliberate, docs/behaviour.md).
    for (int i = 0; list[i] != 0; ++i) {
        const int q = list[i];
        if ((legal & SQUARE_BITS.bit[q]) == 0) continue;
        const int flips = playDiscs(q, side);
        tried += 1;
        s.noMoveAt[p] = 0;
        uint64_t replies = 0;
        s.moveValueAt[p] = moveValue(q, other, replies);
        s.ply = p + 1;
        const int r = childValue(other, next, p, replies);
        s.ply = p;
        if (takeBackDiscs(flips, other) == 0) return 0;
        const int v = s.moveValueAt[p] - r;
        if (v <= s.bestAt[p]) continue;
        if (p == 2) s.replyKiller[s.poolCursor] = static_cast<uint8_t>(q);
        s.bestAt[p] = v;
        if (s.moveValueAt[p - 1] - v <= s.bestAt[p - 1]) {
            if (!s.ranking && tried > 1) rewardHistory(q);
            break;
        }
    }
    // Step 3. A move was tried: the best value, or the window's bound.
    if (tried > 0) return s.bestAt[p];
    // Step 4. No move: side passes.
    s.moveValueAt[p] = 0;
    s.ply = p + 1;
    const int r = childValue(other, next, p, MOVES_NOT_KNOWN);
    s.ply = p;
    return -r;
}

int lastPlyNode(Colour side, uint8_t* list, uint64_t legal) {
    SearchState& s = search;
    const int p = s.ply;
    const uint64_t own = s.discs[side & 1];
    const uint64_t opp = s.discs[(side ^ 1) & 1];
    legal = movesOf(side, legal);
    int best = s.bestAt[p - 2] + s.moveValueAt[p - 1] - s.moveValueAt[p - 2];
    const int parentMove = s.moveValueAt[p - 1];
    const int parentBest = s.bestAt[p - 1];
    bool found = false;
    // The moves are valued from their flip counts without being played.
    for (int i = 0; list[i] != 0; ++i) {
        const int q = list[i];
        if ((legal & SQUARE_BITS.bit[q]) == 0) continue;
        const int flips = flankedCount(SQUARE_BITS.index[q], own, opp);
        s.nodeCount += 1;
        totalNodeCount += 1;
        found = true;
        const int v = lastMoveValue(q, side, flips);
        if (v > best) {
            best = v;
            if (parentMove - v <= parentBest) break;
        }
    }
    // A side without a move at the last ply adds nothing.
    return found ? best : 0;
}

void rankRoot() {
    SearchState& s = search;
    SearchListener& listener = *s.listener;
    // Step 1. Nothing ranked at this depth yet.
    s.ply = 0;
    listener.iterationStarted(s.depthLimit);
    s.bestAt[0] = MINUS_INFINITY;
    // Step 2. Every root move, each placed into the ranking as it is done.
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int move = s.rootMoves[k];
        listener.rootMoveStarted(move);
        const int flips = makeMove(move, s.rootSide);
        s.moveValueAt[0] = moveValue(move, s.otherSide);
        if (s.depthLimit == 2) buildReplyList(k);
        s.ply = 1;
        const int r = replyNode(k);
        s.ply = 0;
        if (undoMove(flips, s.otherSide) == 0) {
            s.depthLimit = SEARCH_STOPPED; // the interrupted move's result is discarded
            return;
        }
        assert(discSetsMatchCells());
        // Insertion among positions 0..k; equal scores keep their search order.
        const int v = s.moveValueAt[0] - r;
        const uint16_t start = s.replyStart[k];
        int j = k;
        while (j > 0 && s.rankedScores[j - 1] < v) {
            s.rootMoves[j] = s.rootMoves[j - 1];
            s.replyStart[j] = s.replyStart[j - 1];
            s.rankedScores[j] = s.rankedScores[j - 1];
            --j;
        }
        s.rootMoves[j] = static_cast<uint8_t>(move);
        s.replyStart[j] = start;
        s.rankedScores[j] = v;
        // Once the ranked moves are known (three in the game), weaker ones
        // only need to fail low.
        const int ranked = s.rankedMoves;
        s.bestAt[0] = k >= ranked - 1 ? s.rankedScores[ranked - 1] : MINUS_INFINITY;
        reportRanking(k + 1);
    }
}

} // namespace kelvo
