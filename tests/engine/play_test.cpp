// Whole games against the real program at every level, on the clock that
// runs with the engine's nodes: a seeded random human plays a legal move
// (or passes) each turn and the program answers through its own turn, with
// the shipped opening library loaded. After every turn the record replays
// to the board, the border is intact and the human is to move; every search
// leaves the board as it found it and returns a legal move; at level 9 the
// clock loses exactly the program's own time and never goes below zero.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "library/opening_library.h"
#include "platform/headless.h"
#include "screen/input.h"
#include "shell/program.h"
#include "support/test_support.h"
#include "ui/search_panel.h"

namespace kelvo {

namespace {

// Small, so that the longest levels stay quick: 120 seconds are 240000
// nodes, 2 seconds only 4000, less than the first iterations need.
constexpr uint64_t NODES_PER_SECOND = 2000;

// What the checking services saw.
int searches = 0, libraryMoves = 0;

int checkedLibraryMove() {
    const int appended = libraryMove();
    libraryMoves += appended;
    return appended;
}

// The search as the turn calls it, checked around the call.
int checkedChooseMove() {
    ++searches;
    const Board before = currentBoard;
    const Colour human = sideToMove;
    const Colour program = opponentOf(human);
    const int move = chooseMove();
    EXPECT_EQ(currentBoard, before) << "the search changed the board";
    EXPECT_EQ(sideToMove, human);
    EXPECT_TRUE(isPlayingSquare(move) && currentBoard[move] == EMPTY && isLegalMove(move, program))
        << "the search chose " << move;
    return move;
}

bool borderIntact() {
    for (int i = 0; i < 100; ++i) {
        if (!isPlayingSquare(i) && currentBoard[i] != BORDER) return false;
        if (isPlayingSquare(i) && currentBoard[i] != EMPTY && currentBoard[i] != BLACK &&
            currentBoard[i] != WHITE)
            return false;
    }
    return true;
}

std::string recordText() {
    std::ostringstream out;
    for (int i = 1; i <= gameRecord.moveCount; ++i) out << ' ' << int(gameRecord.moves[i]);
    return out.str();
}

int randomLegalMove(std::mt19937& random, Colour side) {
    std::vector<int> moves;
    for (int s = 11; s <= 88; ++s) {
        if (currentBoard[s] == EMPTY && isLegalMove(s, side)) moves.push_back(s);
    }
    return moves.empty() ? 0 : moves[random() % moves.size()];
}

struct Case {
    int level;
    Colour human;
    unsigned seed;
    int clock; // level9Clock at the start
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "level " << c.level << (c.human == BLACK ? " human black" : " human white") << " seed "
         << c.seed << " clock " << c.clock;
}

class PlayAgainstTheProgram : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        startHeadlessProgramState();
        installTurnServices();
        turnServices.libraryMove = checkedLibraryMove;
        turnServices.chooseMove = checkedChooseMove;
        setHeadlessWorkCounter(&totalNodeCount, NODES_PER_SECOND);
        setEndOfInput([] { ADD_FAILURE() << "the program waited for input"; });
        std::ifstream file(std::string(KELVO_SOURCE_DIR) + "/data/SOLK.BIB", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << "data/SOLK.BIB is missing";
        loadOpeningLibraryText(text.data(), text.size());
        searches = libraryMoves = 0;
    }
    void TearDown() override {
        setHeadlessWorkCounter(nullptr, 0);
        setEndOfInput(nullptr);
        turnServices = {};
    }
};

// One program turn and its checks: it moves whenever it has a move, the
// level-9 clock pays only for the turn itself.
void programAnswers(const Case& c, int flags) {
    const Colour human = sideToMove;
    const Colour program = opponentOf(human);
    const bool programCanMove = countLegalMoves(program) != 0;
    const bool humanCanMove = countLegalMoves(human) != 0;
    const int countBefore = gameRecord.moveCount;
    const int libraryBefore = libraryMoves;
    const int clockBefore = level9Clock;
    const int32_t started = clockSeconds();

    const int result = programTurn(flags);

    const int32_t spent = clockSeconds() - started;
    if (programCanMove) {
        ASSERT_EQ(result, 3) << "the program did not move";
        ASSERT_EQ(gameRecord.moveCount, countBefore + 1);
        const int move = gameRecord.moves[gameRecord.moveCount];
        ASSERT_TRUE(isPlayingSquare(move));
        EXPECT_EQ(currentBoard[move], program);
        if (libraryMoves > libraryBefore) {
            EXPECT_EQ(expectedReply, 0) << "an expected reply after a library move";
            EXPECT_EQ(spent, 0);
        } else if (expectedReply != 0) {
            EXPECT_TRUE(isPlayingSquare(expectedReply) && currentBoard[expectedReply] == EMPTY &&
                        isLegalMove(expectedReply, human))
                << "expected reply " << expectedReply << " after " << move;
        }
    } else {
        EXPECT_EQ(result, flags);
        EXPECT_EQ(gameRecord.moveCount, countBefore + (humanCanMove ? 1 : 0));
        if (humanCanMove) {
            EXPECT_EQ(gameRecord.moves[gameRecord.moveCount], 0);
        }
        EXPECT_EQ(spent, 0);
    }
    if (c.level == 9) {
        const int left = clockBefore - spent;
        EXPECT_EQ(level9Clock, left < 0 ? 0 : left);
    } else {
        EXPECT_EQ(level9Clock, c.clock);
    }
    EXPECT_EQ(sideToMove, human);
}

TEST_P(PlayAgainstTheProgram, ToTheEndWithLegalMovesOnly) {
    const Case& c = GetParam();
    std::mt19937 random(c.seed);
    settings.level = static_cast<int16_t>(c.level);
    level9Clock = static_cast<int16_t>(c.clock);

    if (c.human == WHITE) { // Exchange at the start: the program opens.
        sideToMove = WHITE;
        programAnswers(c, 17);
    }
    for (int turn = 0; turn < 70; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn) + ", record" + recordText());
        ASSERT_TRUE(borderIntact());
        ASSERT_LE(gameRecord.moveCount, MAX_PLIES);
        const Board shown = currentBoard;
        const Colour side = sideToMove;
        replayGame();
        ASSERT_EQ(currentBoard, shown) << "the record does not replay to the board";
        // Once the game is over the turn no longer matters.
        if (countLegalMoves(BLACK) == 0 && countLegalMoves(WHITE) == 0) break;
        ASSERT_EQ(side, c.human);
        ASSERT_EQ(sideToMove, c.human);

