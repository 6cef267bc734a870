// The search board: the engine's move maker against the game's, the flip
// record, the lists that fix the move order and the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/search_state.h"
#include "engine_fixture.h"
#include "game/board.h"
#include "game/game_record.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

using SearchBoard = EngineTest;

// The unit step from square to cell, when cell lies on one of its lines.
int stepTowards(int square, int cell) {
    // A square number is row times 10 plus column, so the two digits give the offsets separately:
    // from 34 to 56 both are 2.
    const int rows = cell / 10 - square / 10;
    const int columns = cell % 10 - square % 10;
    const int distance = std::max(std::abs(rows), std::abs(columns));
    // Distance 0 would divide by zero below. Unequal non-zero offsets lie on no row, column or
    // diagonal: 34 to 55 gives 2 and 1, so the result is 0.
    if (distance == 0 || (rows != 0 && columns != 0 && std::abs(rows) != std::abs(columns)))
        return 0;
    // Each offset is now 0 or plus or minus the distance, so both divisions are exact. From 34 to
    // 52 the offsets 2 and -2 give 10 - 1 = 9.
    return (rows / distance) * 10 + columns / distance;
}

// The place of a step in the direction list of the square's region, or -1. A list shorter than
// eight ends with 0 and the loop stops there, so the step 0 of a cell off every line also gives
// -1.
int regionOrder(int square, int step) {
    const int16_t* list = REGION_DIRECTIONS[SQUARE_REGION[square]];
    for (int i = 0; i < 8 && list[i] != 0; ++i) {
        if (list[i] == step) return i;
    }
    return -1;
}

// Every empty square is tried for both colours, legal or not. The game's playMove supplies the
// expected cells, and undoMove must bring everything back before the next square is tried, because
// the search is set up only once per colour.
TEST_F(SearchBoard, MakeAndUndoAgreeWithTheGameOnRandomPositions) {
    std::mt19937 rng(7);
    int positions = 0;
    int moves = 0;
    while (positions < 200) {
        Position position;
        // Draws 4 to 59 empty squares. A failed draw is repeated without being counted, so 200
        // real positions are compared.
        if (!randomPosition(rng, 4 + static_cast<int>(rng() % 56), position)) continue;
        ++positions;
        for (Colour mover : {BLACK, WHITE}) {
            setUpSearchFor(position);
            // A random ply from 0 to 19 makes sure the flip record is written in the row of the
            // current ply and not in a fixed one.
            search.ply = static_cast<int>(rng() % 20);
            for (int square = 11; square <= 88; ++square) {
                if (position.board[square] != EMPTY) continue;
                const int discDiff = search.discDiff;
                const int empties = search.empties;
                // The game's move maker works on the same currentBoard as the engine's, so its
                // result is copied out and the cells are put back before makeMove runs.
                currentBoard = position.board;
                const int legal = playMove(square, mover);
                const Board expected = currentBoard;
                currentBoard = position.board;
                // Kept so that a refused move can be shown to leave the record of this ply alone.
                const int firstByte = search.flipRecord[search.ply][0];
                // Counted before the move, while the square is still empty.
                const int counted = countFlips(square, mover);

                const int flips = makeMove(square, mover);
                SCOPED_TRACE(square);
                // A refused move returns 0 and must leave cells, counts and record as they were.
                // There is nothing to undo, so the rest of the loop is skipped.
                if (!legal) {
                    EXPECT_EQ(flips, 0);
                    EXPECT_EQ(currentBoard, position.board);
                    EXPECT_EQ(search.discDiff, discDiff);
                    EXPECT_EQ(search.empties, empties);
                    EXPECT_EQ(search.flipRecord[search.ply][0], firstByte);
                    continue;
                }
                ++moves;
                EXPECT_EQ(currentBoard, expected);
                EXPECT_EQ(flips, counted);
                // discDiff is seen from the root side. The placed disc counts 1 and each flipped
                // disc 2, since one side loses what the other gains: three flips by the root side
                // add 7, by the other side -7.
                const int sign = mover == search.rootSide ? 1 : -1;
                EXPECT_EQ(search.discDiff, discDiff + sign * (2 * flips + 1));
                EXPECT_EQ(search.empties, empties - 1);

                // The record: the square, then each run from the square
                // outwards, direction by direction in region-list order.
                const uint8_t* record = search.flipRecord[search.ply];
                EXPECT_EQ(record[0], square);
                int changed = 0;
                for (int cell = 11; cell <= 88; ++cell)
                    changed += expected[cell] != position.board[cell];
                // The changed cells are the flips and the played square. As the loop below accepts
                // only changed cells and no cell twice, this count also proves that the record
                // leaves no flip out.
                EXPECT_EQ(changed, flips + 1);
                // Order -1 lets the first run begin with any direction, and step 0 matches no real
                // direction, so the first entry is always checked as the start of a run.
                int lastOrder = -1, lastStep = 0, lastCell = square;
                for (int i = 1; i <= flips; ++i) {
                    const int cell = record[i];
                    EXPECT_NE(expected[cell], position.board[cell]);
                    const int step = stepTowards(square, cell);
                    const int order = regionOrder(square, step);
                    // Stops at a cell that is on no line of the square or in a direction its
                    // region does not list; the order checks below would mean nothing for it.
                    ASSERT_GE(order, 0);
                    // Within a run each cell follows the one before. For a move at 34 that flips
                    // 45 and 56, the first starts the run of step 11 and the second must be 45 +
                    // 11.
                    if (step == lastStep) {
                        EXPECT_EQ(cell, lastCell + step);
                    } else {
                        // A new run must come later in the region's list, so no direction can
                        // appear twice, and it must start right beside the played square.
                        EXPECT_GT(order, lastOrder);
                        EXPECT_EQ(cell, square + step);
                    }
                    lastOrder = order;
                    lastStep = step;
                    lastCell = cell;
                }

                // The disc sets follow the cells.
                const uint64_t black = search.discs[BLACK & 1];
                // The sets makeMove kept up to date are saved first, because loadSearchDiscs
                // overwrites them with sets built afresh from the cells.
                const uint64_t white = search.discs[WHITE & 1];
                loadSearchDiscs();
                EXPECT_EQ(black, search.discs[BLACK & 1]);
                EXPECT_EQ(white, search.discs[WHITE & 1]);

                // The colour handed over is the opponent's, the one the flipped discs go back to.
                undoMove(flips, opponentOf(mover));
                EXPECT_EQ(currentBoard, position.board);
                EXPECT_EQ(search.discDiff, discDiff);
                EXPECT_EQ(search.empties, empties);
            }
        }
    }
    // Guards against a run that passes because it met hardly any legal move.
    EXPECT_GT(moves, 1000);
}

