// The endgame solvers. They play their moves on the disc sets of the search
// board alone (playDiscs, takeBackDiscs); the cells stay as they were.
// Values are final disc differences for rootSide,
// empty squares counting for nobody. The win/loss/draw solver only compares
// with 0 and stops a node at the first settled outcome; the exact solver is
// a fail-hard alpha-beta with the window in bestAt. Every node below ply 1
// scans only the squares still empty at its parent (its own compacted copy
// in nodeList[ply]); ply 3 starts again from emptyList, so that everything
// below follows the static priority order. A node with one empty square is
// settled from discDiff and at most two flip counts, without a move.
#include "engine/endgame.h"

#include "engine/search_state.h"
#include "files/settings.h"
#include "game/turns.h"

namespace kelvo {

namespace {

// Copies the squares of list that are still empty into out, 0-terminated.
inline void compactList(uint8_t* out, const uint8_t* list) {
    const uint64_t taken = search.discs[0] | search.discs[1];
    for (int q = *list; q != 0; q = *++list) {
        *out = static_cast<uint8_t>(q);
        out += (taken & SQUARE_BITS.bit[q]) == 0;
    }
    *out = 0;
}

// The one empty square: the first entry of the list, or the second when the
// first is occupied (the parent had exactly these two squares empty).
inline int lastSquare(const uint8_t* list) {
    return squareIsEmpty(list[0]) ? list[0] : list[1];
}

// countFlips on the last empty square, where every other cell holds a disc.
inline int lastFlips(int square, Colour colour) {
    return lastSquareCount(SQUARE_BITS.index[square], search.discs[colour & 1]);
}

// The side to move in a node: rootSide at even plies (it maximises the
// final disc difference), otherSide at odd ones (it minimises it). `good` is
// the mover's direction: +1 for rootSide, -1 for otherSide.
template <bool rootMoves> struct Mover {
    static constexpr int good = rootMoves ? 1 : -1;
    static Colour mover() { return rootMoves ? search.rootSide : search.otherSide; }
    static Colour waiting() { return rootMoves ? search.otherSide : search.rootSide; }
};

// The win/loss/draw outcome with one empty square: the mover plays it if it
// can, else the opponent may.
template <bool rootMoves> int wldLast(const uint8_t* list) {
    using M = Mover<rootMoves>;
    const int d = search.discDiff;
    // Deliberate (docs/behaviour.md): a lead beyond 38 settles the node at once.
    if (d > 38) return 1;
    if (d < -38) return -1;
    const int q = lastSquare(list);
    if (M::good * d >= 0) {
        if (lastFlips(q, M::mover()) > 0) return M::good;
        const int f = lastFlips(q, M::waiting());
        return f == 0 ? d : d - M::good * (2 * f + 1);
    }
    const int f = lastFlips(q, M::mover());
    return f == 0 ? d : d + M::good * (2 * f + 1);
}

template <bool rootMoves, ExactForm form> int exactNodeOf(uint8_t* list);

// The exact outcome with one empty square: the mover plays it if it can,
// else the opponent may. With rootSide to move, the grandparent already has
// at least d, and the opponent's move could only lower it.
template <bool rootMoves, ExactForm form> int exactLast(const uint8_t* list) {
    using M = Mover<rootMoves>;
    const SearchState& s = search;
    const int d = s.discDiff;
    // Deliberate (docs/behaviour.md): after a win, below -37 counts as -1.
    if (form == EXACT_AFTER_WIN && d < -37) return -1;
    const int q = lastSquare(list);
    const int f = lastFlips(q, M::mover());
    if (f > 0) return d + M::good * (2 * f + 1);
    if (rootMoves && s.bestAt[s.ply - 2] >= d) return d;
    const int g = lastFlips(q, M::waiting());
    return g > 0 ? d - M::good * (2 * g + 1) : d;
}

// One node of the exact solver, fail-hard: it starts from the bound its
// grandparent holds and stops once its parent can no longer improve
// through it.
template <bool rootMoves, ExactForm form> int exactNodeOf(uint8_t* list) {
    using M = Mover<rootMoves>;
    SearchState& s = search;
    // Step 1. One empty square: settled without a move.
    if (s.empties == 1) return exactLast<rootMoves, form>(list);
    // Step 2. The squares still empty, in the parent's order (from ply 3 in
    // the static priority order), and the grandparent's bound.
    const int p = s.ply;
    s.noMoveAt[p] = -1;
    uint8_t* const own = s.nodeList[p];
    compactList(own, !rootMoves && p == 3 ? s.emptyList : list);
    s.bestAt[p] = s.bestAt[p - 2];
    // Step 3. Every move, until one refutes the parent's choice.
    for (uint8_t* it = own; *it != 0; ++it) {
        const int flips = playDiscs(*it, M::mover());
        if (flips == 0) continue;
        s.noMoveAt[p] = 0;
        s.ply = p + 1;
        const int r = exactNodeOf<!rootMoves, form>(own);
        s.ply = p;
        if (takeBackDiscs(flips, M::waiting()) == 0) return 0;
        if (M::good * r > M::good * s.bestAt[p]) {
            s.bestAt[p] = r;
            if (M::good * r >= M::good * s.bestAt[p - 1]) break;
        }
    }
    // Step 4. A move was played: the best value found.
    if (s.noMoveAt[p] == 0) return s.bestAt[p];
    // Step 5. The opponent has just passed as well: the game is over, and
    // the empty squares count for nobody (deliberate, docs/behaviour.md).
    if (s.noMoveAt[p - 1] != 0) return s.discDiff;
    // Step 6. The mover passes.
    s.ply = p + 1;
    const int r = exactNodeOf<!rootMoves, form>(own);
    s.ply = p;
    return r;
}

// The mark each form reports and the first scores of its root and its replies.
struct FormRules {
    SolverMark mark;
    int rootStart;
    int replyStart;
};

constexpr FormRules formRules(ExactForm form) {
    return form == EXACT_AFTER_LOSS ? FormRules{SolverMark::EXACT_AFTER_LOSS, -99, 0}
                                    : FormRules{SolverMark::EXACT_AFTER_WIN, -1, 99};
}

// One node of the win/loss/draw solver: it stops at the first move that
// settles the outcome the mover wants (a win for rootSide, a loss for it
// with otherSide to move).
template <bool rootMoves> int wldNodeOf(uint8_t* list) {
    using M = Mover<rootMoves>;
    SearchState& s = search;
    // Step 1. One empty square: settled without a move.
    if (s.empties == 1) return wldLast<rootMoves>(list);
    // Step 2. The squares still empty, in the parent's order (from ply 3 in
    // the static priority order); the worst outcome for the mover so far.
    const int p = s.ply;
    int best = -M::good;
    s.noMoveAt[p] = -M::good;
    uint8_t* const own = s.nodeList[p];
    compactList(own, !rootMoves && p == 3 ? s.emptyList : list);
    // Step 3. Every move until the wanted outcome; at ply 2 the better move
    // becomes the killer of the reply above.
    for (uint8_t* it = own; *it != 0; ++it) {
        const int q = *it;
        const int flips = playDiscs(q, M::mover());
        if (flips == 0) continue;
        s.noMoveAt[p] = 0;
        s.ply = p + 1;
        const int r = wldNodeOf<!rootMoves>(own);
        s.ply = p;
        if (takeBackDiscs(flips, M::waiting()) == 0) return 0;
        if (M::good * r > M::good * best) {
            if (rootMoves && p == 2) s.replyKiller[s.poolCursor] = static_cast<uint8_t>(q);
            best = r;
            if (M::good * best > 0) return M::good;
        }
    }
    // Step 4. A move was played: the best outcome found.
    if (s.noMoveAt[p] == 0) return best;
    // Step 5. The opponent has just passed as well: the game is over, and
    // the empty squares count for nobody (deliberate, docs/behaviour.md).
    if (s.noMoveAt[p - 1] != 0) return s.discDiff;
    // Step 6. The mover passes.
    s.ply = p + 1;
    const int r = wldNodeOf<!rootMoves>(own);
    s.ply = p;
    return r;
}

} // namespace

int wldNode(Colour side, uint8_t* list) {
    return side == search.rootSide ? wldNodeOf<true>(list) : wldNodeOf<false>(list);
}

int wldReplyNode(int k) {
    SearchState& s = search;
    // Step 1. A win for rootSide until a reply shows otherwise.
    s.noMoveAt[1] = -1;
    int best = 1;
    const int start = s.replyStart[k];
    bool replied = false;
    // Step 2. The replies of the root move's list, best of the midgame
    // first; a better one moves to the front, a refutation ends the node.
    for (int i = 0;; ++i) {
        s.poolCursor = start + i;
        const int reply = s.replyPool[s.poolCursor];
        if (reply == 0) break;
        s.listener->replyStarted(reply);
        const int flips = playDiscs(reply, s.otherSide);
        replied = true;
        s.noMoveAt[1] = 0;
        buildPly2List(s.nodeList[1], s.poolCursor);
        s.ply = 2;
        const int r = wldNodeOf<true>(s.nodeList[1]);
        s.ply = 1;
        if (takeBackDiscs(flips, s.rootSide) == 0) return 0;
        if (r < best) {
            promoteReply(start, s.poolCursor);
            reportSelectedLine();
            best = r;
            if (best < 0) return -1;
        }
    }
    // Step 3. The worst outcome for rootSide among the replies.
    if (replied) return best;
    // Step 4. No reply: otherSide passes.
    s.listener->replyStarted(0);
    buildPly2List(s.nodeList[1], start);
    s.ply = 2;
    const int r = wldNodeOf<true>(s.nodeList[1]);
    s.ply = 1;
    return r;
}

int wldRoot() {
    SearchState& s = search;
    SearchListener& listener = *s.listener;
    // Step 1. At level 9 the solvers may use half of the game clock.
    if (settings.level == 9) {
        s.deadline = s.startTime + level9Clock / 2;
        listener.timeAllotted(s.deadline - s.startTime);
    }
    // Step 2. Every move loses until one is shown not to.
    s.ply = 0;
    s.noMoveAt[0] = 0;
    int best = -1;
    listener.solverMark(SolverMark::WIN_LOSS_DRAW);
    // Step 3. The root moves in the midgame's order; the first win ends it.
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int move = s.rootMoves[k];
        listener.rootMoveStarted(move);
        const int flips = playDiscs(move, s.rootSide);
        s.ply = 1;
        const int r = wldReplyNode(k);
        s.ply = 0;
        if (takeBackDiscs(flips, s.otherSide) == 0) return WLD_STOPPED;
        if (r > best) {
            best = r;
            promoteRootMove(k);
            reportSelectedLine();
            if (best > 0) return 1;
            listener.solverMark(SolverMark::DRAW_FOUND);
        }
        reportSelectedLine();
    }
    // Step 4. No win: a draw if one was found, else a loss.
    return best < 0 ? -1 : 0;
}

