// The analysis solver's answers: every score of every move of the FFO
// positions 1-19, the win/loss/draw verdicts, the line of play, random
// small endgames against a plain minimax in both ways of counting empty
// squares, passes and finished games at the root, threads, and stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "analysis/obf.h"
#include "analysis/position.h"
#include "analysis/solver.h"
#include "analysis_helpers.h"
#include "support/test_support.h"

namespace kelvo::analysis {

namespace {

// Turns a disc difference into a verdict: 18 gives 1, 0 gives 0 and -4 gives -1.
int sign(int x) {
    return (x > 0) - (x < 0);
}

// Blank lines and comments are skipped. A malformed line fails the test but reading goes on, and a
// file that cannot be opened gives an empty list, which the size check in SetUp catches.
std::vector<ObfRecord> readSuite(const std::string& path) {
    std::vector<ObfRecord> records;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        ObfRecord record;
        int column = 0;
        std::string error;
        const ObfLine read = readObfLine(line, record, column, error);
        EXPECT_NE(read, ObfLine::MALFORMED) << line << ": " << error;
        if (read == ObfLine::POSITION) records.push_back(record);
    }
    return records;
}

// Scores are from the side to move, so the highest is the best. The start value -64 is the lowest
// score a game can have, so it hides no real score.
int bestScore(const ObfRecord& record) {
    int best = -64;
    for (const MoveScore& item : record.scores) best = std::max(best, item.score);
    return best;
}

// The line reaches the score: it is legal, ends the game, and the final
// score from the mover's side is the one claimed.
void expectLineReaches(const Position& start, const std::vector<int>& line, int score,
                       bool emptiesToWinner) {
    // Works on a copy. moverTurn tells whether the side to move in start is to move again, because
    // position itself only knows player and opponent.
    Position position = start;
    bool moverTurn = true;
    for (const int move : line) {
        // A pass is legal only when the side to move has no move while the other side still has
        // one. The ASSERT macros leave this function alone; the calling test goes on.
        if (move == PASS) {
            ASSERT_EQ(legalMoveSet(position), 0u);
            ASSERT_FALSE(gameOver(position));
        } else {
            ASSERT_TRUE(legalMoveSet(position) >> move & 1) << moveName(move);
        }
        // afterMove hands the turn to the other side, after a pass too, so moverTurn has to flip
        // on each step.
        position = afterMove(position, move);
        moverTurn = !moverTurn;
    }
    ASSERT_TRUE(gameOver(position));
    // finalScore speaks for the side to move at the end. After the single move of the last case in
    // PassesAndFinishedGamesAtTheRoot it is White's turn with 8 discs against 56, so -48 is
    // negated to the 48 claimed for Black.
    const int final = finalScore(position, emptiesToWinner);
    EXPECT_EQ(moverTurn ? final : -final, score);
}

class AnalysisSolver : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the shared data the tests of this fixture are skipped instead of failing. The
        // tests that need no file use the suite name AnalysisSolverSmall and run regardless.
        const std::string path = sharedDataPath("ffo/fforum-1-19.obf");
        if (path.empty()) GTEST_SKIP() << "../shared/data/ffo/fforum-1-19.obf is not there";
        suite_ = readSuite(path);
        ASSERT_EQ(suite_.size(), 19u);
    }
    std::vector<ObfRecord> suite_;
};

