// Move values: square values, edges, mobility, the disc term, and what a
// move's value holds at each remaining depth.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "engine/evaluation.h"
#include "engine/search_state.h"
#include "engine_fixture.h"
#include "files/settings.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

using Evaluation = EngineTest;

using Rows = std::array<const char*, 8>;

const Rows EMPTY_BOARD = {"........", "........", "........", "........",
                          "........", "........", "........", "........"};

Rows withRow1(const char* row) {
    Rows rows = EMPTY_BOARD;
    rows[0] = row;
    return rows;
}

// The search as a node at the given ply and depth sees it, rootSide Black.
void place(const Rows& rows, int stage, int depthLimit = 9, int ply = 0) {
    currentBoard = boardFromRows(rows);
    search.otherSide = WHITE;
    setUpSearch();
    search.stage = stage;
    search.depthLimit = depthLimit;
    search.ply = ply;
}

struct SquareCase {
    const char* name;
    Rows rows;
    int square;
    Colour mover;
    int stage;
    int remaining; // depthLimit - ply
    int expected;
};

TEST_F(Evaluation, SquareValues) {
    const std::vector<SquareCase> cases = {
        {"centre block", EMPTY_BOARD, 34, BLACK, 6, 5, 14},
        {"inner row on the edge", EMPTY_BOARD, 31, WHITE, 0, 1, 14},
        {"inner column on the edge", EMPTY_BOARD, 13, BLACK, 3, 2, 14},
        {"H6", EMPTY_BOARD, 68, BLACK, 6, 1, 14},
        {"corner as the last move", EMPTY_BOARD, 11, BLACK, 6, 1, 21},
        {"corner earlier in the line", EMPTY_BOARD, 88, BLACK, 6, 2, 17},
        {"B1 with G1 the mover's", withRow1("......X."), 12, BLACK, 6, 3, 26},
        {"B1 with G1 empty", EMPTY_BOARD, 12, BLACK, 6, 3, 4},
        {"B1 with G1 the opponent's", withRow1("......O."), 12, BLACK, 6, 3, 4},
        {"B1 with A1 taken", withRow1("O.....X."), 12, BLACK, 6, 3, 15},
        {"B1 at stage 0", withRow1("......X."), 12, BLACK, 0, 3, 17},
        {"G8 with B8 the mover's",
         {"........", "........", "........", "........", "........", "........", "........",
          ".O......"},
         87,
         WHITE,
         4,
         2,
         23},
        {"H2 with H7 empty, stage 2", EMPTY_BOARD, 28, WHITE, 2, 2, 10},
        {"B2 at the start of a game", EMPTY_BOARD, 22, BLACK, 6, 4, -1},
        {"B2 with A1 taken", withRow1("X......."), 22, BLACK, 6, 4, 15},
        {"G7 at stage 1", EMPTY_BOARD, 77, WHITE, 1, 4, 7},
    };
    for (const SquareCase& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.rows, c.stage, 10 + c.remaining, 10);
        EXPECT_EQ(squareValue(c.square, c.mover), c.expected);
    }
}

struct EdgeCase {
    const char* row;
    int black; // edgeValue for Black; White's is the negative
};

TEST_F(Evaluation, EdgeValues) {
    const std::vector<EdgeCase> cases = {
        {"........", 0},  {"X......X", 20}, {"X.......", 10},  {"XX......", 15},
        {"XXO....O", 5},  {".XXXXXX.", 0},  {"XXXXOOOO", 0},   {"XXXXXOOO", 10},
        {"OXXXXXXX", 30}, {"XXXXXXX.", 40}, {"O.X.X.X.", -10},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.row);
        place(withRow1(c.row), 6);
        EXPECT_EQ(edgeValue(11, 1, BLACK), c.black);
        EXPECT_EQ(edgeValue(11, 1, WHITE), -c.black);
        // The same line as column A, read from A1 down.
        Rows column = EMPTY_BOARD;
        std::array<std::string, 8> lines;
        for (int r = 0; r < 8; ++r) {
            lines[r] = std::string(1, c.row[r]) + ".......";
            column[r] = lines[r].c_str();
        }
        place(column, 6);
        EXPECT_EQ(edgeValue(11, 10, BLACK), c.black);
    }
}

TEST_F(Evaluation, MobilityCurve) {
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {6, 6},   {24, 24}, {25, 24},
                                                    {36, 32}, {48, 40}, {49, 40}, {72, 48}};
    for (auto [t, expected] : cases) EXPECT_EQ(mobilityCurve(t), expected) << t;
}

TEST_F(Evaluation, WeightedMobility) {
    // Four moves in the initial position, none of them White's too.
    resetGameState();
    search.otherSide = WHITE;
    setUpSearch();
    EXPECT_EQ(weightedMobility(BLACK), 24);
    // Black's only move is the X-square B2, which White cannot play: it
    // counts before stage 4 only.
    const Rows rows = {"........", "........", "..O.....", "...X....",
                       "........", "........", "........", "........"};
    place(rows, 3);
    EXPECT_EQ(weightedMobility(BLACK), 6);
    place(rows, 4);
    EXPECT_EQ(weightedMobility(BLACK), 0);
    // No legal move at all.
    place(withRow1("X......."), 6);
    EXPECT_EQ(weightedMobility(BLACK), 0);
}

