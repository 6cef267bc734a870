// One thread's search (see search.h).
#include "analysis/search.h"

#include "analysis/moves.h"
#include "analysis/stability.h"

namespace kelvo::analysis {

namespace {

constexpr int INF = 127;
constexpr int NO_MOVE = 64;   // PASS, and no move known
constexpr int MAX_MOVES = 40; // no position has more than 33 legal moves

// The four quadrants, for region parity: an empty square in a region with
// an odd number of empties is the better first try, since whoever plays
// last in a region tends to gain there.
constexpr Bitboard QUADRANT[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL,
                                  0x0F0F0F0F00000000ULL, 0xF0F0F0F000000000ULL};

Bitboard oddQuadrants(Bitboard empty) {
    Bitboard odd = 0;
    for (const Bitboard quadrant : QUADRANT)
        if (countBits(empty & quadrant) & 1) odd |= quadrant;
    return odd;
}

// Squares in the order shallow nodes try them: corners, the edge squares
// away from corners, the inner squares, the squares beside corners on the
// edges, the diagonal neighbours of corners last.
constexpr Bitboard SQUARE_ORDER[5] = {
    CORNERS,
    0x3C0081818181003CULL,
    0x003C7E7E7E7E3C00ULL & ~0x0042000000004200ULL,
    0x4281000000008142ULL,
    0x0042000000004200ULL,
};

// From how many empty squares the stability bound is worth computing,
// against the window's alpha: below the threshold it can never cut.
constexpr int STABILITY_ALPHA[65] = {
    99, 99, 99, 99, 6,  8,  10, 12, 14, 16, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42,
    44, 46, 48, 48, 50, 50, 52, 52, 54, 54, 56, 56, 58, 58, 60, 60, 62, 62, 64, 64, 64, 64,
    64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};

// From how many empty squares a node looks its children up in the table
// before searching any (below, the lookups cost more than they save).
#ifndef ETC_EMPTIES
#define ETC_EMPTIES 10
#endif

struct Child {
    Bitboard own;      // the discs of the side to move after the move
    Bitboard opponent; // and of the side that moved
    int square;
    int value;
};

#ifndef W_MOB
#define W_MOB 64
#define W_POT 4
#define W_PAR 8
#define W_CORNER 16
#define W_CSTAB 0
#endif

// The mover's discs in corners and on the edge squares beside its corners:
// discs that cannot be flipped again, or nearly so.
int cornerStability(Bitboard own) {
    const Bitboard corners = own & CORNERS;
    Bitboard beside = 0;
    if (corners & bitAt(0)) beside |= bitAt(1) | bitAt(8);
    if (corners & bitAt(7)) beside |= bitAt(6) | bitAt(15);
    if (corners & bitAt(56)) beside |= bitAt(57) | bitAt(48);
    if (corners & bitAt(63)) beside |= bitAt(62) | bitAt(55);
    return countBits(corners | (own & beside));
}

// Fastest first: a move that leaves the opponent few replies (corners
// counted twice) and few squares next to the mover's discs comes first.
int orderValue(const Child& child, Bitboard odd) {
    if (child.own == 0) return 1 << 28;
    const Bitboard replies = legalMoves(child.own, child.opponent);
    const int mobility = countBits(replies) + countBits(replies & CORNERS);
    const int potential = countBits(potentialMoves(child.own, child.opponent));
    int value = -mobility * W_MOB - potential * W_POT;
    if (W_CSTAB) value += W_CSTAB * cornerStability(child.opponent);
    if (bitAt(child.square) & odd) value += W_PAR;
    if (bitAt(child.square) & CORNERS) value += W_CORNER;
    return value;
}

// Takes the best-valued child of list[from..count) to list[from].
void bringBest(Child* list, int from, int count) {
    int best = from;
    for (int i = from + 1; i < count; ++i)
        if (list[i].value > list[best].value) best = i;
    if (best != from) {
        const Child swap = list[from];
        list[from] = list[best];
        list[best] = swap;
    }
}

} // namespace

Search::Search(HashTable& table, bool emptiesToWinner, const std::atomic<bool>* stop,
               const std::atomic<bool>* stopHelpers)
    : table_(table), emptiesToWinner_(emptiesToWinner), stop_(stop), stopHelpers_(stopHelpers) {}

bool Search::checkStop() {
    publishNodes();
    if (!stopped_ && ((stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
                      (stopHelpers_ != nullptr && stopHelpers_->load(std::memory_order_relaxed))))
        stopped_ = true;
    return stopped_;
}

int Search::finalScore(Bitboard own, Bitboard opponent) const {
    const int difference = countBits(own) - countBits(opponent);
    if (!emptiesToWinner_ || difference == 0) return difference;
    const int empties = 64 - countBits(own | opponent);
    return difference > 0 ? difference + empties : difference - empties;
}

// One empty square; every other square holds a disc.
int Search::last1(Bitboard own, int square) {
    ++nodes_;
    const Bitboard opponent = ~own & ~bitAt(square);
    const int difference = 2 * countBits(own) - 63;
    Bitboard flipped = flips(square, own, opponent);
    if (flipped != 0) return difference + 2 * countBits(flipped) + 1;
    flipped = flips(square, opponent, own);
    if (flipped != 0) return difference - 2 * countBits(flipped) - 1;
    if (!emptiesToWinner_) return difference;
    return difference > 0 ? difference + 1 : difference - 1;
}

int Search::last2(Bitboard own, Bitboard opponent, int alpha, int s1, int s2) {
    ++nodes_;
    int best = -INF;
    Bitboard flipped = flips(s1, own, opponent);
    if (flipped != 0) {
        best = -last1(opponent & ~flipped, s2);
        if (best > alpha) return best;
    }
    flipped = flips(s2, own, opponent);
    if (flipped != 0) {
        const int value = -last1(opponent & ~flipped, s1);
        return value > best ? value : best;
    }
    if (best != -INF) return best;
    // No move: the opponent plays, and the mover is to move again.
    best = INF;
    flipped = flips(s1, opponent, own);
    if (flipped != 0) {
        best = last1(own & ~flipped, s2);
        if (best <= alpha) return best;
    }
    flipped = flips(s2, opponent, own);
    if (flipped != 0) {
        const int value = last1(own & ~flipped, s1);
        return value < best ? value : best;
    }
    return best != INF ? best : finalScore(own, opponent);
}

int Search::last3(Bitboard own, Bitboard opponent, int alpha, int s1, int s2, int s3) {
    ++nodes_;
    const int squares[3][3] = {{s1, s2, s3}, {s2, s1, s3}, {s3, s1, s2}};
    int best = -INF;
    for (const auto& s : squares) {
        const Bitboard flipped = flips(s[0], own, opponent);
        if (flipped == 0) continue;
        const int value =
            -last2(opponent & ~flipped, own | flipped | bitAt(s[0]), -alpha - 1, s[1], s[2]);
        if (value > best) {
            if (value > alpha) return value;
            best = value;
        }
    }
    if (best != -INF) return best;
    best = INF;
    for (const auto& s : squares) {
        const Bitboard flipped = flips(s[0], opponent, own);
        if (flipped == 0) continue;
        const int value =
            last2(own & ~flipped, opponent | flipped | bitAt(s[0]), alpha, s[1], s[2]);
        if (value < best) {
            if (value <= alpha) return value;
            best = value;
        }
    }
    return best != INF ? best : finalScore(own, opponent);
}

int Search::last4(Bitboard own, Bitboard opponent, int alpha) {
    ++nodes_;
    // The four empty squares, those of odd regions first.
    const Bitboard empty = ~(own | opponent);
    const Bitboard odd = oddQuadrants(empty);
    int order[4];
    int n = 0;
    for (Bitboard set = empty & odd; set != 0; set = withoutFirst(set))
        order[n++] = firstSquare(set);
    for (Bitboard set = empty & ~odd; set != 0; set = withoutFirst(set))
        order[n++] = firstSquare(set);
    const int squares[4][4] = {{order[0], order[1], order[2], order[3]},
                               {order[1], order[0], order[2], order[3]},
                               {order[2], order[0], order[1], order[3]},
                               {order[3], order[0], order[1], order[2]}};
    int best = -INF;
    for (const auto& s : squares) {
        const Bitboard flipped = flips(s[0], own, opponent);
        if (flipped == 0) continue;
        const int value =
            -last3(opponent & ~flipped, own | flipped | bitAt(s[0]), -alpha - 1, s[1], s[2], s[3]);
        if (value > best) {
            if (value > alpha) return value;
            best = value;
        }
    }
    if (best != -INF) return best;
    best = INF;
    for (const auto& s : squares) {
        const Bitboard flipped = flips(s[0], opponent, own);
        if (flipped == 0) continue;
        const int value =
            last3(own & ~flipped, opponent | flipped | bitAt(s[0]), alpha, s[1], s[2], s[3]);
        if (value < best) {
            if (value <= alpha) return value;
            best = value;
        }
    }
    return best != INF ? best : finalScore(own, opponent);
}

int Search::shallow(Bitboard own, Bitboard opponent, int alpha, int empties) {
    ++nodes_;
    const Bitboard moves = legalMoves(own, opponent);
    if (moves == 0) {
        if (legalMoves(opponent, own) == 0) return finalScore(own, opponent);
        return -shallow(opponent, own, -alpha - 1, empties);
    }
    if (alpha >= STABILITY_ALPHA[empties]) {
        const int bound = 64 - 2 * countBits(stableDiscs(opponent, own));
        if (bound <= alpha) return bound;
    }
    const Bitboard odd = oddQuadrants(~(own | opponent));
    int best = -INF;
    for (const Bitboard group : {moves & odd, moves & ~odd}) {
        for (const Bitboard squares : SQUARE_ORDER) {
            for (Bitboard set = group & squares; set != 0; set = withoutFirst(set)) {
                const int square = firstSquare(set);
                const Bitboard flipped = flips(square, own, opponent);
                const Bitboard nextOwn = opponent & ~flipped;
                const Bitboard nextOpponent = own | flipped | bitAt(square);
                const int value = empties == 5
                                      ? -last4(nextOwn, nextOpponent, -alpha - 1)
                                      : -shallow(nextOwn, nextOpponent, -alpha - 1, empties - 1);
                if (value > best) {
                    if (value > alpha) return value;
                    best = value;
                }
            }
        }
    }
    return best;
}

int Search::deep(Bitboard own, Bitboard opponent, int alpha, int empties) {
    ++nodes_;
    if (checkStop()) return 0;
    // Step 1. No move: a pass, or the end of the game.
    const Bitboard moves = legalMoves(own, opponent);
    if (moves == 0) {
        if (legalMoves(opponent, own) == 0) return finalScore(own, opponent);
        return -deep(opponent, own, -alpha - 1, empties);
    }
    // Step 2. The opponent's stable discs bound the score.
    if (alpha >= STABILITY_ALPHA[empties]) {
        const int bound = 64 - 2 * countBits(stableDiscs(opponent, own));
        if (bound <= alpha) return bound;
    }
    // Step 3. The table: a bound that settles the window, else its move.
    const uint64_t hash = HashTable::hashOf(own, opponent);
    TableEntry entry;
    int tableMove = NO_MOVE;
    if (table_.probe(own, opponent, hash, entry) && entry.depth == empties) {
        if (entry.lower > alpha) return entry.lower;
        if (entry.upper <= alpha) return entry.upper;
        tableMove = entry.move;
    }
    // Step 4. The moves; a child whose own entry already proves a score
    // above alpha settles the node (enhanced transposition cut-off).
    const uint64_t nodesBefore = nodes_;
    Child list[MAX_MOVES];
    int count = 0;
    for (Bitboard set = moves; set != 0; set = withoutFirst(set)) {
        Child& child = list[count++];
        child.square = firstSquare(set);
        const Bitboard flipped = flips(child.square, own, opponent);
        child.own = opponent & ~flipped;
        child.opponent = own | flipped | bitAt(child.square);
        TableEntry childEntry;
        if (empties >= ETC_EMPTIES &&
            table_.probe(child.own, child.opponent, HashTable::hashOf(child.own, child.opponent),
                         childEntry) &&
            childEntry.depth == empties - 1 && -childEntry.upper > alpha) {
            TableEntry found;
            found.lower = -childEntry.upper;
            found.depth = empties;
            found.move = child.square;
            table_.store(own, opponent, hash, found, 1);
            return found.lower;
        }
    }
    // Step 5. Move order: the table's move, then fastest first.
    const Bitboard odd = oddQuadrants(~(own | opponent));
    for (int i = 0; i < count; ++i)
        list[i].value = list[i].square == tableMove ? 1 << 30 : orderValue(list[i], odd);
    // Step 6. The moves in that order, until one beats alpha.
    int best = -INF;
    int bestMove = NO_MOVE;
    for (int i = 0; i < count; ++i) {
        bringBest(list, i, count);
        const Child& child = list[i];
        const int value = -any(child.own, child.opponent, -alpha - 1, empties - 1);
        if (stopped_) return 0;
        if (value > best) {
            best = value;
            bestMove = child.square;
            if (value > alpha) break;
        }
    }
    // Step 7. What was learnt, for the table.
    TableEntry found;
    found.depth = empties;
    found.move = bestMove;
    if (best > alpha)
        found.lower = best;
    else
        found.upper = best;
    table_.store(own, opponent, hash, found, nodes_ - nodesBefore);
    return best;
}

int Search::any(Bitboard own, Bitboard opponent, int alpha, int empties) {
    if (empties > SHALLOW) return deep(own, opponent, alpha, empties);
    if (empties > 4) return shallow(own, opponent, alpha, empties);
    Bitboard empty = ~(own | opponent);
    switch (empties) {
    case 4: return last4(own, opponent, alpha);
    case 3: {
        const int s1 = firstSquare(empty);
        empty = withoutFirst(empty);
        const int s2 = firstSquare(empty);
        return last3(own, opponent, alpha, s1, s2, firstSquare(withoutFirst(empty)));
    }
    case 2: {
        const int s1 = firstSquare(empty);
        return last2(own, opponent, alpha, s1, firstSquare(withoutFirst(empty)));
    }
    case 1: return last1(own, firstSquare(empty));
    default: ++nodes_; return finalScore(own, opponent);
    }
}

int Search::nullWindow(Bitboard own, Bitboard opponent, int alpha) {
    return any(own, opponent, alpha, 64 - countBits(own | opponent));
}

int Search::principal(Bitboard own, Bitboard opponent, int alpha, int beta,
                      std::vector<int>& line) {
    ++nodes_;
    line.clear();
    if (checkStop()) return 0;
    const int empties = 64 - countBits(own | opponent);
    const Bitboard moves = legalMoves(own, opponent);
    if (moves == 0) {
        if (legalMoves(opponent, own) == 0) return finalScore(own, opponent);
        std::vector<int> rest;
        const int value = -principal(opponent, own, -beta, -alpha, rest);
        line.push_back(NO_MOVE);
        line.insert(line.end(), rest.begin(), rest.end());
        return value;
    }
    // Step 1. The moves, the table's first, then fastest first.
    const uint64_t hash = HashTable::hashOf(own, opponent);
    TableEntry entry;
    const int tableMove = table_.probe(own, opponent, hash, entry) ? entry.move : NO_MOVE;
    const Bitboard odd = oddQuadrants(~(own | opponent));
    Child list[MAX_MOVES];
    int count = 0;
    for (Bitboard set = moves; set != 0; set = withoutFirst(set)) {
        Child& child = list[count++];
        child.square = firstSquare(set);
        const Bitboard flipped = flips(child.square, own, opponent);
        child.own = opponent & ~flipped;
        child.opponent = own | flipped | bitAt(child.square);
        child.value = child.square == tableMove ? 1 << 30 : orderValue(child, odd);
    }
    // Step 2. The first move with the whole window, the others with a null
    // window, searched again with the whole window when they beat alpha.
    const uint64_t nodesBefore = nodes_;
    const int alphaBefore = alpha;
    int best = -INF;
    int bestMove = NO_MOVE;
    std::vector<int> rest;
    for (int i = 0; i < count; ++i) {
        bringBest(list, i, count);
        const Child& child = list[i];
        int value;
        if (i == 0) {
            value = -principal(child.own, child.opponent, -beta, -alpha, rest);
        } else {
            value = -any(child.own, child.opponent, -alpha - 1, empties - 1);
            if (!stopped_ && value > alpha && value < beta)
                value = -principal(child.own, child.opponent, -beta, -alpha, rest);
            else
                rest.clear();
        }
        if (stopped_) return 0;
        if (value > best) {
            best = value;
            bestMove = child.square;
            if (value > alpha) {
                alpha = value;
                line.assign(1, child.square);
                line.insert(line.end(), rest.begin(), rest.end());
                if (value >= beta) break;
            }
        }
    }
    // Step 3. The table learns the bounds the window allows.
    TableEntry found;
    found.depth = empties;
    found.move = bestMove;
    if (best > alphaBefore) found.lower = best;
    if (best < beta) found.upper = best;
    table_.store(own, opponent, hash, found, nodes_ - nodesBefore);
    return best;
}

std::vector<int> Search::orderedMoves(Bitboard own, Bitboard opponent) {
    TableEntry entry;
    const int tableMove =
        table_.probe(own, opponent, HashTable::hashOf(own, opponent), entry) ? entry.move : NO_MOVE;
    const Bitboard odd = oddQuadrants(~(own | opponent));
    Child list[MAX_MOVES];
    int count = 0;
    for (Bitboard set = legalMoves(own, opponent); set != 0; set = withoutFirst(set)) {
        Child& child = list[count++];
        child.square = firstSquare(set);
        const Bitboard flipped = flips(child.square, own, opponent);
        child.own = opponent & ~flipped;
        child.opponent = own | flipped | bitAt(child.square);
        child.value = child.square == tableMove ? 1 << 30 : orderValue(child, odd);
    }
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        bringBest(list, i, count);
        order.push_back(list[i].square);
    }
    return order;
}

} // namespace kelvo::analysis