TEST_F(AnalysisSolver, EveryMoveOfTheFfoPositionsGetsItsScore) {
    // One solver takes all the positions in turn, so an answer must not depend on what was solved
    // before it.
    Solver solver(16);
    SolveOptions options;
    options.allMoves = true;
    // The suite's scores give the empty squares to the winner, so they can be compared directly
    // only with this option on.
    options.emptiesToWinner = true;
    std::vector<MoveScore> reported;
    // The callback holds a reference to reported, which is cleared before each solve; otherwise
    // the moves of earlier positions would be counted again.
    options.onMove = [&](const MoveScore& settled, uint64_t) { reported.push_back(settled); };
    for (size_t i = 0; i < suite_.size(); ++i) {
        SCOPED_TRACE("FFO position " + std::to_string(i + 1));
        const ObfRecord& record = suite_[i];
        reported.clear();
        const SolveResult result = solver.solve(record.position, options);
        ASSERT_TRUE(result.complete);
        // Each move reported once as it was settled, with its score.
        ASSERT_EQ(reported.size(), result.moves.size());
        for (const MoveScore& m : reported) {
            EXPECT_EQ(m.bound, MoveScore::EXACT);
            EXPECT_EQ(std::count_if(result.moves.begin(), result.moves.end(),
                                    [&](const MoveScore& n) {
                                        return n.move == m.move && n.score == m.score;
                                    }),
                      1);
        }
        EXPECT_EQ(result.score, bestScore(record));
        ASSERT_EQ(result.moves.size(), record.scores.size());
        for (const MoveScore& item : record.scores) {
            const auto found =
                std::find_if(result.moves.begin(), result.moves.end(),
                             [&](const MoveScore& m) { return m.move == item.move; });
            ASSERT_NE(found, result.moves.end()) << moveName(item.move);
            EXPECT_EQ(found->score, item.score) << moveName(item.move);
            EXPECT_EQ(found->bound, MoveScore::EXACT);
        }
        // The comparison is strict, so moves of equal score may stand in any order. The front move
        // then has the best score, and bestMove must be that very move, not just another as good.
        EXPECT_TRUE(std::is_sorted(
            result.moves.begin(), result.moves.end(),
            [](const MoveScore& a, const MoveScore& b) { return a.score > b.score; }));
        EXPECT_EQ(result.bestMove, result.moves.front().move);
        expectLineReaches(record.position, result.line, result.score, true);
        EXPECT_GT(result.nodes, 0u);
    }
}

TEST_F(AnalysisSolver, EveryMoveOfTheFfoPositionsGetsItsVerdict) {
    Solver solver(16);
    SolveOptions options;
    options.allMoves = true;
    // emptiesToWinner can stay at its default here: giving the empty squares to the winner changes
    // the size of a win but never its sign.
    options.winLossDraw = true;
    for (size_t i = 0; i < suite_.size(); ++i) {
        SCOPED_TRACE("FFO position " + std::to_string(i + 1));
        const ObfRecord& record = suite_[i];
        const SolveResult result = solver.solve(record.position, options);
        ASSERT_TRUE(result.complete);
        EXPECT_EQ(result.score, sign(bestScore(record)));
        ASSERT_EQ(result.moves.size(), record.scores.size());
        for (const MoveScore& m : result.moves) {
            // The search runs from the solver's moves to the suite's. With the equal sizes checked
            // above, it pairs the two lists whatever their order.
            const auto item = std::find_if(record.scores.begin(), record.scores.end(),
                                           [&](const MoveScore& n) { return n.move == m.move; });
            ASSERT_NE(item, record.scores.end());
            EXPECT_EQ(m.score, sign(item->score)) << moveName(m.move);
            EXPECT_EQ(m.bound, MoveScore::EXACT);
        }
    }
}

TEST_F(AnalysisSolver, BestMoveScoreAndVerdictInBothCounts) {
    Solver solver(16);
    for (size_t i = 0; i < suite_.size(); ++i) {
        SCOPED_TRACE("FFO position " + std::to_string(i + 1));
        const ObfRecord& record = suite_[i];
        const int best = bestScore(record);
        for (const bool emptiesToWinner : {true, false}) {
            SolveOptions options;
            options.emptiesToWinner = emptiesToWinner;
            const SolveResult exact = solver.solve(record.position, options);
            ASSERT_TRUE(exact.complete);
            // Positions 5 and 11 end with one empty square, which only the
            // FFO count gives to the winner.
            const int expected = emptiesToWinner || (i != 4 && i != 10) ? best : best - 1;
            // Indices 4 and 10 are positions 5 and 11. Both are won by the side to move, so
            // leaving the one empty square to nobody takes one from the score: a win by 38 would
            // become 37.
            EXPECT_EQ(exact.score, expected);
            EXPECT_EQ(exact.bestMove, exact.line.front());
            // Several moves can share the best score, so the chosen move is looked up and its
            // score compared, not the move itself. The suite's scores serve in both counts, as a
            // best move here is best in either.
            const auto chosen =
                std::find_if(record.scores.begin(), record.scores.end(),
                             [&](const MoveScore& m) { return m.move == exact.bestMove; });
            ASSERT_NE(chosen, record.scores.end());
            EXPECT_EQ(chosen->score, best) << moveName(exact.bestMove) << " is not a best move";
            expectLineReaches(record.position, exact.line, exact.score, emptiesToWinner);

            // The same options go on with the verdict alone, so the way of counting stays that of
            // the exact solve.
            options.winLossDraw = true;
            const SolveResult verdict = solver.solve(record.position, options);
            ASSERT_TRUE(verdict.complete);
            EXPECT_EQ(verdict.score, sign(best));
            // For a verdict the best move need only keep the result: with a best score of 18, a
            // move that wins by 2 is as good.
            EXPECT_EQ(
                sign(std::find_if(record.scores.begin(), record.scores.end(),
                                  [&](const MoveScore& m) { return m.move == verdict.bestMove; })
                         ->score),
                sign(best));
        }
    }
}

