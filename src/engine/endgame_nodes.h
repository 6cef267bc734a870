// The endgame solvers' nodes from ply 3 on, in copy-make form: a node gets
// its position as arguments -- the discs of the side to move and of the
// side waiting, the empty squares as a set of positions in emptyList, the
// disc difference -- and its window: the bound its grandparent holds
// (where it starts) and the one its parent holds (where it stops). Its
// children are positions computed from it, so nothing is written back or
// taken back; the search state sees only the node count and the polls. The
// nodes at ply 2 (endgame.cpp) start them.
#pragma once

#include <cstdint>

#include "engine/disc_bits.h"
#include "engine/endgame.h"
#include "engine/search_state.h"

namespace kelvo {

namespace endgame {

// The side to move in a node: rootSide at even plies (it maximises the
// final disc difference), otherSide at odd ones (it minimises it). `good` is
// the mover's direction: +1 for rootSide, -1 for otherSide.
template <bool rootMoves> struct Mover { static constexpr int good = rootMoves ? 1 : -1; };

// The two ways of counting the discs a move flips. The popcnt instruction
// is not part of every x86-64, so the nodes from ply 3 on come in two
// copies: one compiled for processors that have it, chosen at run time,
// and one that counts with countBits everywhere else. A node passes its
// count on to its children as a tag that selects their copy. (At ply 2,
// which is not compiled for popcnt, HardwareCount costs a call to the
// compiler's portable routine: sound on every processor, and rare.)
struct PortableCount {
    [[gnu::always_inline]] static int of(uint64_t x) { return countBits(x); }
};
struct HardwareCount {
    [[gnu::always_inline]] static int of(uint64_t x) { return __builtin_popcountll(x); }
};

// The copies for the popcnt instruction are compiled for it on x86-64 and
// run where the processor has it. Other processors (the web build's
// WebAssembly) count bits with an instruction of their own: there the
// copies need no attribute and always run.
#if defined(__x86_64__)
#define KELVO_POPCNT_COPY [[gnu::target("popcnt")]]
inline bool hardwareCount() {
    return !search.portableCount && __builtin_cpu_supports("popcnt");
}
#else
#define KELVO_POPCNT_COPY
inline bool hardwareCount() {
    return !search.portableCount;
}
#endif

// The position of a node from ply 2 on: the discs of the side to move and
// of the side waiting, the disc difference for rootSide, and the empty
// squares as a set of positions in emptyList (bit i: emptyList[i] is
// empty), so that taking them lowest first follows the static priority
// order.
struct Node {
    uint64_t mover;
    uint64_t waiting;
    uint64_t empty;
    int discDiff;
};

// The position after the mover plays on emptyList[i] (bit: its square's
// bit), flipping `flipped`; the child's mover is this node's waiting side.
template <class Count, bool rootMoves>
[[gnu::always_inline]] inline Node played(const Node& node, int i, int bit, uint64_t flipped) {
    const int change = 2 * Count::of(flipped) + 1;
    return {node.waiting & ~flipped, node.mover | flipped | uint64_t{1} << bit,
            node.empty & ~(uint64_t{1} << i), node.discDiff + Mover<rootMoves>::good * change};
}

// The position after a pass: the sides change roles.
inline Node passed(const Node& node) {
    return {node.waiting, node.mover, node.empty, node.discDiff};
}

// The one empty square's bit, when every other cell holds a disc.
inline int lastBit(const Node& node) {
    return __builtin_ctzll(~(node.mover | node.waiting));
}

// Counts the node of a move whose child is done, where a take-back would
// be, and polls: false once the search must stop.
[[gnu::always_inline]] inline bool counted() {
    return pollInput() != 0;
}

// The win/loss/draw outcome with one empty square: the mover plays it if it
// can, else the opponent may.
template <bool rootMoves> int wldLast(const Node& node) {
    using M = Mover<rootMoves>;
    const int d = node.discDiff;
    // Deliberate (docs/behaviour.md): a lead beyond 38 settles the node at once.
    if (d > 38) return 1;
    if (d < -38) return -1;
    const int q = lastBit(node);
    if (M::good * d >= 0) {
        if (lastSquareCount(q, node.mover) > 0) return M::good;
        const int f = lastSquareCount(q, node.waiting);
        return f == 0 ? d : d - M::good * (2 * f + 1);
    }
    const int f = lastSquareCount(q, node.mover);
    return f == 0 ? d : d + M::good * (2 * f + 1);
}

// The exact outcome with one empty square: the mover plays it if it can,
// else the opponent may. With rootSide to move, the grandparent already has
// at least d (its bound is `from`), and the opponent's move could only
// lower it.
template <bool rootMoves, ExactForm form> int exactLast(const Node& node, int from) {
    using M = Mover<rootMoves>;
    const int d = node.discDiff;
    // Deliberate (docs/behaviour.md): after a win, below -37 counts as -1.
    if (form == EXACT_AFTER_WIN && d < -37) return -1;
    const int q = lastBit(node);
    const int f = lastSquareCount(q, node.mover);
    if (f > 0) return d + M::good * (2 * f + 1);
    if (rootMoves && from >= d) return d;
    const int g = lastSquareCount(q, node.waiting);
    return g > 0 ? d - M::good * (2 * g + 1) : d;
}

// The nodes from ply 3 on in their two copies (see PortableCount). The
// position is handed over field by field, so that it travels in registers
// (a Node would go through memory).
template <bool rootMoves, ExactForm form, bool afterPass>
int exactNodeOf(PortableCount, uint64_t mover, uint64_t waiting, uint64_t empty, int discDiff,
                int from, int until);
template <bool rootMoves, ExactForm form, bool afterPass>
KELVO_POPCNT_COPY int exactNodeOf(HardwareCount, uint64_t mover, uint64_t waiting, uint64_t empty,
                                  int discDiff, int from, int until);
template <bool rootMoves, bool afterPass>
int wldNodeOf(PortableCount, uint64_t mover, uint64_t waiting, uint64_t empty, int discDiff);
template <bool rootMoves, bool afterPass>
KELVO_POPCNT_COPY int wldNodeOf(HardwareCount, uint64_t mover, uint64_t waiting, uint64_t empty,
                                int discDiff);

// A child node: the copy of the parent's count, on the child's position.
template <bool rootMoves, ExactForm form, bool afterPass, class Count>
[[gnu::always_inline]] inline int exactChild(Count count, const Node& n, int from, int until) {
    return exactNodeOf<rootMoves, form, afterPass>(count, n.mover, n.waiting, n.empty, n.discDiff,
                                                   from, until);
}
template <bool rootMoves, bool afterPass, class Count>
[[gnu::always_inline]] inline int wldChild(Count count, const Node& n) {
    return wldNodeOf<rootMoves, afterPass>(count, n.mover, n.waiting, n.empty, n.discDiff);
}

// One node of the exact solver from ply 3 on, fail-hard: it starts from
// `from`, the bound its grandparent holds, and stops once its parent, which
// holds `until`, can no longer improve through it. afterPass: the parent
// had no move.
template <class Count, bool rootMoves, ExactForm form, bool afterPass>
[[gnu::always_inline]] inline int exactNodeBody(const Node& node, int from, int until) {
    using M = Mover<rootMoves>;
    const SearchState& s = search;
    // Step 1. One empty square: settled without a move.
    if ((node.empty & (node.empty - 1)) == 0 && node.empty != 0)
        return exactLast<rootMoves, form>(node, from);
    // Step 2. Every move in the static order, until one refutes the
    // parent's choice.
    int best = from;
    bool moved = false;
    for (uint64_t left = node.empty; left != 0; left &= left - 1) {
        const int i = __builtin_ctzll(left);
        const int bit = s.emptyBit[i];
        const uint64_t flipped = flankedDiscs(bit, node.mover, node.waiting);
        if (flipped == 0) continue;
        moved = true;
        const int r = exactChild<!rootMoves, form, false>(
            Count{}, played<Count, rootMoves>(node, i, bit, flipped), until, best);
        if (!counted()) return 0;
        if (M::good * r > M::good * best) {
            best = r;
            if (M::good * r >= M::good * until) break;
        }
    }
    // Step 3. A move was played: the best value found.
    if (moved) return best;
    // Step 4. The opponent has just passed as well: the game is over, and
    // the empty squares count for nobody (deliberate, docs/behaviour.md).
    if (afterPass) return node.discDiff;
    // Step 5. The mover passes.
    return exactChild<!rootMoves, form, true>(Count{}, passed(node), until, best);
}

template <bool rootMoves, ExactForm form, bool afterPass>
int exactNodeOf(PortableCount, uint64_t mover, uint64_t waiting, uint64_t empty, int discDiff,
                int from, int until) {
    return exactNodeBody<PortableCount, rootMoves, form, afterPass>(
        Node{mover, waiting, empty, discDiff}, from, until);
}

template <bool rootMoves, ExactForm form, bool afterPass>
KELVO_POPCNT_COPY int exactNodeOf(HardwareCount, uint64_t mover, uint64_t waiting, uint64_t empty,
                                  int discDiff, int from, int until) {
    return exactNodeBody<HardwareCount, rootMoves, form, afterPass>(
        Node{mover, waiting, empty, discDiff}, from, until);
}

// One node of the win/loss/draw solver from ply 3 on: it stops at the first
// move that settles the outcome the mover wants (a win for rootSide, a loss
// for it with otherSide to move).
template <class Count, bool rootMoves, bool afterPass>
[[gnu::always_inline]] inline int wldNodeBody(const Node& node) {
    using M = Mover<rootMoves>;
    const SearchState& s = search;
    // Step 1. One empty square: settled without a move.
    if ((node.empty & (node.empty - 1)) == 0 && node.empty != 0) return wldLast<rootMoves>(node);
    // Step 2. Every move in the static order until the wanted outcome; the
    // worst outcome for the mover so far.
    int best = -M::good;
    bool moved = false;
    for (uint64_t left = node.empty; left != 0; left &= left - 1) {
        const int i = __builtin_ctzll(left);
        const int bit = s.emptyBit[i];
        const uint64_t flipped = flankedDiscs(bit, node.mover, node.waiting);
        if (flipped == 0) continue;
        moved = true;
        const int r =
            wldChild<!rootMoves, false>(Count{}, played<Count, rootMoves>(node, i, bit, flipped));
        if (!counted()) return 0;
        if (M::good * r > M::good * best) {
            best = r;
            if (M::good * best > 0) return M::good;
        }
    }
    // Step 3. A move was played: the best outcome found.
    if (moved) return best;
    // Step 4. The opponent has just passed as well: the game is over, and
    // the empty squares count for nobody (deliberate, docs/behaviour.md).
    if (afterPass) return node.discDiff;
    // Step 5. The mover passes.
    return wldChild<!rootMoves, true>(Count{}, passed(node));
}

template <bool rootMoves, bool afterPass>
int wldNodeOf(PortableCount, uint64_t mover, uint64_t waiting, uint64_t empty, int discDiff) {
    return wldNodeBody<PortableCount, rootMoves, afterPass>(Node{mover, waiting, empty, discDiff});
}

template <bool rootMoves, bool afterPass>
KELVO_POPCNT_COPY int wldNodeOf(HardwareCount, uint64_t mover, uint64_t waiting, uint64_t empty,
                                int discDiff) {
    return wldNodeBody<HardwareCount, rootMoves, afterPass>(Node{mover, waiting, empty, discDiff});
}

} // namespace endgame

} // namespace kelvo

#undef KELVO_POPCNT_COPY
