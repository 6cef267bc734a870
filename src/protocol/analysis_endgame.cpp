// The analysis solver behind the protocol's solver interface: positions
// and squares translated both ways, nothing else. The squares of the
// protocol are 10 x row + column (11..88, 0 a pass); the solver's are
// bits 8 x (row - 1) + (column - 1) (A1 = 0, H8 = 63, PASS = 64).
#include "protocol/analysis_endgame.h"

#include <algorithm>

#include "analysis/solver.h"

namespace kelvo {

namespace {

int protocolSquare(int move) {
    if (move == analysis::PASS) return 0;
    return (move / 8 + 1) * 10 + move % 8 + 1;
}

} // namespace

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
            request.onMove(SolvedMove{protocolSquare(move.move), move.score}, nodes);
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
                answer.moves.push_back({protocolSquare(move.move), move.score});
        std::stable_sort(
            answer.moves.begin(), answer.moves.end(),
            [](const SolvedMove& a, const SolvedMove& b) { return a.score > b.score; });
    } else if (result.complete) {
        answer.moves.push_back({protocolSquare(result.bestMove), result.score});
    }
    if (result.complete)
        for (const int move : result.line) answer.line.push_back(protocolSquare(move));
    return answer;
}

} // namespace kelvo