TEST_F(Evaluation, DiscTerm) {
    const int expected[21] = {14, 12, 12, 10, 10, 8,   8,   6,   4,   2,  0,
                              -2, -4, -6, -8, -8, -10, -10, -12, -12, -14};
    for (int stage : {2, 6}) {
        search.stage = stage;
        for (int lead = -10; lead <= 10; ++lead)
            EXPECT_EQ(discTerm(lead), expected[lead + 10]) << lead;
    }
    // Fewer than 20 empty squares at the root: a lead is rewarded.
    search.stage = 1;
    for (int lead = -10; lead <= 10; ++lead) EXPECT_EQ(discTerm(lead), 2 * lead) << lead;
}

TEST_F(Evaluation, MoveValueByRemainingDepth) {
    // Black's F5 from the initial position: square 14; Black leads by 3;
    // White's replies D6, F4 and F6 are White's alone (mobility 18); White
    // holds one centre square and no edge.
    struct Case {
        int depthLimit;
        int stage;
        int expected;
    };
    const std::vector<Case> cases = {
        {1, 6, 10 * 14 + 10 * -6}, {2, 6, 10 * 13 - 10 * 18},
        {2, 1, 10 * 14 - 10 * 18}, // no centre term before stage 2
        {3, 6, 10 * 14 - 10 * 18}, {4, 6, 10 * 14},
        {9, 6, 10 * 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depthLimit);
        resetGameState();
        search.otherSide = WHITE;
        setUpSearch();
        search.stage = c.stage;
        search.depthLimit = c.depthLimit;
        search.ply = 0;
        const int flips = makeMove(56, BLACK);
        ASSERT_EQ(flips, 1);
        EXPECT_EQ(moveValue(56, WHITE), c.expected);
        undoMove(flips, WHITE);
    }
    // The coefficients weigh their terms.
    settings.coefPosition = 20;
    settings.coefMobility = 5;
    resetGameState();
    search.otherSide = WHITE;
    setUpSearch();
    search.depthLimit = 2;
    search.ply = 0;
    const int flips = makeMove(56, BLACK);
    EXPECT_EQ(moveValue(56, WHITE), 20 * 13 - 5 * 18);
    undoMove(flips, WHITE);
}

TEST_F(Evaluation, MoveValueTermsFromTheDiscSetsMatchTheCells) {
    // Two plies before the limit: the square less the opponent's four edges
    // and centre, less the opponent's mobility; read here from the cells.
    std::mt19937 rng(17);
    int checked = 0;
    while (checked < 300) {
        Position position;
        if (!randomPosition(rng, 8 + static_cast<int>(rng() % 50), position)) continue;
        setUpSearchFor(position);
        const int move = search.rootMoves[rng() % 2 == 0 ? 0 : 1];
        if (move == 0) continue;
        ++checked;
        search.depthLimit = 2;
        search.ply = 0;
        const int flips = makeMove(move, search.rootSide);
        const Colour opponent = search.otherSide;
        int expected = squareValue(move, search.rootSide) - edgeValue(11, 1, opponent) -
                       edgeValue(81, 1, opponent) - edgeValue(11, 10, opponent) -
                       edgeValue(18, 10, opponent);
        if (search.stage >= 2) {
            int k = 0;
            for (int centre : {44, 45, 54, 55}) k += currentBoard[centre] == opponent;
            expected -= k + k / 2;
        }
        int m = 0;
        const int examined = search.stage < 4 ? 64 : 60;
        for (int i = 0; i < examined; ++i) {
            const int square = PRIORITY_ORDER[i];
            if (currentBoard[square] != EMPTY || !isLegalMove(square, opponent)) continue;
            m += isLegalMove(square, search.rootSide) ? 1 : 3;
        }
        EXPECT_EQ(weightedMobility(opponent), mobilityCurve(2 * m));
        EXPECT_EQ(moveValue(move, opponent), 10 * expected - 10 * mobilityCurve(2 * m));
        undoMove(flips, opponent);
    }
}

TEST_F(Evaluation, LastMoveValueReadsTheBoardBeforeTheMove) {
    // Black's B1 flips C1..G1, the matching square of B1 among them.
    place(withRow1("..OOOOOX"), 5, 1, 0);
    ASSERT_EQ(search.stage, 5);
    const int flips = countFlips(12, BLACK);
    ASSERT_EQ(flips, 5);
    // Before the move G1 is White's: 13 - 7; Black then leads by 7.
    EXPECT_EQ(lastMoveValue(12, BLACK, flips), 10 * 6 + 10 * -10);
    ASSERT_EQ(makeMove(12, BLACK), 5);
    // After it G1 is Black's: 17 + 7.
    EXPECT_EQ(moveValue(12, WHITE), 10 * 24 + 10 * -10);
    undoMove(5, WHITE);
    // From White's side the lead is counted the other way round.
    place(withRow1("..XXXXXO"), 5, 1, 1);
    EXPECT_EQ(lastMoveValue(12, WHITE, 5), 10 * 6 + 10 * -10);
}

} // namespace

} // namespace kelvo