// playDiscs moves on the disc sets alone. makeMove is run first from the same start, its result is
// noted and undone, and playDiscs must then reach the same sets and counts.
TEST_F(SearchBoard, DiscSetMovesAgreeWithMakeMove) {
    std::mt19937 rng(13);
    int positions = 0;
    while (positions < 100) {
        Position position;
        if (!randomPosition(rng, 4 + static_cast<int>(rng() % 56), position)) continue;
        ++positions;
        setUpSearchFor(position);
        // Taken once per position, so each take-back must be exact or the following squares start
        // from wrong sets.
        const uint64_t before[2] = {search.discs[0], search.discs[1]};
        const int empties = search.empties;
        const int discDiffBefore = search.discDiff;
        for (int square = 11; square <= 88; ++square) {
            if (position.board[square] != EMPTY) continue;
            for (Colour mover : {BLACK, WHITE}) {
                SCOPED_TRACE(square);
                const int made = makeMove(square, mover);
                const uint64_t after[2] = {search.discs[0], search.discs[1]};
                const int discDiff = search.discDiff;
                // A return of 0 means that nothing was played, and so nothing may be undone.
                if (made) undoMove(made, opponentOf(mover));
                const int played = playDiscs(square, mover);
                EXPECT_EQ(played, made);
                EXPECT_EQ(currentBoard, position.board); // the cells stay
                // As with makeMove, 0 flips means the move was refused and there is nothing to
                // take back.
                if (!played) continue;
                EXPECT_EQ(search.discs[0], after[0]);
                EXPECT_EQ(search.discs[1], after[1]);
                EXPECT_EQ(search.discDiff, discDiff);
                EXPECT_EQ(search.empties, empties - 1);
                takeBackDiscs(played, opponentOf(mover));
                EXPECT_EQ(search.discs[0], before[0]);
                EXPECT_EQ(search.discs[1], before[1]);
                EXPECT_EQ(search.empties, empties);
                EXPECT_EQ(search.discDiff, discDiffBefore);
            }
        }
    }
}

