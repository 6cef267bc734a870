// The analysis solver behind the protocol's solver interface: positions
// and squares translated both ways, nothing else (the protocol's squares
// are the game's, 11..88 and 0 for a pass).
#include "protocol/analysis_endgame.h"

#include <algorithm>

#include "analysis/solver.h"

namespace kelvo {

AnalysisEndgame::AnalysisEndgame(size_t tableMebibytes)
    : solver_(std::make_unique<analysis::Solver>(tableMebibytes)) {}

AnalysisEndgame::~AnalysisEndgame() = default;

SolveAnswer AnalysisEndgame::solve(const SolveRequest& request) {
    analysis::SolveOptions options;
    options.winLossDraw = request.winLossDraw;
    options.allMoves = request.allMoves;
    options.stop = request.stop;
    // Without allMoves the solver reports moves against its windows, with
    // bounds: the interface reports only settled values, so those stay in.
    if (request.allMoves && request.onMove)
        options.onMove = [&request](const analysis::MoveScore& move, uint64_t nodes) {
            request.onMove(SolvedMove{analysis::boardSquare(move.move), move.score}, nodes);
        };
    const analysis::SolveResult result = solver_->solve(
        analysis::positionFromBoard(request.position.board, request.position.side), options);

    SolveAnswer answer;
    answer.complete = result.complete;
    answer.nodes = result.nodes;
    if (request.allMoves) {
        // Only exact values (all of them when complete), best first.
        for (const analysis::MoveScore& move : result.moves)
            if (move.bound == analysis::MoveScore::EXACT)
                answer.moves.push_back({analysis::boardSquare(move.move), move.score});
        std::stable_sort(
            answer.moves.begin(), answer.moves.end(),
            [](const SolvedMove& a, const SolvedMove& b) { return a.score > b.score; });
    } else if (result.complete) {
        answer.moves.push_back({analysis::boardSquare(result.bestMove), result.score});
    }
    if (result.complete)
        for (const int move : result.line) answer.line.push_back(analysis::boardSquare(move));
    return answer;
}

} // namespace kelvo