int exactReplyNode(int k, ExactForm form) {
    SearchState& s = search;
    // Step 1. The reply's bound of the form: above every score it can find.
    s.noMoveAt[1] = -1;
    const int start = s.replyStart[k];
    s.bestAt[1] = formRules(form).replyStart;
    bool replied = false;
    // Step 2. The replies of the root move's list; a better one is written
    // over the first entry (the rest keeps its order), and one the root
    // already beats ends the node.
    for (int i = 0;; ++i) {
        s.poolCursor = start + i;
        const int reply = s.replyPool[s.poolCursor];
        if (reply == 0) break;
        s.listener->replyStarted(reply);
        const int flips = playDiscs(reply, s.otherSide);
        replied = true;
        s.noMoveAt[1] = 0;
        buildPly2List(s.nodeList[1], s.poolCursor);
        s.ply = 2;
        const int r = exactNode(s.rootSide, s.nodeList[1], form);
        s.ply = 1;
        if (takeBackDiscs(flips, s.rootSide) == 0) return 0;
        if (r < s.bestAt[1]) {
            s.replyPool[start] = static_cast<uint8_t>(reply);
            reportSelectedLine();
            s.bestAt[1] = r;
            if (r <= s.bestAt[0]) break;
        }
    }
    // Step 3. The lowest score a reply reached.
    if (replied) return s.bestAt[1];
    // Step 4. No reply: otherSide passes.
    s.listener->replyStarted(0);
    buildPly2List(s.nodeList[1], start);
    s.ply = 2;
    const int r = exactNode(s.rootSide, s.nodeList[1], form);
    s.ply = 1;
    return r;
}