        // The human thinks for a while; that time is not the program's.
        advanceHeadlessClock(7);
        const int move = randomLegalMove(random, c.human);
        if (move != 0) {
            ASSERT_EQ(humanMove(move), 0);
            programAnswers(c, 3);
        } else {
            ASSERT_EQ(humanPass(), 0);
            programAnswers(c, 1);
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(countLegalMoves(BLACK), 0) << "the game did not end";
    EXPECT_EQ(countLegalMoves(WHITE), 0);
    EXPECT_GT(searches, 0);
    EXPECT_GT(libraryMoves, 0);
}

const Case CASES[] = {
    {0, BLACK, 1, 300},
    {1, WHITE, 2, 300},
    {2, BLACK, 3, 300},
    {3, WHITE, 4, 300},
    {4, BLACK, 5, 300},
    {5, WHITE, 6, 300},
    {6, BLACK, 7, 300},
    {7, WHITE, 8, 300},
    {8, BLACK, 9, 300},
    // The 5 minutes of the start, the one minute at least that the clock
    // dialog offers, and a clock run out (as a game read back may hold it):
    // every move still gets its second, and the clock stays at 0.
    {9, WHITE, 10, 300},
    {9, BLACK, 11, 60},
    {9, WHITE, 12, 0},
};

INSTANTIATE_TEST_SUITE_P(Levels, PlayAgainstTheProgram, ::testing::ValuesIn(CASES),
                         [](const auto& info) {
                             const Case& c = info.param;
                             return "Level" + std::to_string(c.level) +
                                    (c.human == BLACK ? "HumanBlack" : "HumanWhite") + "Clock" +
                                    std::to_string(c.clock);
                         });

} // namespace

} // namespace kelvo
