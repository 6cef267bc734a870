// One thread's search (see search.h).
#include "analysis/search.h"

#include <utility>

#include "analysis/evaluation.h"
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

// From which alpha the stability bound is worth computing, by empty
// squares: below it the opponent seldom has the stable discs to cut.
constexpr int STABILITY_ALPHA[65] = {
    99, 99, 99, 99, 6,  8,  10, 12, 14, 16, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42,
    44, 46, 48, 48, 50, 50, 52, 52, 54, 54, 56, 56, 58, 58, 60, 60, 62, 62, 64, 64, 64, 64,
    64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};

// From how many empty squares a node uses the table. Just above SHALLOW
// the moves are ordered fastest first, which saves many nodes, but a
// lookup there waits for memory longer than the nodes it saves take.
constexpr int TABLE_EMPTIES = 8;
// From how many empty squares a node looks its children up in the table
// before searching any (below, the lookups cost more than they save).
constexpr int ETC_EMPTIES = 10;
// From how many empty squares the evaluation joins the move order, and
// from how many the children are looked at a move or more ahead for it:
// one move from SORT_EMPTIES on, one more every SORT_STEP squares.
constexpr int EVALUATION_EMPTIES = 12;
constexpr int SORT_EMPTIES = 18;
constexpr int SORT_STEP = 2;
// From how many empty squares the threads of a solve tell each other which
// positions they are searching (busy_positions.h).
constexpr int SHARED_EMPTIES = 12;

// The weights of the move order, in its units: a reply left to the
// opponent, a square next to the mover's discs left to it, a move into a
// region of odd parity, a corner, and a disc of the evaluation.
constexpr int REPLY_WEIGHT = 64;
constexpr int POTENTIAL_WEIGHT = 4;
constexpr int PARITY_WEIGHT = 8;
constexpr int CORNER_WEIGHT = 16;
constexpr int EVALUATION_WEIGHT = 32;

// Fastest first: a move that leaves the opponent few replies (corners
// counted twice) and few squares next to the mover's discs comes first; a
// move that takes all the opponent's discs comes before any other.
int orderValue(const Successor& child, Bitboard odd) {
    if (child.own == 0) return 1 << 28;
    const Bitboard replies = legalMoves(child.own, child.opponent);
    const int mobility = countBits(replies) + countBits(replies & CORNERS);
    const int potential = countBits(potentialMoves(child.own, child.opponent));
    int value = -mobility * REPLY_WEIGHT - potential * POTENTIAL_WEIGHT;
    if (bitAt(child.square) & odd) value += PARITY_WEIGHT;
    if (bitAt(child.square) & CORNERS) value += CORNER_WEIGHT;
    return value;
}

// Takes the best-valued child of list[from..count) to list[from].
void bringBest(Successor* list, int from, int count) {
    int best = from;
    for (int i = from + 1; i < count; ++i)
        if (list[i].value > list[best].value) best = i;
    if (best != from) {
        const Successor swap = list[from];
        list[from] = list[best];
        list[best] = swap;
    }
}

} // namespace

Search::Search(HashTable& table, bool emptiesToWinner, const std::atomic<bool>* stop,
               const std::atomic<bool>* stopHelpers, BusyPositions* busy)
    : table_(table), busy_(busy), emptiesToWinner_(emptiesToWinner), stop_(stop),
      stopHelpers_(stopHelpers) {}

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
    const int difference = 2 * countBits(own) - 63;
    int flipped = lastFlipCount(square, own);
    if (flipped != 0) return difference + 2 * flipped + 1;
    flipped = lastFlipCount(square, ~own);
    if (flipped != 0) return difference - 2 * flipped - 1;
    if (!emptiesToWinner_) return difference;
    return difference > 0 ? difference + 1 : difference - 1;
}

