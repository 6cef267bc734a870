// The analysis solver against the game engine's exact solver, called as
// kelvo-solve calls it (chooseMove without a time limit): on random
// positions of 10 to 16 empty squares both must find the same score, and
// each must choose a move the other scores as best. KELVO_AGREEMENT_POSITIONS
// sets how many positions (a longer run than the default's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "analysis/obf.h"
#include "analysis/position.h"
#include "analysis/solver.h"
#include "analysis_helpers.h"
#include "engine/driver.h"
#include "engine/search_listener.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "platform/headless.h"
#include "support/test_support.h"

namespace kelvo::analysis {

namespace {

// The engine's clock follows its nodes, as in kelvo-solve.
constexpr uint64_t NODES_PER_SECOND = 1000000;
constexpr int DEFAULT_POSITIONS = 200;

int positionsToCheck() {
    const char* wanted = std::getenv("KELVO_AGREEMENT_POSITIONS");
    return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : DEFAULT_POSITIONS;
}

// The engine's move and exact score for the side to move of the board.
int engineSolve(const Board& board, Colour side, int& score) {
    setUpForMove(board, side);
    SilentListener silent(calendarSeconds);
    const int move = chooseMove(silent);
    EXPECT_TRUE(lastOutcome.solved);
    score = lastOutcome.score;
    return move;
}

TEST(AnalysisAgreement, SameScoresAndBestMovesAsTheGameEngine) {
    startHeadlessScreen();
    resetSettings();
    resetGameState();
    resetEngineState();
    setHeadlessWorkCounter(&totalNodeCount, NODES_PER_SECOND);
    engineOverrides.allotment = NO_TIME_LIMIT;
    Solver solver(16);
    SolveOptions options;
    options.allMoves = true;
    std::mt19937 rng(1012);
    const int wanted = positionsToCheck();
    int checked = 0;
    while (checked < wanted) {
        Position position;
        bool blackToMove = true;
        // By default mostly 10 to 12 empty squares, which the engine solves
        // quickly in the sanitizer build, and one in twenty-five of 13 to
        // 16; a longer run takes 10 to 16 in turn.
        const int empties = wanted > DEFAULT_POSITIONS ? 10 + checked % 7
                            : checked % 25 == 24       ? 13 + checked / 25 % 4
                                                       : 10 + checked % 3;
        if (!randomPosition(rng, empties, position, blackToMove)) continue;
        ++checked;
        SCOPED_TRACE(writeObfLine(position, blackToMove));
        const Colour side = blackToMove ? BLACK : WHITE;
        int engineScore = 0;
        const int engineMove = engineSolve(boardOf(position, blackToMove), side, engineScore);
        const SolveResult result = solver.solve(position, options);
        ASSERT_TRUE(result.complete);
        ASSERT_EQ(result.score, engineScore);
        // The engine's move, in the analysis square numbering, scores best.
        const int move = (engineMove / 10 - 1) * 8 + engineMove % 10 - 1;
        bool engineMoveIsBest = false;
        for (const MoveScore& m : result.moves)
            if (m.move == move) engineMoveIsBest = m.score == result.score;
        EXPECT_TRUE(engineMoveIsBest) << "engine plays " << moveName(move);
        // And the analysis move, played, leaves the engine the same score
        // (on every fourth position: the engine's solve is the slow part).
        int replyScore = 0;
        const Position after = afterMove(position, result.bestMove);
        if (checked % 4 == 0 && legalMoveSet(after) != 0) {
            engineSolve(boardOf(after, !blackToMove), opponentOf(side), replyScore);
            EXPECT_EQ(-replyScore, result.score) << "analysis plays " << moveName(result.bestMove);
        }
    }
    setHeadlessWorkCounter(nullptr, 0);
    resetEngineState();
}

} // namespace

} // namespace kelvo::analysis