int exactNode(Colour side, uint8_t* list, ExactForm form) {
    if (side == search.rootSide) {
        return form == EXACT_AFTER_WIN ? exactNodeOf<true, EXACT_AFTER_WIN>(list)
                                       : exactNodeOf<true, EXACT_AFTER_LOSS>(list);
    }
    return form == EXACT_AFTER_WIN ? exactNodeOf<false, EXACT_AFTER_WIN>(list)
                                   : exactNodeOf<false, EXACT_AFTER_LOSS>(list);
}

void exactRoot(ExactForm form) {
    SearchState& s = search;
    SearchListener& listener = *s.listener;
    const FormRules rules = formRules(form);
    // Step 1. The root's first bound: -99 when every move loses, -1 after a
    // win (only winning scores can pass it).
    s.ply = 0;
    s.noMoveAt[0] = 0;
    listener.solverMark(rules.mark);
    s.bestAt[0] = rules.rootStart;
    // Deliberate (docs/behaviour.md): the root list is not reordered.
    // Step 2. A better move is written over position 0; the rest of the
    // root list keeps its order.
    for (int k = 0; s.rootMoves[k] != 0; ++k) {
        const int move = s.rootMoves[k];
        listener.rootMoveStarted(move);
        const int flips = playDiscs(move, s.rootSide);
        s.ply = 1;
        const int r = exactReplyNode(k, form);
        s.ply = 0;
        if (takeBackDiscs(flips, s.otherSide) == 0) return;
        if (r > s.bestAt[0]) {
            s.bestAt[0] = r;
            listener.exactScore(r, s.nodeCount);
            s.rootMoves[0] = static_cast<uint8_t>(move);
            s.replyStart[0] = s.replyStart[k];
            reportSelectedLine();
        }
    }
}

} // namespace kelvo