// Both queries are asked for legal and illegal squares alike: an illegal move must be refused by
// canPlay and counted as 0 flips.
TEST_F(SearchBoard, CanPlayAndCountFlipsAgreeWithTheGame) {
    std::mt19937 rng(11);
    int positions = 0;
    while (positions < 200) {
        Position position;
        if (!randomPosition(rng, 4 + static_cast<int>(rng() % 56), position)) continue;
        ++positions;
        setUpSearchFor(position);
        for (int square = 11; square <= 88; ++square) {
            if (position.board[square] != EMPTY) continue;
            for (Colour mover : {BLACK, WHITE}) {
                // The game's isLegalMove and playMove read the shared board, so it is set afresh
                // for each colour.
                currentBoard = position.board;
                const bool legal = isLegalMove(square, mover) != 0;
                EXPECT_EQ(canPlay(square, mover), legal) << square;
                int flipped = 0;
                if (legal) {
                    playMove(square, mover);
                    for (int cell = 11; cell <= 88; ++cell)
                        flipped += currentBoard[cell] != position.board[cell];
                    // The played square changed too but is no flip: four changed cells mean three
                    // flips.
                    flipped -= 1;
                    // countFlips below must see the position before the move, with the square
                    // still empty.
                    currentBoard = position.board;
                }
                EXPECT_EQ(countFlips(square, mover), flipped) << square;
            }
        }
    }
}

TEST_F(SearchBoard, MoveSetsAndLastSquareCountsAgreeWithTheGame) {
    std::mt19937 rng(19);
    // Unlike in the tests above, a failed draw uses up its round, so fewer than 300 positions may
    // be compared.
    for (int round = 0; round < 300; ++round) {
        Position position;
        if (!randomPosition(rng, 1 + static_cast<int>(rng() % 59), position)) continue;
        setUpSearchFor(position);
        for (Colour mover : {BLACK, WHITE}) {
            // The expected set is gathered square by square from the game's rule, while legalMoves
            // finds all moves at once from the two disc sets, the mover's first.
            uint64_t expected = 0;
            for (int square = 11; square <= 88; ++square) {
                if (position.board[square] == EMPTY && isLegalMove(square, mover)) {
                    expected |= SQUARE_BITS.bit[square];
                }
            }
            EXPECT_EQ(legalMoves(search.discs[mover & 1], search.discs[(mover ^ 1) & 1]), expected);
        }
        // With one empty square the opponent holds every other cell.
        Board full = position.board;
        // Square numbers start at 11, so 0 can mark that no empty square has been kept yet. The
        // first one found stays empty and the others are filled with random colours.
        int last = 0;
        for (int square = 11; square <= 88; ++square) {
            if (full[square] != EMPTY) continue;
            if (last == 0)
                last = square;
            else
                full[square] = rng() % 2 ? BLACK : WHITE;
        }
        currentBoard = full;
        // The cells were written directly, so the disc sets have to be rebuilt before
        // lastSquareCount reads them.
        loadSearchDiscs();
        for (Colour mover : {BLACK, WHITE}) {
            // Illegal last moves are compared as well; both counts must then be 0. The index table
            // turns the board number into the bit number the function expects.
            EXPECT_EQ(lastSquareCount(SQUARE_BITS.index[last], search.discs[mover & 1]),
                      countFlips(last, mover))
                << last;
        }
    }
}

// The weighted mobility's pass over both sides gives each side's moves,
// on boards of every stage and on a board where the sides touch every edge.
TEST_F(SearchBoard, BothSidesMovesAreEachSidesMoves) {
    std::mt19937 rng(23);
    // In the first board one side holds the four corners and the other the rest of the rim. The
    // second is the four-disc centre of a new game.
    std::vector<std::pair<uint64_t, uint64_t>> boards = {
        {0x8100000000000081ULL, 0x7E8181818181817EULL},
        {0x0000001008000000ULL, 0x0000000810000000ULL},
    };
    while (boards.size() < 400) {
        Position position;
        if (!randomPosition(rng, 1 + static_cast<int>(rng() % 59), position)) continue;
        setUpSearchFor(position);
        boards.emplace_back(search.discs[0], search.discs[1]);
    }
    for (const auto& [own, opp] : boards) {
        // One call must equal two calls of legalMoves with the arguments exchanged.
        const BothMoves both = legalMovesOfBoth(own, opp);
        EXPECT_EQ(both.own, legalMoves(own, opp)) << std::hex << own << ' ' << opp;
        EXPECT_EQ(both.opp, legalMoves(opp, own)) << std::hex << own << ' ' << opp;
    }
}

