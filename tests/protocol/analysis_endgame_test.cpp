// The analysis solver behind the protocol's interface gives the answers of
// the game engine's own solvers: on random positions of 8 to 12 empty
// squares, every move's exact value and win/loss/draw verdict, move for
// move (so squares translate both ways), and a side that must pass gets
// the pass with the value after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "engine/driver.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "platform/headless.h"
#include "protocol/analysis_endgame.h"
#include "protocol/classic_solver.h"
#include "protocol/positions.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// The moves' values by square.
std::map<int, int> valuesOf(const SolveAnswer& answer) {
    std::map<int, int> values;
    for (const SolvedMove& move : answer.moves) values[move.square] = move.score;
    return values;
}

// A position of the game after random moves, with `empties` squares left
// and a move for some side; nothing when the game ended before.
bool randomPosition(std::mt19937& rng, int empties, Position& position) {
    position = initialPosition();
    while (emptySquares(position.board) > empties) {
        std::vector<int> squares = legalSquares(position);
        if (squares.empty()) {
            position = playedPosition(position, 0);
            squares = legalSquares(position);
            if (squares.empty()) return false;
        }
        position = playedPosition(position, squares[rng() % squares.size()]);
    }
    return !legalSquares(position).empty() || !legalSquares(playedPosition(position, 0)).empty();
}

class AnalysisEndgameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startHeadlessScreen();
        resetSettings();
        resetGameState();
        resetEngineState();
    }
};

TEST_F(AnalysisEndgameTest, EveryMoveValuedAsTheGameEngineValuesIt) {
    ClassicSolver classic;
    AnalysisEndgame analysis(4);
    std::mt19937 rng(2026);
    int checked = 0;
    while (checked < 40) {
        Position position;
        if (!randomPosition(rng, 8 + checked % 5, position)) continue;
        ++checked;
        for (const bool winLossDraw : {false, true}) {
            SolveRequest request;
            request.position = position;
            request.winLossDraw = winLossDraw;
            request.allMoves = true;
            int reported = 0;
            request.onMove = [&reported](const SolvedMove&, uint64_t) { ++reported; };
            const SolveAnswer expected = classic.solve(request);
            reported = 0;
            const SolveAnswer answer = analysis.solve(request);
            ASSERT_TRUE(expected.complete && answer.complete);
            EXPECT_EQ(valuesOf(answer), valuesOf(expected)) << "position " << checked;
            EXPECT_EQ(reported, static_cast<int>(answer.moves.size()));
            EXPECT_TRUE(std::is_sorted(
                answer.moves.begin(), answer.moves.end(),
                [](const SolvedMove& a, const SolvedMove& b) { return a.score > b.score; }));
            // The best move alone, and the line that starts with it.
            request.allMoves = false;
            const SolveAnswer best = analysis.solve(request);
            ASSERT_TRUE(best.complete && best.moves.size() == 1 && !best.line.empty());
            EXPECT_EQ(best.moves[0].score, expected.moves[0].score);
            EXPECT_EQ(best.line[0], best.moves[0].square);
            EXPECT_EQ(valuesOf(expected)[best.moves[0].square], best.moves[0].score);
        }
    }
}

TEST_F(AnalysisEndgameTest, ASideThatMustPassHasThePassAndTheValueAfterIt) {
    // Black's one disc, B1, flanks nothing: Black must pass; White's A1
    // takes it, and the game ends 63-0 with H8 empty.
    Position position;
    position.board = initialPosition().board;
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 8; ++column) position.board[row * 10 + column] = WHITE;
    position.board[11] = EMPTY;
    position.board[12] = BLACK;
    position.board[88] = EMPTY;
    position.side = BLACK;
    AnalysisEndgame analysis(1);
    SolveRequest request;
    request.position = position;
    request.allMoves = true;
    const SolveAnswer answer = analysis.solve(request);
    ASSERT_TRUE(answer.complete);
    ASSERT_EQ(answer.moves.size(), 1u);
    EXPECT_EQ(answer.moves[0].square, 0);
    EXPECT_EQ(answer.moves[0].score, -63);
    ASSERT_GE(answer.line.size(), 2u);
    EXPECT_EQ(answer.line[0], 0);
    EXPECT_EQ(answer.line[1], 11);
}

} // namespace

} // namespace kelvo
