// The solver's root (see solver.h): the moves of the position one by one,
// the first with the whole window, the others with a null window first,
// searched again when they beat the best so far. Helper threads search the
// same root in other orders on the shared table (lazy SMP); what they find
// cuts the main thread's search short, and only the main thread's result
// counts, so scores never depend on the number of threads.
#include "analysis/solver.h"

#include <algorithm>
#include <thread>

#include "analysis/hash_table.h"
#include "analysis/moves.h"
#include "analysis/search.h"

namespace kelvo::analysis {

namespace {

constexpr int INF = 127;
// How far the evaluation looks ahead for the first window.
constexpr int GUESS_DEPTH = 2;

int sign(int value) {
    return (value > 0) - (value < 0);
}

// A move's score as a verdict: the sign, exact wherever the bound settles
// it (at most -1 is a loss, at least +1 a win).
MoveScore verdict(MoveScore settled) {
    settled.score = sign(settled.score);
    if ((settled.bound == MoveScore::AT_MOST && settled.score < 0) ||
        (settled.bound == MoveScore::AT_LEAST && settled.score > 0))
        settled.bound = MoveScore::EXACT;
    return settled;
}

struct RootOutcome {
    int best = -INF;
    int bestMove = PASS;
    std::vector<int> line;
    std::vector<MoveScore> moves;
};

// The root moves of `order` searched within (alpha, beta). Reports each
// settled move when `report` is set.
RootOutcome searchRoot(Search& search, const Position& position, const std::vector<int>& order,
                       int alpha, int beta, bool allMoves,
                       const std::function<void(const MoveScore&)>& report) {
    RootOutcome outcome;
    std::vector<int> rest;
    for (size_t i = 0; i < order.size(); ++i) {
        const int move = order[i];
        const Position child = afterMove(position, move);
        int value;
        if (allMoves || i == 0) {
            value = -search.principal(child.player, child.opponent, -beta, -alpha, rest);
        } else {
            value = -search.nullWindow(child.player, child.opponent, -alpha - 1);
            if (!search.stopped() && value > alpha && value < beta)
                value = -search.principal(child.player, child.opponent, -beta, -alpha, rest);
            else
                rest.clear();
        }
        // Fail-soft: a value at or below alpha bounds the score from above,
        // one at or above beta from below (scores never pass -64 and 64).
        const MoveScore::Bound bound = value <= alpha && alpha > -64 ? MoveScore::AT_MOST
                                       : value >= beta && beta < 64  ? MoveScore::AT_LEAST
                                                                     : MoveScore::EXACT;
        if (search.stopped()) break;
        MoveScore settled{move, value, bound};
        outcome.moves.push_back(settled);
        if (report) report(settled);
        if (value > outcome.best) {
            outcome.best = value;
            outcome.bestMove = move;
            outcome.line.assign(1, move);
            outcome.line.insert(outcome.line.end(), rest.begin(), rest.end());
            if (!allMoves && value > alpha) alpha = value;
            if (!allMoves && value >= beta) break;
        }
    }
    return outcome;
}

} // namespace

Solver::Solver(size_t tableMebibytes) : table_(std::make_unique<HashTable>(tableMebibytes)) {}

Solver::~Solver() = default;

void Solver::clearTable() {
    table_->clear();
}

SolveResult Solver::solve(const Position& position, const SolveOptions& options) {
    SolveResult result;
    table_->startSearch();
    const bool wld = options.winLossDraw;
    // Step 1. No move: the end of the game, or a pass and the opponent's solve.
    if (legalMoveSet(position) == 0) {
        const Position passed = afterMove(position, PASS);
        if (legalMoveSet(passed) == 0) {
            const int score = finalScore(position, options.emptiesToWinner);
            result.complete = true;
            result.score = wld ? sign(score) : score;
            result.nodes = 1;
            return result;
        }
        SolveOptions inner = options;
        inner.onMove = nullptr;
        const SolveResult after = solve(passed, inner);
        result = after;
        result.score = -after.score;
        result.bestMove = PASS;
        result.line.assign(1, PASS);
        result.line.insert(result.line.end(), after.line.begin(), after.line.end());
        result.moves.assign(1, MoveScore{PASS, result.score, MoveScore::EXACT});
        if (!after.complete) result.line.clear();
        if (after.complete && options.onMove) options.onMove(result.moves[0], result.nodes);
        return result;
    }
    // Step 2. The main thread's search and its helpers, which search the
    // same window from other root moves (helper k from the k-th) until the
    // main thread is done with it.
    const int threads = options.threads < 1 ? 1 : options.threads;
    std::unique_ptr<BusyPositions> busy;
    if (threads > 1) busy = std::make_unique<BusyPositions>();
    Search main(*table_, options.emptiesToWinner, options.stop, nullptr, busy.get());
    const std::vector<int> order = main.orderedMoves(position.player, position.opponent);
    std::atomic<bool> helpersStop{false};
    std::vector<std::unique_ptr<Search>> helpers;
    for (int k = 1; k < threads; ++k)
        helpers.push_back(std::make_unique<Search>(*table_, options.emptiesToWinner, options.stop,
                                                   &helpersStop, busy.get()));
    const auto allNodes = [&] {
        uint64_t nodes = main.nodes();
        for (const auto& helper : helpers) nodes += helper->publishedNodes();
        return nodes;
    };
    std::function<void(const MoveScore&)> report;
    if (options.onMove)
        report = [&](const MoveScore& settled) {
            options.onMove(wld ? verdict(settled) : settled, allNodes());
        };
    const auto searchWindow = [&](int low, int high) {
        helpersStop.store(false);
        std::vector<std::thread> running;
        for (size_t k = 0; k < helpers.size(); ++k) {
            running.emplace_back([&, k, low, high] {
                Search& helper = *helpers[k];
                for (size_t pass = 0; !helper.stopped(); ++pass) {
                    std::vector<int> rotated;
                    for (size_t i = 0; i < order.size(); ++i)
                        rotated.push_back(order[(i + k + 1 + pass) % order.size()]);
                    searchRoot(helper, position, rotated, low, high, options.allMoves, nullptr);
                }
            });
        }
        RootOutcome outcome =
            searchRoot(main, position, order, low, high, options.allMoves, report);
        helpersStop.store(true);
        for (std::thread& thread : running) thread.join();
        for (const auto& helper : helpers) {
            helper->publishNodes();
            helper->resume();
        }
        return outcome;
    };
    // Step 3. The windows: the sign alone; every score of every move; or
    // for the best move a window of one score around the evaluation's
    // estimate, and where the score falls outside it, the next window
    // around the bound found.
    RootOutcome outcome;
    if (wld) {
        outcome = searchWindow(-1, 1);
    } else if (options.allMoves) {
        outcome = searchWindow(-64, 64);
    } else {
        int guess = main.estimate(position.player, position.opponent, GUESS_DEPTH);
        guess = guess > 63 ? 63 : guess < -63 ? -63 : guess;
        int low = guess - 1, high = guess + 1;
        for (;;) {
            outcome = searchWindow(low, high);
            if (main.stopped()) break;
            if (outcome.best <= low && low > -64) {
                low = outcome.best - 2 < -64 ? -64 : outcome.best - 2;
                high = outcome.best + 1;
            } else if (outcome.best >= high && high < 64) {
                high = outcome.best + 2 > 64 ? 64 : outcome.best + 2;
                low = outcome.best - 1;
            } else {
                break;
            }
        }
    }
    // Step 5. The result.
    result.complete = !main.stopped();
    result.nodes = allNodes();
    result.bestMove = outcome.bestMove;
    result.moves = outcome.moves;
    if (wld)
        for (MoveScore& settled : result.moves) settled = verdict(settled);
    if (options.allMoves)
        std::stable_sort(result.moves.begin(), result.moves.end(),
                         [](const MoveScore& a, const MoveScore& b) { return a.score > b.score; });
    if (result.complete) {
        result.score = wld ? sign(outcome.best) : outcome.best;
        result.line = outcome.line;
    }
    return result;
}

SolveResult solve(const Position& position, const SolveOptions& options, size_t tableMebibytes) {
    Solver solver(tableMebibytes);
    return solver.solve(position, options);
}

} // namespace kelvo::analysis