TEST_F(SearchBoard, SetUpTakesListsAndCountsFromTheBoard) {
    // Black to move; the centre is empty, as the position editor allows.
    currentBoard = boardFromRows({
        "XO......",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        ".......O",
    });
    // Only the side not to move is given; setUpSearch derives the root side as its opponent.
    search.otherSide = WHITE;
    setUpSearch();
    EXPECT_EQ(search.rootSide, BLACK);
    // Black has A1, White has B1 and H8: 1 - 2 = -1, and 64 - 3 leaves 61 empty squares.
    EXPECT_EQ(search.discDiff, -1);
    EXPECT_EQ(search.empties, 61);
    EXPECT_EQ(search.stage, 6);
    std::vector<int> empty(search.emptyList, search.emptyList + 61);
    // The 61 squares fill indices 0 to 60, and a 0 ends the list.
    EXPECT_EQ(search.emptyList[61], 0);
    // The centre squares come after positions 41-48 and before 53-60.
    const auto at = [&](int square) {
        // A square missing from the list gives 61, which none of the expected positions below can
        // match.
        return std::find(empty.begin(), empty.end(), square) - empty.begin();
    };
    EXPECT_EQ(at(18), 0); // H1: A1 is taken
    EXPECT_EQ(at(81), 1);
    EXPECT_EQ(at(44), at(85) + 1);
    EXPECT_EQ(at(55), at(44) + 3);
    EXPECT_EQ(at(21), at(55) + 1); // A2 (B1 is taken)
    EXPECT_EQ(empty.back(), 77);
    // Before any reward the history list has the same order as the empty list.
    EXPECT_TRUE(std::equal(empty.begin(), empty.end(), search.historyList));
    // Black's only move is C1, flanking B1.
    EXPECT_EQ(search.rootMoves[0], 13);
    EXPECT_EQ(search.rootMoves[1], 0);
    EXPECT_EQ(search.depthLimit, 1);
    EXPECT_EQ(search.keepSearching, 1);
}

