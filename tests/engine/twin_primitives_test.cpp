// The engine's tables, move primitives, ordering lists and move values
// against the twin's, piece by piece, so that a difference in a whole
// search can be traced to the piece that differs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/evaluation.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "twin_compare.h"

namespace kelvo {

namespace {

using TwinPrimitives = EngineTest;

// Both set up on the position, for its side to move.
void setUpBoth(const Position& position) {
    setUpSearchFor(position);
    // The colour passed is the opposite of the one whose moves stand at the root, just as
    // twin::evaluatePosition flips its side before the same call. The coefficients are read from
    // settings here, so a test that changes them must do so before calling setUpBoth.
    twin::setUpSearch(position.board, opponentOf(position.side), currentCoefficients());
}

// Draws until count positions have been accepted. A refused draw has already advanced rng, so the
// next attempt goes on with other numbers, and a given seed yields the same positions on every
// run.
std::vector<Position> randomPositions(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::vector<Position> positions;
    while (static_cast<int>(positions.size()) < count) {
        Position position;
        // The number of empties ranges from 3 to 59, since rng() % 57 gives 0 to 56.
        if (randomPosition(rng, 3 + static_cast<int>(rng() % 57), position))
            positions.push_back(position);
    }
    return positions;
}

TEST_F(TwinPrimitives, Tables) {
    for (int i = 0; i < 64; ++i) EXPECT_EQ(PRIORITY_ORDER[i], twin::PRIORITY_ORDER[i]) << i;
    for (int index = 0; index < 90; ++index) {
        SCOPED_TRACE(index);
        const int region = twin::squareRegion(index);
        // Asserted rather than expected because region picks the row of both direction tables
        // below; with differing regions the rows would not belong together.
        ASSERT_EQ(SQUARE_REGION[index], region);
        const int* directions = twin::regionDirections(region);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(REGION_DIRECTIONS[region][i], directions[i]);
            // A zero ends the list and is itself compared before the loop stops; what lies behind
            // it is ignored. A region with all eight directions has no zero and ends by the loop
            // bound.
            if (directions[i] == 0) break;
        }
    }
}

// Every empty square for both colours: the answers, the flip record byte by
// byte, the board and the counters after the move and after taking it back.
TEST_F(TwinPrimitives, MovesAndTheirRecords) {
    for (const Position& position : randomPositions(5, 150)) {
        setUpBoth(position);
        ASSERT_EQ(search.discDiff, twin::state.discDiff);
        ASSERT_EQ(search.empties, twin::state.empties);
        // These are 78 indices for 64 squares, so the loop relies on the ones between the rows not
        // reading as EMPTY.
        for (int square = 11; square <= 88; ++square) {
            if (position.board[square] != EMPTY) continue;
            for (Colour mover : {BLACK, WHITE}) {
                SCOPED_TRACE(positionText(position) + " square " + std::to_string(square));
                ASSERT_EQ(canPlay(square, mover), twin::canPlay(square, mover));
                ASSERT_EQ(countFlips(square, mover), twin::countFlips(square, mover));
                // The ply selects the row of flipRecord, so varying it exercises rows 0 to 6;
                // square 34, for example, uses row 6. It has to be set before makeMove and kept
                // until undoMove.
                search.ply = twin::state.ply = square % 7;
                const int flips = makeMove(square, mover);
                ASSERT_EQ(flips, twin::makeMove(square, mover));
                ASSERT_EQ(currentBoard, twin::state.board);
                ASSERT_EQ(search.discDiff, twin::state.discDiff);
                ASSERT_EQ(search.empties, twin::state.empties);
                // An illegal move gets this far so that its effect on board and counters is
                // compared too, but there is no record to check and nothing to take back.
                if (flips == 0) continue;
                // The record holds one entry more than the discs flipped: with 3 flips, entries 0
                // to 3 are compared.
                for (int i = 0; i <= flips; ++i)
                    ASSERT_EQ(search.flipRecord[search.ply][i],
                              twin::state.flipRecord[search.ply][i]);
                // Read after makeMove and expected to be one higher after undoMove, which pins
                // down that the engine counts a node when the move is taken back, not when it is
                // made.
                const uint64_t nodes = search.nodeCount;
                undoMove(flips, opponentOf(mover));
                twin::undoMove(flips, opponentOf(mover));
                // Compared with the original position and not just with each other, so that both
                // sides restoring the board wrongly in the same way would still fail.
                ASSERT_EQ(currentBoard, position.board);
                ASSERT_EQ(twin::state.board, position.board);
                ASSERT_EQ(search.discDiff, twin::state.discDiff);
                ASSERT_EQ(search.empties, twin::state.empties);
                ASSERT_EQ(search.nodeCount, nodes + 1);
            }
        }
    }
}

TEST_F(TwinPrimitives, SetUpAndReplyLists) {
    for (const Position& position : randomPositions(6, 100)) {
        SCOPED_TRACE(positionText(position));
        setUpBoth(position);
        const twin::State& t = twin::state;
        ASSERT_EQ(search.rootSide, t.rootSide);
        ASSERT_EQ(search.stage, t.stage);
        ASSERT_EQ(search.depthLimit, t.depthLimit);
        // The bound includes index empties, where the terminating zero stands.
        for (int i = 0; i <= t.empties; ++i) {
            ASSERT_EQ(search.emptyList[i], t.emptyList[i]);
            ASSERT_EQ(search.historyList[i], t.historyList[i]);
        }
        for (int k = 0; t.rootMoves[k] != 0; ++k) {
            ASSERT_EQ(search.rootMoves[k], t.rootMoves[k]);
            const int n = makeMove(search.rootMoves[k], search.rootSide);
            twin::makeMove(t.rootMoves[k], t.rootSide);
            // The root move must be on the board, as the replies are those legal after it. The
            // lists are appended to one shared pool, so they have to be built in the order of k
            // for the starts to agree.
            buildReplyList(k);
            twin::buildReplyList(k);
            undoMove(n, search.otherSide);
            twin::undoMove(n, t.otherSide);
        }
        ASSERT_TRUE(sameLists());
    }
}

// Rewards on one square until it leads by 40, then many on a few squares so
// that the counts pass 99; promotions of root moves and
// replies; the ply-2 list with and without a killer.
TEST_F(TwinPrimitives, HistoryPromotionsAndPly2Lists) {
    std::mt19937 rng(8);
    for (const Position& position : randomPositions(9, 40)) {
        SCOPED_TRACE(positionText(position));
        setUpBoth(position);
        twin::State& t = twin::state;
        for (int step = 0; step < 600; ++step) {
            // One square alone first, until it leads by 40; then mostly three.
            const int range = step % 3 == 0 ? t.empties : std::min(3, t.empties);
            // If the counts start at zero, the single square reaches 40 and its remaining 20
            // rewards are held back. Of the 540 later steps, 360 draw from the first three empty
            // squares and 180 from all of them.
            const int square = step < 60 ? t.emptyList[t.empties - 1] : t.emptyList[rng() % range];
            rewardHistory(square);
            twin::rewardHistory(square);
            // Checked after every reward, so a failure names the first step at which the lists
            // part.
            for (int i = 0; i < 64; ++i) {
                ASSERT_EQ(search.historyList[i], t.historyList[i]) << step;
                ASSERT_EQ(search.historyCount[i], t.historyCount[i]) << step;
            }
        }
        int roots = 0;
        while (t.rootMoves[roots] != 0) ++roots;
        // Invented starts, distinct for each k, show whether a promoted move takes its own start
        // along.
        for (int k = 0; k < roots; ++k) search.replyStart[k] = t.replyStart[k] = 7 * k;
        for (int i = 0; i < 50; ++i) {
            // Marks rather than real replies: promotion only shifts entries, and distinct values
            // reveal any that lands in the wrong place. About a third of the killers are 0,
            // meaning none.
            search.replyPool[i] = t.replyPool[i] = static_cast<uint8_t>(11 + i);
            search.replyKiller[i] = t.replyKiller[i] =
                static_cast<uint8_t>(rng() % 3 == 0 ? 0 : 88 - i);
        }
        for (int step = 0; step < 20; ++step) {
            // The modulo needs at least one root move in the position.
            const int k = static_cast<int>(rng() % roots);
            promoteRootMove(k);
            twin::promoteRootMove(k);
            const int start = static_cast<int>(rng() % 30);
            // The index is at most 29 + 19 = 48, inside the 50 entries filled above. When it
            // equals start, the promotion changes nothing.
            const int index = start + static_cast<int>(rng() % 20);
            promoteReply(start, index);
            twin::promoteReply(start, index);
        }
        for (int k = 0; k < roots; ++k) {
            ASSERT_EQ(search.rootMoves[k], t.rootMoves[k]);
            ASSERT_EQ(search.replyStart[k], t.replyStart[k]);
        }
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(search.replyPool[i], t.replyPool[i]);
            ASSERT_EQ(search.replyKiller[i], t.replyKiller[i]);
        }
        // The last empty square is the killer that has to travel furthest: a, b, c becomes c, a,
        // b. Being empty, it keeps the list at exactly empties entries plus the zero;
        // buildPly2List does not check the board for it.
        for (int killer : {0, static_cast<int>(t.emptyList[t.empties - 1])}) {
            search.replyKiller[3] = t.replyKiller[3] = static_cast<uint8_t>(killer);
            uint8_t engineList[65], twinList[65];
            buildPly2List(engineList, 3);
            twin::buildPly2List(twinList, 3);
            for (int i = 0; i <= t.empties; ++i) ASSERT_EQ(engineList[i], twinList[i]);
        }
    }
}