int Search::last2(Bitboard own, Bitboard opponent, int alpha, int s1, int s2) {
    ++nodes_;
    // A square with no opponent's disc beside it is no move: flips() is
    // only worked out where it may find something.
    int best = -INF;
    Bitboard flipped;
    if (maybeMove(s1, opponent) && (flipped = flips(s1, own, opponent)) != 0) {
        best = -last1(opponent & ~flipped, s2);
        if (best > alpha) return best;
    }
    if (maybeMove(s2, opponent) && (flipped = flips(s2, own, opponent)) != 0) {
        const int value = -last1(opponent & ~flipped, s1);
        return value > best ? value : best;
    }
    if (best != -INF) return best;
    // No move: the opponent plays, and the mover is to move again.
    best = INF;
    if (maybeMove(s1, own) && (flipped = flips(s1, opponent, own)) != 0) {
        best = last1(own & ~flipped, s2);
        if (best <= alpha) return best;
    }
    if (maybeMove(s2, own) && (flipped = flips(s2, opponent, own)) != 0) {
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
        if (!maybeMove(s[0], opponent)) continue;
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
        if (!maybeMove(s[0], own)) continue;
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
        if (!maybeMove(s[0], opponent)) continue;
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
        if (!maybeMove(s[0], own)) continue;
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
    const bool useTable = empties >= TABLE_EMPTIES;
    const uint64_t hash = useTable ? HashTable::hashOf(own, opponent) : 0;
    if (useTable) table_.prefetch(hash);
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
    // Step 3. The moves, their children's buckets fetched while the
    // node's own is looked at.
    const uint64_t nodesBefore = nodes_;
    Successor list[MAX_MOVES];
    uint64_t childHash[MAX_MOVES];
    int count = 0;
    const bool etc = empties >= ETC_EMPTIES;
    for (Bitboard set = moves; set != 0; set = withoutFirst(set)) {
        Successor& child = list[count];
        child.square = firstSquare(set);
        const Bitboard flipped = flips(child.square, own, opponent);
        child.own = opponent & ~flipped;
        child.opponent = own | flipped | bitAt(child.square);
        if (etc) {
            childHash[count] = HashTable::hashOf(child.own, child.opponent);
            table_.prefetch(childHash[count]);
        }
        ++count;
    }
    // Step 4. The table: a bound that settles the window, else its move.
    TableEntry entry;
    int tableMove = NO_MOVE;
    if (useTable && table_.probe(own, opponent, hash, entry) && entry.depth == empties) {
        if (entry.lower > alpha) return entry.lower;
        if (entry.upper <= alpha) return entry.upper;
        tableMove = entry.move;
    }
    // A child whose own entry already proves a score above alpha settles
    // the node (enhanced transposition cut-off).
    if (etc) {
        for (int i = 0; i < count; ++i) {
            const Successor& child = list[i];
            TableEntry childEntry;
            if (table_.probe(child.own, child.opponent, childHash[i], childEntry) &&
                childEntry.depth == empties - 1 && -childEntry.upper > alpha) {
                TableEntry found;
                found.lower = -childEntry.upper;
                found.depth = empties;
                found.move = child.square;
                table_.store(own, opponent, hash, found, 1);
                return found.lower;
            }
        }
    }
    // Step 5. The table's move first, before any work on the order. With
    // other threads, the positions searched are marked busy for them.
    const bool share = busy_ != nullptr && empties >= SHARED_EMPTIES;
    const auto searchChild = [&](const Successor& child) {
        const uint64_t key =
            share ? BusyPositions::keyOf(HashTable::hashOf(child.own, child.opponent)) : 0;
        const bool marked = share && busy_->enter(key);
        const int value = -any(child.own, child.opponent, -alpha - 1, empties - 1);
        if (marked) busy_->leave(key);
        return value;
    };
    int best = -INF;
    int bestMove = NO_MOVE;
    int next = 0;
    for (int i = 0; i < count && tableMove != NO_MOVE; ++i) {
        if (list[i].square != tableMove) continue;
        std::swap(list[0], list[i]);
        best = searchChild(list[0]);
        if (stopped_) return 0;
        bestMove = tableMove;
        next = 1;
        break;
    }
    // Step 6. The other moves, fastest first, until one beats alpha.
    if (best <= alpha) {
        const Bitboard odd = oddQuadrants(~(own | opponent));
        for (int i = next; i < count; ++i) {
            list[i].value = orderValue(list[i], odd);
            if (empties >= EVALUATION_EMPTIES)
                list[i].value -= EVALUATION_WEIGHT * sortValue(list[i], empties);
        }
        // A move whose position another thread is searching waits until the
        // other moves are done (never the first move: one move is always
        // searched at once).
        Successor deferred[MAX_MOVES];
        int waiting = 0;
        for (int i = next; i < count; ++i) {
            bringBest(list, i, count);
            const Successor& child = list[i];
            if (share && i > 0 &&
                busy_->searching(
                    BusyPositions::keyOf(HashTable::hashOf(child.own, child.opponent)))) {
                deferred[waiting++] = child;
                continue;
            }
            const int value = searchChild(child);
            if (stopped_) return 0;
            if (value > best) {
                best = value;
                bestMove = child.square;
                if (value > alpha) break;
            }
        }
        for (int i = 0; i < waiting && best <= alpha; ++i) {
            const int value = searchChild(deferred[i]);
            if (stopped_) return 0;
            if (value > best) {
                best = value;
                bestMove = deferred[i].square;
            }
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
    if (useTable) table_.store(own, opponent, hash, found, nodes_ - nodesBefore);
    return best;
}

// The evaluation of a child for the move order, a short look ahead with
// the evaluation at its leaves where many squares are empty; from the
// child's mover's side.
int Search::sortValue(const Successor& child, int empties) {
    const int depth = empties >= SORT_EMPTIES ? 1 + (empties - SORT_EMPTIES) / SORT_STEP : 0;
    return evalSearch(child.own, child.opponent, depth, -INF, INF);
}

int Search::evalSearch(Bitboard own, Bitboard opponent, int depth, int alpha, int beta) {
    if (depth == 0) return evaluate(own, opponent);
    ++nodes_;
    const Bitboard moves = legalMoves(own, opponent);
    if (moves == 0) {
        if (legalMoves(opponent, own) == 0) return finalScore(own, opponent);
        return -evalSearch(opponent, own, depth, -beta, -alpha);
    }
    int best = -INF;
    for (Bitboard set = moves; set != 0; set = withoutFirst(set)) {
        const int square = firstSquare(set);
        const Bitboard flipped = flips(square, own, opponent);
        const int value = -evalSearch(opponent & ~flipped, own | flipped | bitAt(square), depth - 1,
                                      -beta, -(alpha > best ? alpha : best));
        if (value > best) {
            best = value;
            if (best >= beta) break;
        }
    }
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
    Successor list[MAX_MOVES];
    int count = 0;
    for (Bitboard set = moves; set != 0; set = withoutFirst(set)) {
        Successor& child = list[count++];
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
        const Successor& child = list[i];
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
    Successor list[MAX_MOVES];
    int count = 0;
    for (Bitboard set = legalMoves(own, opponent); set != 0; set = withoutFirst(set)) {
        Successor& child = list[count++];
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
