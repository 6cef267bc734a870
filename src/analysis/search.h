// One thread's search: alpha-beta on the exact final score of the side to
// move, from the last empty square up. Several of them may share one table
// (see solver.cpp); each keeps its own node count and stops when one of its
// two flags is raised.
//
// Depth ranges, each with the code that pays there:
//   0-4 empty squares   no move generation; each empty square is tried,
//                       those of regions with an odd number of empty
//                       squares first
//   5-SHALLOW           moves by region parity and a fixed square order,
//                       no table
//   above SHALLOW       the stability cut-off and the moves fastest first;
//                       from 8 empty squares on the table and its best
//                       move first, from 10 on enhanced transposition
//                       cut-offs, from 12 on the evaluation's view of each
//                       child in the order, from 18 on looking one or more
//                       moves ahead
// Every search of a window (alpha, alpha + 1) returns a fail-soft value:
// above alpha it is a lower bound of the score, else an upper bound.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "analysis/bitboard.h"
#include "analysis/busy_positions.h"
#include "analysis/hash_table.h"

namespace kelvo::analysis {

// A move of a node: the square, the position after it (from the next
// mover's side) and its place in the move order.
struct Successor {
    Bitboard own;      // the discs of the side to move after the move
    Bitboard opponent; // and of the side that moved
    int square;
    int value;
};

class Search {
  public:
    static constexpr int SHALLOW = 6;

    // `busy`: the positions being searched, shared with the other threads
    // of the solve; none for a solve on one thread.
    Search(HashTable& table, bool emptiesToWinner, const std::atomic<bool>* stop,
           const std::atomic<bool>* stopHelpers, BusyPositions* busy = nullptr);

    // The score within [alpha, beta] (fail-soft) and, when it lies inside,
    // the line of play that reaches it (moves, PASS for a pass).
    int principal(Bitboard own, Bitboard opponent, int alpha, int beta, std::vector<int>& line);
    // The score against the window (alpha, alpha + 1).
    int nullWindow(Bitboard own, Bitboard opponent, int alpha);

    // The evaluation's estimate of the score, looking `depth` moves ahead.
    int estimate(Bitboard own, Bitboard opponent, int depth) {
        return evalSearch(own, opponent, depth, -127, 127);
    }

    // The legal moves in the order this search would try them.
    std::vector<int> orderedMoves(Bitboard own, Bitboard opponent);

    // Whether a flag stopped the search: its values are then meaningless.
    bool stopped() const { return stopped_; }
    // Searches again after the helpers' flag stopped it (the flag lowered).
    void resume() { stopped_ = false; }
    uint64_t nodes() const { return nodes_; }
    // The node count as another thread may read it while this one searches:
    // brought up to date at every node above the last few empty squares.
    uint64_t publishedNodes() const { return published_.load(std::memory_order_relaxed); }
    void publishNodes() { published_.store(nodes_, std::memory_order_relaxed); }
    // The final score of a position where neither side can move.
    int finalScore(Bitboard own, Bitboard opponent) const;

  private:
    int last1(Bitboard own, int square);
    int last2(Bitboard own, Bitboard opponent, int alpha, int s1, int s2);
    int last3(Bitboard own, Bitboard opponent, int alpha, int s1, int s2, int s3);
    int last4(Bitboard own, Bitboard opponent, int alpha);
    int shallow(Bitboard own, Bitboard opponent, int alpha, int empties);
    int deep(Bitboard own, Bitboard opponent, int alpha, int empties);
    int any(Bitboard own, Bitboard opponent, int alpha, int empties);
    int sortValue(const Successor& child, int empties);
    int evalSearch(Bitboard own, Bitboard opponent, int depth, int alpha, int beta);
    bool checkStop();

    HashTable& table_;
    BusyPositions* busy_;
    const bool emptiesToWinner_;
    const std::atomic<bool>* stop_;
    const std::atomic<bool>* stopHelpers_;
    bool stopped_ = false;
    uint64_t nodes_ = 0;
    std::atomic<uint64_t> published_{0};
};

} // namespace kelvo::analysis