TEST_F(SearchBoard, ReplyListsHoldTheLegalRepliesInPriorityOrder) {
    // After Black's D3 in the initial position White may answer C3, E3 or C5.
    resetGameState();
    search.otherSide = WHITE;
    setUpSearch();
    ASSERT_EQ(search.rootMoves[0], 34); // D3 comes first in priority order
    search.ply = 0;
    // The root move has to be on the board first, because the replies are those to the position
    // after it.
    const int flips = makeMove(34, BLACK);
    buildReplyList(0);
    const uint8_t* list = search.replyPool + search.replyStart[0];
    // Four entries are compared so that the terminator right after the third reply is checked too.
    EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{33, 35, 53, 0}));
    undoMove(flips, WHITE);

    // A root move after which White must pass gets the terminator alone.
    currentBoard = boardFromRows({
        "XO......",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    search.otherSide = WHITE;
    setUpSearch();
    search.ply = 0;
    // C1 flips B1, White's only disc, so White has nothing left to flank with.
    const int taken = makeMove(13, BLACK);
    buildReplyList(0);
    EXPECT_EQ(search.replyStart[0], 0);
    EXPECT_EQ(search.replyPool[0], 0);
    // The new set-up starts the pool at its front again, and the terminator alone takes one entry.
    EXPECT_EQ(search.poolFree, 1);
    undoMove(taken, WHITE);
}

TEST_F(SearchBoard, Ply2ListPutsTheKillerFirst) {
    resetGameState();
    search.otherSide = WHITE;
    setUpSearch();
    uint8_t list[65];
    // Killer 0 means none, so the list keeps the plain priority order: A1, H1, A8.
    search.replyKiller[5] = 0;
    buildPly2List(list, 5);
    EXPECT_EQ(std::vector<int>(list, list + 3), (std::vector<int>{11, 18, 81}));
    search.replyKiller[5] = 56; // F5
    buildPly2List(list, 5);
    EXPECT_EQ(list[0], 56);
    // The killer is moved, not copied. With 60 empty squares the terminator must stay at index 60;
    // a duplicate would push it to 61.
    EXPECT_EQ(std::count(list, list + 61, 56), 1);
    EXPECT_EQ(list[60], 0);
}

// Squares are given by their position in the list; the one at position p is square 11 + p.
struct HistoryCase {
    const char* name;
    std::vector<int> counts; // of historyList positions 0..
    int rewarded;            // position of the rewarded square
    std::vector<int> order;  // positions of the squares afterwards
    std::vector<int> after;  // counts afterwards
};

TEST_F(SearchBoard, RewardHistory) {
    // In the last case 99 grows to 100, then all counts drop: 100 to 60, 60 to 20, and 30 stops at
    // 0 instead of going negative. In the second, 41 - 1 is already a lead of 40, so the reward
    // has no effect.
    const std::vector<HistoryCase> cases = {
        {"the leader grows while within 40 of the second", {39, 0, 0}, 0, {0, 1, 2}, {40, 0, 0}},
        {"the leader stops 40 ahead of the second", {41, 1, 0}, 0, {0, 1, 2}, {41, 1, 0}},
        {"moves ahead of lower counts", {5, 3, 3, 3}, 3, {0, 3, 1, 2}, {5, 4, 3, 3}},
        {"an equal count stays ahead", {5, 4, 3}, 2, {0, 1, 2}, {5, 4, 4}},
        {"reaching 100 drops every count by 40", {99, 60, 30}, 0, {0, 1, 2}, {60, 20, 0}},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 64; ++i) {
            // All slots past the case's counts are cleared, which ends the list and removes what
            // the previous case left.
            search.historyList[i] =
                static_cast<uint8_t>(i < static_cast<int>(c.counts.size()) ? 11 + i : 0);
            search.historyCount[i] =
                static_cast<int16_t>(i < static_cast<int>(c.counts.size()) ? c.counts[i] : 0);
        }
        rewardHistory(11 + c.rewarded);
        for (size_t i = 0; i < c.order.size(); ++i) {
            EXPECT_EQ(search.historyList[i], 11 + c.order[i]) << i;
            EXPECT_EQ(search.historyCount[i], c.after[i]) << i;
        }
    }
}

TEST_F(SearchBoard, PromotionsMoveAnEntryToTheFrontWithItsCompanion) {
    const uint8_t moves[] = {11, 18, 81, 88, 0};
    // Each companion value carries its index (100 + i, 50 + i), so the checks can tell which one
    // travelled with which move. The reply list starts at 20 to show that promotion respects a
    // start other than 0.
    for (int i = 0; i < 5; ++i) {
        search.rootMoves[i] = moves[i];
        search.replyStart[i] = static_cast<uint16_t>(100 + i);
        search.replyPool[20 + i] = moves[i];
        search.replyKiller[20 + i] = static_cast<uint8_t>(50 + i);
    }
    // Entry 2 goes to the front, entries 0 and 1 move back by one and entry 3 stays. The reply
    // starts must shift in the same way, or a root move would find another move's replies.
    promoteRootMove(2);
    EXPECT_EQ(std::vector<int>(search.rootMoves, search.rootMoves + 5),
              (std::vector<int>{81, 11, 18, 88, 0}));
    EXPECT_EQ(std::vector<int>(search.replyStart, search.replyStart + 4),
              (std::vector<int>{102, 100, 101, 103}));
    // Both arguments are indices into the whole pool, not offsets in the list: 23 is the fourth
    // reply of the list at 20.
    promoteReply(20, 23);
    EXPECT_EQ(std::vector<int>(search.replyPool + 20, search.replyPool + 25),
              (std::vector<int>{88, 11, 18, 81, 0}));
    EXPECT_EQ(std::vector<int>(search.replyKiller + 20, search.replyKiller + 24),
              (std::vector<int>{53, 50, 51, 52}));
}

} // namespace

} // namespace kelvo