TEST_F(AnalysisSolver, EightThreadsFindTheSameScoresAsOne) {
    for (const bool allMoves : {false, true}) {
        SolveOptions one;
        one.allMoves = allMoves;
        // Copied from one, so the number of threads is the only difference between the two runs.
        SolveOptions eight = one;
        eight.threads = 8;
        // Each side has a solver of its own, so neither can draw on what the other has found.
        Solver solverOne(16), solverEight(16);
        for (size_t i = 0; i < suite_.size(); ++i) {
            SCOPED_TRACE("FFO position " + std::to_string(i + 1));
            const SolveResult a = solverOne.solve(suite_[i].position, one);
            const SolveResult b = solverEight.solve(suite_[i].position, eight);
            ASSERT_TRUE(a.complete && b.complete);
            EXPECT_EQ(a.score, b.score);
            // Only scores are compared up to here. bestMove and line are left out because moves of
            // equal score are equally right answers.
            if (!allMoves) continue;
            ASSERT_EQ(a.moves.size(), b.moves.size());
            for (const MoveScore& m : a.moves) {
                const auto other =
                    std::find_if(b.moves.begin(), b.moves.end(),
                                 [&](const MoveScore& n) { return n.move == m.move; });
                ASSERT_NE(other, b.moves.end());
                EXPECT_EQ(other->score, m.score) << moveName(m.move);
            }
        }
    }
}

TEST(AnalysisSolverSmall, RandomEndgamesAgreeWithMinimax) {
    // The fixed seed gives the same positions on each run, so a failure can be repeated.
    std::mt19937 rng(77);
    Solver solver(1);
    int positions = 0;
    while (positions < 300) {
        Position position;
        bool blackToMove = true;
        // Runs through 1 to 9 empty squares in turn. When randomPosition finds nothing, positions
        // stays as it is and the next try asks for the same number with further random values.
        const int empties = 1 + positions % 9;
        if (!randomPosition(rng, empties, position, blackToMove)) continue;
        ++positions;
        SCOPED_TRACE(writeObfLine(position, blackToMove));
        // The three options turn on every 2nd, 3rd and 5th position, so each of their eight
        // combinations comes up within 30 positions: at 1 all are off, at 30 all are on.
        const bool emptiesToWinner = positions % 2 == 0;
        SolveOptions options;
        options.emptiesToWinner = emptiesToWinner;
        options.allMoves = positions % 3 == 0;
        options.winLossDraw = positions % 5 == 0;
        const SolveResult result = solver.solve(position, options);
        ASSERT_TRUE(result.complete);
        const int perfect = minimaxScore(position, emptiesToWinner);
        EXPECT_EQ(result.score, options.winLossDraw ? sign(perfect) : perfect);
        // After the move the opponent is to move, so the minimax score is the opponent's and is
        // negated to speak for the mover again.
        const int afterBest = -minimaxScore(afterMove(position, result.bestMove), emptiesToWinner);
        if (options.winLossDraw)
            EXPECT_EQ(sign(afterBest), sign(perfect)) << moveName(result.bestMove);
        else
            EXPECT_EQ(afterBest, perfect) << moveName(result.bestMove);
        // The line is played to the end and compared with a disc score, which a search for the
        // verdict alone does not give.
        if (!options.winLossDraw)
            expectLineReaches(position, result.line, perfect, emptiesToWinner);
        if (options.allMoves) {
            // legalMoveSet has one bit per legal move, so the number of set bits is the number of
            // moves the list must hold.
            EXPECT_EQ(static_cast<int>(result.moves.size()), std::popcount(legalMoveSet(position)));
            for (const MoveScore& m : result.moves) {
                const int score = -minimaxScore(afterMove(position, m.move), emptiesToWinner);
                EXPECT_EQ(m.score, options.winLossDraw ? sign(score) : score) << moveName(m.move);
            }
        }
    }
}

