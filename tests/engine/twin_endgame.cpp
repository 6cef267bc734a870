// The twin's endgame solvers, counting discs only: first win/loss/draw,
// whose nodes settle as soon as the sign is known, then the exact final
// difference in its form after a loss or after a win. Each node below ply 1
// scans a compacted copy of the squares still empty at its parent; ply 3
// takes its copy from the static order of the empty squares instead.
#include "twin.h"

namespace kelvo {

namespace twin {

namespace {

// The squares of list still empty, into nodeList[p]; from emptyList at ply 3
// when fromStatic.
uint8_t* fill(int p, const uint8_t* list, bool fromStatic) {
    State& s = state;
    const uint8_t* source = fromStatic && p == 3 ? s.emptyList : list;
    int n = 0;
    for (int i = 0; source[i] != 0; ++i) {
        if (s.board[source[i]] == EMPTY) s.nodeList[p][n++] = source[i];
    }
    s.nodeList[p][n] = 0;
    return s.nodeList[p];
}

// The one empty square left: the first entry of the list, or the second
// when the first is occupied.
int lastSquare(const uint8_t* list) {
    return state.board[list[0]] == EMPTY ? list[0] : list[1];
}

// A sign after the last disc: the mover's flips or, failing them, the
// opponent's, or nothing.
int after(int d, int flips, int sign) {
    return flips == 0 ? d : d + sign * (2 * flips + 1);
}

int wldMaxLast(const uint8_t* list) {
    const State& s = state;
    const int d = s.discDiff;
    const int q = lastSquare(list);
    if (d > 38) return +1;
    if (d < -38) return -1;
    if (d >= 0) {
        if (canPlay(q, s.rootSide)) return +1;
        return after(d, countFlips(q, s.otherSide), -1);
    }
    return after(d, countFlips(q, s.rootSide), +1);
}

int wldMinLast(const uint8_t* list) {
    const State& s = state;
    const int d = s.discDiff;
    const int q = lastSquare(list);
    if (d > 38) return +1;
    if (d < -38) return -1;
    if (d <= 0) {
        if (canPlay(q, s.otherSide)) return -1;
        return after(d, countFlips(q, s.rootSide), +1);
    }
    return after(d, countFlips(q, s.otherSide), -1);
}

int exactLast(Colour side, const uint8_t* list, Form form) {
    const State& s = state;
    const int d = s.discDiff;
    const int q = lastSquare(list);
    if (form == AFTER_WIN && d < -37) return -1;
    if (side == s.rootSide) {
        const int f = countFlips(q, s.rootSide);
        if (f > 0) return d + 2 * f + 1;
        // The grandparent has at least d already; otherSide could only lower it.
        if (s.bestAt[s.ply - 2] >= d) return d;
        return after(d, countFlips(q, s.otherSide), -1);
    }
    const int f = countFlips(q, s.otherSide);
    if (f > 0) return d - 2 * f - 1;
    return after(d, countFlips(q, s.rootSide), +1);
}

// Every node is entered one ply below its caller.
int atNextPly(int (*node)(const uint8_t*), const uint8_t* list) {
    State& s = state;
    s.ply += 1;
    const int r = node(list);
    s.ply -= 1;
    return r;
}

int exactAtNextPly(Colour side, const uint8_t* list, Form form) {
    State& s = state;
    s.ply += 1;
    const int r = exactNode(side, list, form);
    s.ply -= 1;
    return r;
}

} // namespace

int wldMaxNode(const uint8_t* list) {
    State& s = state;
    const int p = s.ply;
    if (s.empties == 1) return wldMaxLast(list);
    int best = -1;
    s.noMoveAt[p] = -1;
    const uint8_t* mine = fill(p, list, false);
    for (int i = 0; mine[i] != 0; ++i) {
        const int q = mine[i];
        const int n = makeMove(q, s.rootSide);
        if (n == 0) continue;
        s.noMoveAt[p] = 0;
        const int r = atNextPly(wldMinNode, mine);
        undoMove(n, s.otherSide);
        if (r > best) {
            if (p == 2) s.replyKiller[s.poolCursor] = static_cast<uint8_t>(q);
            best = r;
            if (best > 0) return +1;
        }
    }
    if (s.noMoveAt[p] == 0) return best;
    if (s.noMoveAt[p - 1] != 0) return s.discDiff; // both passed: the game is over
    return atNextPly(wldMinNode, mine);
}

int wldMinNode(const uint8_t* list) {
    State& s = state;
    const int p = s.ply;
    if (s.empties == 1) return wldMinLast(list);
    int best = +1;
    s.noMoveAt[p] = 1;
    const uint8_t* mine = fill(p, list, true);
    for (int i = 0; mine[i] != 0; ++i) {
        const int n = makeMove(mine[i], s.otherSide);
        if (n == 0) continue;
        s.noMoveAt[p] = 0;
        const int r = atNextPly(wldMaxNode, mine);
        undoMove(n, s.rootSide);
        if (r < best) {
            best = r;
            if (best < 0) return -1;
        }
    }
    if (s.noMoveAt[p] == 0) return best;
    if (s.noMoveAt[p - 1] != 0) return s.discDiff;
    return atNextPly(wldMaxNode, mine);
}

int wldReplyNode(int k) {
    State& s = state;
    s.noMoveAt[1] = -1;
    int best = +1;
    const int start = s.replyStart[k];
    for (int i = 0;; ++i) {
        s.poolCursor = start + i;
        const int e = s.replyPool[s.poolCursor];
        if (e == 0) break;
        const int n = makeMove(e, s.otherSide);
        s.noMoveAt[1] = 0;
        buildPly2List(s.nodeList[1], s.poolCursor);
        const int r = atNextPly(wldMaxNode, s.nodeList[1]);
        undoMove(n, s.rootSide);
        if (r < best) {
            promoteReply(start, s.poolCursor);
            best = r;
            if (best < 0) return -1;
        }
    }
    if (s.noMoveAt[1] == 0) return best;
    buildPly2List(s.nodeList[1], start);
    return atNextPly(wldMaxNode, s.nodeList[1]);
}

int wldRoot() {
    State& s = state;
    s.ply = 0;
    s.noMoveAt[0] = 0;
    int best = -1;
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int m = s.rootMoves[k];
        const int n = makeMove(m, s.rootSide);
        s.ply = 1;
        const int r = wldReplyNode(k);
        s.ply = 0;
        undoMove(n, s.otherSide);
        if (r > best) {
            best = r;
            promoteRootMove(k);
            if (best > 0) return +1;
        }
    }
    return best < 0 ? -1 : 0;
}

void exactRoot(Form form) {
    State& s = state;
    s.ply = 0;
    s.noMoveAt[0] = 0;
    s.bestAt[0] = form == AFTER_LOSS ? -99 : -1;
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int m = s.rootMoves[k];
        const int n = makeMove(m, s.rootSide);
        s.ply = 1;
        const int r = exactReplyNode(k, form);
        s.ply = 0;
        undoMove(n, s.otherSide);
        if (r > s.bestAt[0]) {
            s.bestAt[0] = r;
            // Written over position 0; the rest of the list stays as it is.
            s.rootMoves[0] = static_cast<uint8_t>(m);
            s.replyStart[0] = s.replyStart[k];
        }
    }
}

