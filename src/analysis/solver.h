// The analysis solver: the exact final score of a position with perfect
// play by both sides, or only whether the side to move wins, draws or
// loses, with the best move, the line of play that reaches the score, and
// on request every legal move's score. The tools call it; the game's own
// engine is a separate search and never uses it.
//
//   Solver solver;                         // owns a 64 MiB table
//   SolveOptions options;
//   options.threads = 4;
//   SolveResult r = solver.solve(positionFromBoard(board, BLACK), options);
//   // r.score, moveName(r.bestMove), r.line, r.nodes
//
// Scores are final disc differences for the side to move: empty squares
// of a game that ends early count for nobody, as the game counts them,
// unless emptiesToWinner gives them to the side that leads (the FFO
// tables' convention). They do not depend on the number of threads; when
// several moves share the best score, which of them is reported may.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/position.h"

namespace kelvo::analysis {

class HashTable;

// A root move's score once the search has settled it against a window:
// EXACT its score; AT_MOST the move is no better than `score`, which is all
// the search needed to know (it did not beat the best move); AT_LEAST it
// is at least that good (the score lies above the window).
struct MoveScore {
    enum Bound { EXACT, AT_MOST, AT_LEAST };
    int move = PASS;
    int score = 0;
    Bound bound = EXACT;
};

struct SolveOptions {
    // Only win, draw or loss: every score is then -1, 0 or +1.
    bool winLossDraw = false;
    // Every legal move's exact score (or verdict), not only the best one's.
    bool allMoves = false;
    // Empty squares at the end of the game go to the winner.
    bool emptiesToWinner = false;
    // Threads searching together on the shared table.
    int threads = 1;
    // Raised by another thread, it ends the search soon; the result is then
    // incomplete. Checked at every node above the last few empty squares.
    const std::atomic<bool>* stop = nullptr;
    // Called on the calling thread as each root move is settled, with the
    // nodes searched so far by all threads. The exact solve of the best
    // move goes through windows around its estimated score, so a move may
    // be reported again, with a bound from the next window; with allMoves
    // every move is reported once, exactly.
    std::function<void(const MoveScore&, uint64_t nodes)> onMove;
};

struct SolveResult {
    // False when the stop flag ended the search: score and line are then
    // unknown; bestMove is the best move settled before, PASS if none was.
    bool complete = false;
    int score = 0;
    // PASS when the side to move has to pass, or the game is over (then
    // the line is empty).
    int bestMove = PASS;
    // The moves of both sides from the position (PASS for a pass) that
    // reach the score with perfect play.
    std::vector<int> line;
    // With allMoves: every legal move (PASS alone when the mover has to
    // pass), best first; otherwise the root moves as they were settled.
    std::vector<MoveScore> moves;
    uint64_t nodes = 0;
};

class Solver {
  public:
    // A solver with a transposition table of `tableMebibytes` MiB, kept from
    // one solve to the next (what was learnt stays valid: it is exact).
    explicit Solver(size_t tableMebibytes = 64);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    SolveResult solve(const Position& position, const SolveOptions& options);
    // Forgets what earlier solves stored, so that the next one counts the
    // same nodes as on a fresh solver (with one thread).
    void clearTable();

  private:
    std::unique_ptr<HashTable> table_;
};

// One solve on a table of its own.
SolveResult solve(const Position& position, const SolveOptions& options,
                  size_t tableMebibytes = 64);

} // namespace kelvo::analysis