TEST(AnalysisSolverSmall, PassesAndFinishedGamesAtTheRoot) {
    // Scores are for the side to move, White in the first two cases. Three black discs alone on
    // the board give White -3, or -64 when the 61 empty squares go to Black. In the second case
    // Black's C1 turns B1 and leads to the same board.
    struct Case {
        const char* line;
        int move;               // the best move
        int nobodyScore;        // empty squares for nobody
        int winnerScore;        // empty squares for the winner
        // A finished game has an empty line although its best move is PASS; a pass that has to be
        // played does stand in the line.
        std::vector<int> line_; // the line of play
    };
    const Case cases[] = {
        // Nobody can move: Black leads by 3 with 61 empty squares.
        {"XXX------------------------------------------------------------- O", PASS, -3, -64, {}},
        // White cannot move; Black can, and takes the last white disc.
        {"XO-------------------------------------------------------------- O",
         PASS,
         -3,
         -64,
         {PASS, 2}},
        // One square left and only Black can fill it.
        {"-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOO X", 0, 48, 48, {0}},
    };
    Solver solver(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ObfRecord record;
        int column = 0;
        std::string error;
        ASSERT_EQ(readObfLine(c.line, record, column, error), ObfLine::POSITION) << error;
        for (const bool emptiesToWinner : {false, true}) {
            SolveOptions options;
            options.emptiesToWinner = emptiesToWinner;
            options.allMoves = true;
            const SolveResult result = solver.solve(record.position, options);
            ASSERT_TRUE(result.complete);
            EXPECT_EQ(result.score, emptiesToWinner ? c.winnerScore : c.nobodyScore);
            EXPECT_EQ(result.bestMove, c.move);
            EXPECT_EQ(result.line, c.line_);
        }
    }
}

TEST(AnalysisSolverSmall, AStopFlagEndsTheSearch) {
    std::mt19937 rng(3);
    Position position;
    bool blackToMove = true;
    // randomPosition may fail to reach a position with 18 empty squares, so it is tried until one
    // comes out.
    while (!randomPosition(rng, 18, position, blackToMove)) {
    }
    // The flag is up before the search begins, so the solver must notice it without finishing
    // anything, and return no line.
    std::atomic<bool> stop{true};
    SolveOptions options;
    // The solver gets the address of the flag, so lowering or raising stop later works without
    // touching options again.
    options.stop = &stop;
    Solver solver(4);
    const SolveResult before = solver.solve(position, options);
    EXPECT_FALSE(before.complete);
    EXPECT_TRUE(before.line.empty());

    // Raised as the first root move is settled: that move is all it has.
    stop = false;
    std::vector<MoveScore> reported;
    // Runs inside solve, so the flag goes up while the search is under way and not between two
    // calls.
    options.onMove = [&](const MoveScore& settled, uint64_t nodes) {
        reported.push_back(settled);
        EXPECT_GT(nodes, 0u);
        stop = true;
    };
    // With several threads at work when the flag goes up, still no second move may be reported.
    options.threads = 3;
    const SolveResult stopped = solver.solve(position, options);
    EXPECT_FALSE(stopped.complete);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(stopped.bestMove, reported[0].move);
    EXPECT_EQ(stopped.moves.size(), 1u);
}

} // namespace

} // namespace kelvo::analysis
