// The twin's midgame search: one iteration of fail-hard alpha-beta in
// negamax form over move values, the window held in the per-ply arrays.
// searchRoot promotes the best root move; rankRoot sorts all root moves by
// score with the root bound raised to the third best.
#include "twin.h"

namespace kelvo {

namespace twin {

namespace {

// What the nodes from ply 3 on go through: the history list while choosing
// a move, the static order of the empty squares while ranking.
const uint8_t* deeperList() {
    return state.ranking ? state.emptyList : state.historyList;
}

// The value of the child at ply p + 1 (the caller has set ply to p + 1).
int childValue(int p, Colour child) {
    const State& s = state;
    if (p + 1 >= s.depthLimit) return 0;
    if (p + 2 < s.depthLimit) return innerNode(child, deeperList());
    return lastPlyNode(child, deeperList());
}

// The root move at position k, searched below; its value.
int searchRootMove(int k) {
    State& s = state;
    const int m = s.rootMoves[k];
    const int n = makeMove(m, s.rootSide);
    s.moveValueAt[0] = moveValue(m, s.otherSide);
    if (s.depthLimit == 2) buildReplyList(k);
    s.ply = 1;
    const int r = replyNode(k);
    s.ply = 0;
    undoMove(n, s.otherSide);
    return s.moveValueAt[0] - r;
}

} // namespace

// No level-9 check: the twin has no clock and never runs out of time.
void searchRoot() {
    State& s = state;
    s.ply = 0;
    s.bestAt[0] = MINUS_INFINITY;
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int v = searchRootMove(k);
        if (v > s.bestAt[0]) {
            s.bestAt[0] = v;
            promoteRootMove(k);
        }
    }
}

void rankRoot() {
    State& s = state;
    s.ply = 0;
    s.bestAt[0] = MINUS_INFINITY;
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int m = s.rootMoves[k];
        const int v = searchRootMove(k);
        // Behind the last earlier entry whose score is at least v.
        const int start = s.replyStart[k];
        int j = k;
        while (j > 0 && s.rankedScores[j - 1] < v) {
            s.rankedScores[j] = s.rankedScores[j - 1];
            s.rootMoves[j] = s.rootMoves[j - 1];
            s.replyStart[j] = s.replyStart[j - 1];
            j -= 1;
        }
        s.rankedScores[j] = v;
        s.rootMoves[j] = static_cast<uint8_t>(m);
        s.replyStart[j] = start;
        s.bestAt[0] = k >= 2 ? s.rankedScores[2] : MINUS_INFINITY;
    }
}

int replyNode(int k) {
    State& s = state;
    s.noMoveAt[1] = -1;
    s.bestAt[1] = MINUS_INFINITY;
    const int start = s.replyStart[k];
    for (int i = 0;; ++i) {
        s.poolCursor = start + i;
        const int e = s.replyPool[s.poolCursor];
        if (e == 0) break;
        const int n = makeMove(e, s.otherSide);
        s.noMoveAt[1] = 0;
        s.moveValueAt[1] = moveValue(e, s.rootSide);
        buildPly2List(s.nodeList[1], s.poolCursor);
        s.ply = 2;
        const int r = 2 < s.depthLimit ? innerNode(s.rootSide, s.nodeList[1]) : 0;
        s.ply = 1;
        undoMove(n, s.rootSide);
        const int v = s.moveValueAt[1] - r;
        if (v > s.bestAt[1]) {
            promoteReply(start, s.poolCursor);
            s.bestAt[1] = v;
            if (s.moveValueAt[0] - v <= s.bestAt[0]) break;
        }
    }
    if (s.noMoveAt[1] == 0) return s.bestAt[1];
    // otherSide passes.
    buildPly2List(s.nodeList[1], start);
    s.moveValueAt[1] = 0;
    s.ply = 2;
    const int r = 2 < s.depthLimit ? innerNode(s.rootSide, s.nodeList[1]) : 0;
    s.ply = 1;
    return -r;
}

// The list is read in place: a reward further down may reorder the history
// list while this loop runs, and the loop goes on from its position.
int innerNode(Colour side, const uint8_t* list) {
    State& s = state;
    const int p = s.ply;
    const Colour other = static_cast<Colour>(side ^ 1);
    s.bestAt[p] = s.bestAt[p - 2] + s.moveValueAt[p - 1] - s.moveValueAt[p - 2];
    s.noMoveAt[p] = -1;
    int tried = 0;
    for (int i = 0; list[i] != 0; ++i) {
        const int q = list[i];
        if (s.board[q] != EMPTY) continue;
        const int n = makeMove(q, side);
        if (n == 0) continue;
        tried += 1;
        s.noMoveAt[p] = 0;
        s.moveValueAt[p] = moveValue(q, other);
        s.ply = p + 1;
        const int r = childValue(p, other);
        s.ply = p;
        undoMove(n, other);
        const int v = s.moveValueAt[p] - r;
        if (v <= s.bestAt[p]) continue;
        if (p == 2) s.replyKiller[s.poolCursor] = static_cast<uint8_t>(q);
        s.bestAt[p] = v;
        if (s.moveValueAt[p - 1] - v <= s.bestAt[p - 1]) {
            if (!s.ranking && tried > 1) rewardHistory(q);
            break;
        }
    }
    if (s.noMoveAt[p] == 0) return s.bestAt[p];
    // side passes.
    s.moveValueAt[p] = 0;
    s.ply = p + 1;
    const int r = childValue(p, other);
    s.ply = p;
    return -r;
}

// Moves valued before they are made, never played; each one is a node.
int lastPlyNode(Colour side, const uint8_t* list) {
    State& s = state;
    const int p = s.ply;
    int best = s.bestAt[p - 2] + s.moveValueAt[p - 1] - s.moveValueAt[p - 2];
    bool found = false;
    for (int i = 0; list[i] != 0; ++i) {
        const int q = list[i];
        if (s.board[q] != EMPTY) continue;
        const int n = countFlips(q, side);
        if (n == 0) continue;
        s.nodeCount += 1;
        found = true;
        const int v = lastMoveValue(q, side, n);
        if (v > best) {
            best = v;
            if (s.moveValueAt[p - 1] - v <= s.bestAt[p - 1]) break;
        }
    }
    return found ? best : 0;
}

} // namespace twin

} // namespace kelvo
