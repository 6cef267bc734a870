// The exact scores of kelvo-games (OBF export with --solve, the perfect-
// play byte of WTHOR records): from the analysis solver, or with --classic
// from the game engine's own search run the way kelvo-solve runs it (no
// time limit, the endgame solvers to the end). This file is the one place
// that knows which solver gives them.
#include <algorithm>
#include <memory>

#include "analysis/solver.h"

#include "engine/driver.h"
#include "engine/search_listener.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "kelvo_games.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/input.h"
#include "screen/messages.h"
#include "screen/screen.h"

namespace kelvo::games_tool {

namespace {

// The scripted clock follows the nodes, so the engine's polls come as in
// play and nothing times out.
constexpr uint64_t SCRIPTED_NODES_PER_SECOND = 1000000;

void startEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    HeadlessOptions options;
    if (!startHeadlessPlatform(options)) fail(EXIT_USAGE_OR_IO, "the engine cannot start");
    resetScreenState();
    resetInputState();
    initScreen();
    resetSettings();
    useMessageTable(LANGUAGE_ENGLISH);
    resetGameState();
    resetEngineState();
    setHeadlessWorkCounter(&totalNodeCount, SCRIPTED_NODES_PER_SECOND);
    engineOverrides.allotment = NO_TIME_LIMIT;
}

// The engine's best move for the side to move, which has one.
int bestMove(const Position& position) {
    setUpForMove(position.board, position.side);
    SilentListener silent(calendarSeconds);
    const int move = chooseMove(silent);
    if (!lastOutcome.solved || !isPlayingSquare(move))
        fail(EXIT_USAGE_OR_IO, "the engine's solver did not finish");
    return move;
}

// The first move of the line both sides play with the engine's best
// moves from `position` (0 when the side to move passes or the game is
// over), and Black's final disc difference at its end, empty squares to
// the winner. (The engine counts empty squares for nobody; following its
// line to the end tells how many are left to give to the winner.)
struct PerfectLine {
    int first = 0;
    int difference = 0;
};

PerfectLine perfectLine(Position position) {
    PerfectLine line;
    bool first = true;
    for (;;) {
        if (countMoves(position.board, position.side) == 0) {
            if (countMoves(position.board, opponentOf(position.side)) == 0) break;
            position.side = opponentOf(position.side);
            first = false;
            continue;
        }
        const int move = bestMove(position);
        if (first) line.first = move;
        first = false;
        Replay replay(position);
        replay.move(move, false);
        position = replay.position();
    }
    line.difference = tournamentDifference(position.board);
    return line;
}

// The analysis solver's scores, empty squares to the winner as the FFO
// tables and the WTHOR byte count them; one table for the whole command.
std::vector<MoveScore> analysisScores(const Position& position, ScoreScope scope, int threads) {
    static const std::unique_ptr<analysis::Solver> solver = std::make_unique<analysis::Solver>();
    analysis::SolveOptions options;
    options.emptiesToWinner = true;
    options.allMoves = scope == ScoreScope::EVERY_MOVE;
    options.threads = threads;
    const analysis::SolveResult result =
        solver->solve(analysis::positionFromBoard(position.board, position.side), options);
    if (!result.complete) fail(EXIT_USAGE_OR_IO, "the analysis solver did not finish");
    std::vector<MoveScore> scores;
    if (options.allMoves)
        for (const analysis::MoveScore& move : result.moves)
            scores.push_back({analysis::boardSquare(move.move), move.score});
    else
        scores.push_back({analysis::boardSquare(result.bestMove), result.score});
    // Best first, equal scores in board order, as the game engine's are.
    std::sort(scores.begin(), scores.end(), [](const MoveScore& a, const MoveScore& b) {
        return a.score != b.score ? a.score > b.score : a.square < b.square;
    });
    return scores;
}

} // namespace

std::vector<MoveScore> exactScores(const Position& position, ScoreScope scope, bool classic,
                                   int threads) {
    std::vector<MoveScore> scores;
    const int sign = position.side == BLACK ? 1 : -1;
    if (isOver(position)) return scores;
    if (!classic) return analysisScores(position, scope, threads);
    startEngine();
    if (countMoves(position.board, position.side) == 0) {
        const Position passed{position.board, opponentOf(position.side)};
        scores.push_back({0, sign * perfectLine(passed).difference});
        return scores;
    }
    if (scope == ScoreScope::BEST_MOVE) {
        const PerfectLine line = perfectLine(position);
        scores.push_back({line.first, sign * line.difference});
        return scores;
    }
    for (int square = 11; square <= 88; ++square) {
        Replay replay(position);
        if (position.board[square] != EMPTY || !replay.move(square, false).empty()) continue;
        scores.push_back({square, sign * perfectLine(replay.position()).difference});
    }
    std::stable_sort(scores.begin(), scores.end(),
                     [](const MoveScore& a, const MoveScore& b) { return a.score > b.score; });
    return scores;
}

} // namespace kelvo::games_tool
