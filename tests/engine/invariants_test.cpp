// The search's invariants are checked where they would break: the test
// build compiles the asserts in, and a primitive handed a state the search
// can never produce stops the program at once instead of writing past a
// record.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/search_state.h"
#include "engine_fixture.h"
#include "game/game_record.h"

namespace kelvo {

namespace {

using SearchInvariantsDeathTest = EngineTest;

TEST(TestBuild, ChecksAsserts) {
#ifdef NDEBUG
    FAIL() << "the test build must compile the asserts in (-UNDEBUG)";
#endif
}

struct BrokenState {
    const char* name;
    std::function<void()> breakIt;
    const char* check; // part of the failed assertion's text
};

TEST_F(SearchInvariantsDeathTest, ABrokenInvariantStopsWhereItBreaks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<BrokenState> cases = {
        {"a move beyond the deepest ply",
         [] {
             search.ply = MAX_PLY;
             makeMove(34, BLACK);
         },
         "ply < MAX_PLY"},
        {"a take-back of more discs than the move flipped",
         [] {
             search.ply = 0;
             const int flips = makeMove(34, BLACK);
             undoMove(flips + 1, WHITE);
         },
         "countBits"},
        {"a reply list with no room left in the pool",
         [] {
             search.poolFree = REPLY_POOL_SIZE;
             buildReplyList(0);
         },
         "poolFree < REPLY_POOL_SIZE"},
        {"a reply promoted from outside its list", [] { promoteReply(10, 5); }, "start <= index"},
    };
    for (const BrokenState& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState();
        search.otherSide = WHITE;
        setUpSearch();
        EXPECT_DEATH(c.breakIt(), c.check);
    }
}

} // namespace

} // namespace kelvo