// moveValue after the move at every ply of a line and every remaining depth,
// lastMoveValue before it, with the default and with unusual coefficients.
TEST_F(TwinPrimitives, MoveValues) {
    std::mt19937 rng(10);
    for (const Position& position : randomPositions(11, 120)) {
        SCOPED_TRACE(positionText(position));
        // Each coefficient falls between 5 and 20, and is set before setUpBoth so that both sides
        // pick it up.
        settings.coefPosition = static_cast<int16_t>(5 + rng() % 16);
        settings.coefMobility = static_cast<int16_t>(5 + rng() % 16);
        settings.coefDiscs = static_cast<int16_t>(5 + rng() % 16);
        setUpBoth(position);
        twin::State& t = twin::state;
        for (Colour mover : {BLACK, WHITE}) {
            ASSERT_EQ(weightedMobility(mover), twin::weightedMobility(mover));
            // Steps of 3 from -40 end at 38, covering leads of either sign.
            for (int lead = -40; lead <= 40; lead += 3)
                ASSERT_EQ(discTerm(lead), twin::discTerm(lead));
            for (int square = 11; square <= 88; ++square) {
                if (position.board[square] != EMPTY) continue;
                const int ply = static_cast<int>(rng() % 6);
                // The depth limit lies 1 to 5 above the ply, so ply 5 is paired with limits 6 to
                // 10.
                const int depth = ply + 1 + static_cast<int>(rng() % 5);
                search.ply = t.ply = ply;
                search.depthLimit = t.depthLimit = depth;
                SCOPED_TRACE("square " + std::to_string(square) + " ply " + std::to_string(ply) +
                             " depth " + std::to_string(depth));
                ASSERT_EQ(squareValue(square, mover), twin::squareValue(square, mover));
                const int flips = countFlips(square, mover);
                if (flips == 0) continue;
                // Called while the square is still empty, with the flips already counted, as
                // lastPlyNode does.
                ASSERT_EQ(lastMoveValue(square, mover, flips),
                          twin::lastMoveValue(square, mover, flips));
                makeMove(square, mover);
                twin::makeMove(square, mover);
                // The colour passed is the side to move next, as in innerNode.
                ASSERT_EQ(moveValue(square, opponentOf(mover)),
                          twin::moveValue(square, opponentOf(mover)));
                undoMove(flips, opponentOf(mover));
                twin::undoMove(flips, opponentOf(mover));
            }
        }
    }
}

} // namespace

} // namespace kelvo