int exactReplyNode(int k, Form form) {
    State& s = state;
    s.noMoveAt[1] = -1;
    const int start = s.replyStart[k];
    s.bestAt[1] = form == AFTER_LOSS ? 0 : 99;
    for (int i = 0;; ++i) {
        s.poolCursor = start + i;
        const int e = s.replyPool[s.poolCursor];
        if (e == 0) break;
        const int n = makeMove(e, s.otherSide);
        s.noMoveAt[1] = 0;
        buildPly2List(s.nodeList[1], s.poolCursor);
        const int r = exactAtNextPly(s.rootSide, s.nodeList[1], form);
        undoMove(n, s.rootSide);
        if (r < s.bestAt[1]) {
            s.replyPool[start] = static_cast<uint8_t>(e); // over the first entry
            s.bestAt[1] = r;
            if (r <= s.bestAt[0]) break;
        }
    }
    if (s.noMoveAt[1] == 0) return s.bestAt[1];
    buildPly2List(s.nodeList[1], start);
    return exactAtNextPly(s.rootSide, s.nodeList[1], form);
}

int exactNode(Colour side, const uint8_t* list, Form form) {
    State& s = state;
    const int p = s.ply;
    if (s.empties == 1) return exactLast(side, list, form);
    const Colour other = static_cast<Colour>(side ^ 1);
    s.noMoveAt[p] = -1;
    const uint8_t* mine = fill(p, list, true);
    s.bestAt[p] = s.bestAt[p - 2];
    for (int i = 0; mine[i] != 0; ++i) {
        const int n = makeMove(mine[i], side);
        if (n == 0) continue;
        s.noMoveAt[p] = 0;
        const int r = exactAtNextPly(other, mine, form);
        undoMove(n, other);
        if (side == s.rootSide) {
            if (r > s.bestAt[p]) {
                s.bestAt[p] = r;
                if (r >= s.bestAt[p - 1]) break;
            }
        } else if (r < s.bestAt[p]) {
            s.bestAt[p] = r;
            if (r <= s.bestAt[p - 1]) break;
        }
    }
    if (s.noMoveAt[p] == 0) return s.bestAt[p];
    if (s.noMoveAt[p - 1] != 0) return s.discDiff;
    return exactAtNextPly(other, mine, form);
}

} // namespace twin

} // namespace kelvo
