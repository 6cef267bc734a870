// The engine against the twin on one position (see twin_compare.h).
#include "twin_compare.h"

#include <algorithm>
#include <sstream>

#include "engine/driver.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "ui/search_panel.h"

namespace kelvo {

namespace {

// Turns a square number into its name for messages: 34 has column 4 and row 3, hence D3. The value
// 0, which stands for no move, becomes two dashes.
std::string squareText(int square) {
    if (square == 0) return "--";
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

// Counts are optional and follow the square after a colon. Their type is a parameter because the
// engine and the twin store history counts in different integer types.
template <typename A, typename B> std::string listText(const A* list, const B* counts, int n) {
    std::ostringstream out;
    for (int i = 0; i < n; ++i) {
        out << ' ' << squareText(list[i]);
        if (counts != nullptr) out << ':' << counts[i];
    }
    return out.str();
}

// Counts the entries before the 0, so the list must have its terminator.
int listLength(const uint8_t* list) {
    int n = 0;
    while (list[n] != 0) ++n;
    return n;
}

} // namespace

// The twin takes its coefficients as an argument; reading them from the global settings at each
// call keeps both searches on the same values.
twin::Coefficients currentCoefficients() {
    twin::Coefficients c;
    c.position = settings.coefPosition;
    c.mobility = settings.coefMobility;
    c.discs = settings.coefDiscs;
    return c;
}

// Writes the 64 cells row by row, a space and the side to move, which lands at index 65, where the
// FFO test also reads it.
std::string positionText(const Position& position) {
    std::string text;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const int8_t c = position.board[row * 10 + column];
            text += c == BLACK ? 'X' : c == WHITE ? 'O' : '-';
        }
    }
    return text + (position.side == BLACK ? " X" : " O");
}

::testing::AssertionResult sameLists() {
    // Differences are collected as text instead of stopping at the first, so one failure shows
    // everything that went apart.
    const twin::State& t = twin::state;
    const SearchState& e = search;
    std::ostringstream out;
    const int roots = listLength(e.rootMoves);
    // The lengths are compared first, so that the element comparison runs over two lists of equal
    // length.
    if (roots != listLength(t.rootMoves) ||
        !std::equal(e.rootMoves, e.rootMoves + roots, t.rootMoves)) {
        // The cast gives the template a count type to deduce, which a bare nullptr could not.
        out << "\nroot moves: engine" << listText(e.rootMoves, (int*)nullptr, roots)
            << "\n              twin"
            << listText(t.rootMoves, (int*)nullptr, listLength(t.rootMoves));
    }
    // Bounded by both lengths, since the root lists may already have been found to differ.
    for (int k = 0; k < roots && k < listLength(t.rootMoves); ++k) {
        if (e.replyStart[k] != t.replyStart[k])
            out << "\nreply list of root position " << k << " starts at " << e.replyStart[k]
                << " (engine), " << t.replyStart[k] << " (twin)";
    }
    // With different sizes only the totals are reported; the entries would mostly be shifted
    // against each other.
    if (e.poolFree != t.poolFree) {
        out << "\nreply pool: " << e.poolFree << " entries (engine), " << t.poolFree << " (twin)";
    } else {
        for (int i = 0; i < t.poolFree; ++i) {
            if (e.replyPool[i] != t.replyPool[i] || e.replyKiller[i] != t.replyKiller[i]) {
                out << "\nreply pool " << i << ": engine " << squareText(e.replyPool[i])
                    << " killer " << squareText(e.replyKiller[i]) << ", twin "
                    << squareText(t.replyPool[i]) << " killer " << squareText(t.replyKiller[i]);
            }
        }
    }
    // The list up to its terminator (what lies behind it is of no use), every
    // count.
    bool sameHistory = true;
    // With 60 empty squares the entries 0 to 59 and the terminator at 60 are compared.
    for (int i = 0; i < 64; ++i) {
        if ((i <= t.empties && e.historyList[i] != t.historyList[i]) ||
            e.historyCount[i] != t.historyCount[i])
            sameHistory = false;
    }
    if (!sameHistory) {
        out << "\nhistory: engine" << listText(e.historyList, e.historyCount, t.empties)
            << "\n           twin" << listText(t.historyList, t.historyCount, t.empties);
    }
    // No text means that no difference was found.
    if (out.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << out.str();
}

twin::Choice compareChooseMove(const Position& position, int depthCap) {
    SCOPED_TRACE(positionText(position) + " depth cap " + std::to_string(depthCap) + " level " +
                 std::to_string(settings.level));
    setUpGameFor(position);
    // The engine gets the same depth cap as the twin; otherwise the node counts could not be
    // compared.
    engineOverrides.maxDepth = depthCap;
    const int move = chooseMove();
    // The search plays on currentBoard itself and must have undone every move by the time it
    // returns.
    EXPECT_EQ(currentBoard, position.board);
    const twin::Choice choice = twin::chooseMove(position.board, opponentOf(position.side),
                                                 depthCap, currentCoefficients());

    // Compared as names so that a failure prints squares and not numbers.
    EXPECT_EQ(squareText(move), squareText(choice.move));
    EXPECT_EQ(squareText(expectedReply), squareText(choice.expectedReply));
    // Equal totals show more than an equal move does: a different cutoff or move order can choose
    // the same move but rarely visits as many nodes.
    EXPECT_EQ(search.nodeCount, twin::state.nodeCount);
    EXPECT_EQ(search.depthLimit, twin::state.depthLimit);
    EXPECT_EQ(lastOutcome.verdict, choice.verdict);
    EXPECT_EQ(lastOutcome.solved, choice.solved);
    // A score is compared only after a solve, as it has no exact value otherwise.
    if (choice.solved) {
        EXPECT_EQ(lastOutcome.score, choice.score);
    }
    // Reads the global state that both searches left behind, so it has to come before another
    // search is run.
    EXPECT_TRUE(sameLists());
    return choice;
}

void compareEvaluatePosition(const Position& position, int depthCap) {
    SCOPED_TRACE(positionText(position) + " depth cap " + std::to_string(depthCap));
    // The engine's evaluatePosition takes no arguments and works on these globals.
    currentBoard = position.board;
    sideToMove = position.side;
    engineOverrides.maxDepth = depthCap;
    evaluatePosition();
    ASSERT_EQ(currentBoard, position.board);
    const bool searched =
        twin::evaluatePosition(position.board, position.side, depthCap, currentCoefficients());
    // The twin refuses positions with fewer than 20 empty squares, so callers must pass at least
    // that many.
    ASSERT_TRUE(searched);

    const twin::State& t = twin::state;
    EXPECT_EQ(search.nodeCount, t.nodeCount);
    const int roots = listLength(t.rootMoves);
    // Stops here on unequal lengths, so the loop below stays inside both lists.
    ASSERT_EQ(listLength(search.rootMoves), roots);
    for (int k = 0; k < roots; ++k) {
        SCOPED_TRACE("rank " + std::to_string(k));
        EXPECT_EQ(squareText(search.rootMoves[k]), squareText(t.rootMoves[k]));
        // Moves and scores are compared rank by rank, so equal scores in a different order of
        // moves also count as a difference.
        EXPECT_EQ(search.rankedScores[k], t.rankedScores[k]);
    }
    EXPECT_TRUE(sameLists());
}

} // namespace kelvo
