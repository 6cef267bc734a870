// The game engine's solvers behind the protocol's solver interface.
#include "protocol/classic_solver.h"

#include <algorithm>
#include <optional>

#include "engine/driver.h"
#include "engine/search_state.h"
#include "game/game_record.h"
#include "protocol/engine_listener.h"
#include "protocol/positions.h"

namespace kelvo {

namespace {

struct Best {
    int move = 0;
    int score = 0;
};

// The engine's best move and its value for the side to move, which has a
// legal move; nothing when the stop came first.
std::optional<Best> engineBest(const Position& position, bool winLossDraw,
                               const std::atomic<bool>* stop, uint64_t& nodes) {
    // chooseMove plays for the opponent of sideToMove; no clock, no depth
    // limit, so its solvers run to the end.
    currentBoard = position.board;
    sideToMove = opponentOf(position.side);
    engineOverrides = EngineOverrides{};
    engineOverrides.allotment = NO_TIME_LIMIT;
    EngineListener listener(stop);
    listener.stopAfterVerdict = winLossDraw;
    const int move = chooseMove(listener);
    nodes += search.nodeCount;
    engineOverrides = EngineOverrides{};
    const int verdict = lastOutcome.verdict;
    if (winLossDraw) {
        if (verdict != -1 && verdict != 0 && verdict != 1) return std::nullopt;
        return Best{move, verdict};
    }
    if (!lastOutcome.solved) return std::nullopt;
    return Best{move, lastOutcome.score};
}

// The value of any position for its side to move.
std::optional<int> valueOf(const Position& position, bool winLossDraw,
                           const std::atomic<bool>* stop, uint64_t& nodes) {
    const Position passed{position.board, opponentOf(position.side)};
    if (countMoves(position.board, position.side) == 0) {
        if (countMoves(passed.board, passed.side) == 0) {
            const int lead = discLead(position);
            return winLossDraw ? (lead > 0) - (lead < 0) : lead;
        }
        const std::optional<int> other = valueOf(passed, winLossDraw, stop, nodes);
        if (!other) return std::nullopt;
        return -*other;
    }
    const std::optional<Best> best = engineBest(position, winLossDraw, stop, nodes);
    if (!best) return std::nullopt;
    return best->score;
}

} // namespace

SolveAnswer ClassicSolver::solve(const SolveRequest& request) {
    SolveAnswer answer;
    const Position& position = request.position;
    // Step 1. A side that must pass: the pass, valued from the other side.
    if (countMoves(position.board, position.side) == 0) {
        const Position passed{position.board, opponentOf(position.side)};
        const std::optional<int> other =
            valueOf(passed, request.winLossDraw, request.stop, answer.nodes);
        if (!other) return answer;
        answer.complete = true;
        answer.moves.push_back({0, -*other});
        answer.line.push_back(0);
        if (request.onMove) request.onMove(answer.moves.back(), answer.nodes);
        return answer;
    }
    // Step 2. The best move alone: one run of the solvers.
    if (!request.allMoves) {
        const std::optional<Best> best =
            engineBest(position, request.winLossDraw, request.stop, answer.nodes);
        if (!best) return answer;
        answer.complete = true;
        answer.moves.push_back({best->move, best->score});
        answer.line.push_back(best->move);
        return answer;
    }
    // Step 3. Every move: the value of the position after it.
    for (const int square : legalSquares(position)) {
        const std::optional<int> after = valueOf(playedPosition(position, square),
                                                 request.winLossDraw, request.stop, answer.nodes);
        if (!after) break;
        answer.moves.push_back({square, -*after});
        if (request.onMove) request.onMove(answer.moves.back(), answer.nodes);
    }
    std::stable_sort(answer.moves.begin(), answer.moves.end(),
                     [](const SolvedMove& a, const SolvedMove& b) { return a.score > b.score; });
    answer.complete = answer.moves.size() == legalSquares(position).size();
    if (!answer.moves.empty()) answer.line.push_back(answer.moves.front().square);
    return answer;
}

} // namespace kelvo
