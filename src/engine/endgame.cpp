// The endgame solvers. Values are final disc differences for rootSide,
// empty squares counting for nobody. The win/loss/draw solver only compares
// with 0 and stops a node at the first settled outcome; the exact solver is
// a fail-hard alpha-beta. Every node below ply 1 tries only the squares
// still empty, in its parent's order: ply 2 the list its reply built
// (killer first), ply 3 and below the static priority order of emptyList.
// A node with one empty square is settled from the disc difference and at
// most two flip counts, without a move.
//
// The root and its replies play on the search board's disc sets
// (playDiscs, takeBackDiscs) and keep the lists and bounds of the search
// state. From ply 2 on a node gets its position and window as arguments
// (endgame_nodes.h holds the nodes from ply 3 on), so nothing is taken back
// there; below ply 2 the search state sees only the node count, the polls
// and the killers of ply 2.
#include "engine/endgame.h"

#include "engine/endgame_nodes.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/turns.h"

namespace kelvo {

// The nodes from ply 3 on, and what they share with ply 2.
using namespace endgame;

namespace {

// The position at ply 2 from the search board: rootSide to move.
Node ply2Position() {
    const SearchState& s = search;
    const uint64_t mover = s.discs[s.rootSide & 1];
    const uint64_t waiting = s.discs[s.otherSide & 1];
    uint64_t empty = 0;
    for (int i = 0; s.emptyList[i] != 0; ++i) {
        if (((mover | waiting) & SQUARE_BITS.bit[s.emptyList[i]]) == 0) empty |= uint64_t{1} << i;
    }
    return {mover, waiting, empty, s.discDiff};
}

// The squares of list still empty, 0-terminated: the moves a ply-2 node
// tries, in its list's order.
void compactList(uint8_t* out, const uint8_t* list) {
    const uint64_t taken = search.discs[0] | search.discs[1];
    for (int q = *list; q != 0; q = *++list) {
        *out = static_cast<uint8_t>(q);
        out += (taken & SQUARE_BITS.bit[q]) == 0;
    }
    *out = 0;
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

// The exact node at ply 2, rootSide to move, from the list its reply built;
// its window is bestAt[0] and bestAt[1].
template <class Count, ExactForm form> int exactPly2Node(const uint8_t* list) {
    const SearchState& s = search;
    const Node node = ply2Position();
    const int from = s.bestAt[0];
    const int until = s.bestAt[1];
    // Step 1. One empty square: settled without a move.
    if (s.empties == 1) return exactLast<true, form>(node, from);
    // Step 2. Every move in the list's order, until one refutes the reply.
    uint8_t moves[65];
    compactList(moves, list);
    int best = from;
    bool moved = false;
    for (const uint8_t* it = moves; *it != 0; ++it) {
        const int bit = SQUARE_BITS.index[*it];
        const uint64_t flipped = flankedDiscs(bit, node.mover, node.waiting);
        if (flipped == 0) continue;
        moved = true;
        const int r = exactChild<false, form, false>(
            Count{}, played<Count, true>(node, s.emptyIndex[bit], bit, flipped), until, best);
        if (!counted()) return 0;
        if (r > best) {
            best = r;
            if (r >= until) break;
        }
    }
    // Step 3. A move was played: the best value found.
    if (moved) return best;
    // Step 4. The reply was a pass too: the game is over.
    if (s.noMoveAt[1] != 0) return s.discDiff;
    // Step 5. rootSide passes.
    return exactChild<false, form, true>(Count{}, passed(node), until, best);
}

// The win/loss/draw node at ply 2, rootSide to move, from the list its
// reply built.
template <class Count> int wldPly2Node(const uint8_t* list) {
    SearchState& s = search;
    const Node node = ply2Position();
    // Step 1. One empty square: settled without a move.
    if (s.empties == 1) return wldLast<true>(node);
    // Step 2. Every move in the list's order until a win; the better move
    // becomes the killer of the reply above.
    uint8_t moves[65];
    compactList(moves, list);
    int best = -1;
    bool moved = false;
    for (const uint8_t* it = moves; *it != 0; ++it) {
        const int q = *it;
        const int bit = SQUARE_BITS.index[q];
        const uint64_t flipped = flankedDiscs(bit, node.mover, node.waiting);
        if (flipped == 0) continue;
        moved = true;
        const int r = wldChild<false, false>(
            Count{}, played<Count, true>(node, s.emptyIndex[bit], bit, flipped));
        if (!counted()) return 0;
        if (r > best) {
            s.replyKiller[s.poolCursor] = static_cast<uint8_t>(q);
            best = r;
            if (best > 0) return 1;
        }
    }
    // Step 3. A move was played: the best outcome found.
    if (moved) return best;
    // Step 4. The reply was a pass too: the game is over.
    if (s.noMoveAt[1] != 0) return s.discDiff;
    // Step 5. rootSide passes.
    return wldChild<false, true>(Count{}, passed(node));
}

} // namespace

int wldNode(uint8_t* list) {
    return hardwareCount() ? wldPly2Node<HardwareCount>(list) : wldPly2Node<PortableCount>(list);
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
        const int r = wldNode(s.nodeList[1]);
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
    const int r = wldNode(s.nodeList[1]);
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
        const int r = exactNode(s.nodeList[1], form);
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
    const int r = exactNode(s.nodeList[1], form);
    s.ply = 1;
    return r;
}

int exactNode(uint8_t* list, ExactForm form) {
    if (hardwareCount()) {
        return form == EXACT_AFTER_WIN ? exactPly2Node<HardwareCount, EXACT_AFTER_WIN>(list)
                                       : exactPly2Node<HardwareCount, EXACT_AFTER_LOSS>(list);
    }
    return form == EXACT_AFTER_WIN ? exactPly2Node<PortableCount, EXACT_AFTER_WIN>(list)
                                   : exactPly2Node<PortableCount, EXACT_AFTER_LOSS>(list);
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
