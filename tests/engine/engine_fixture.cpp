// The shared helpers of the engine tests (see engine_fixture.h).
#include "engine_fixture.h"

#include "engine/driver.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace kelvo {

void EngineTest::SetUp() {
    startHeadlessScreen();
    resetSettings();
    resetGameState();
    resetEngineState();
    level9Clock = 300;
}

void EngineTest::TearDown() {
    resetEngineState();
}

// Plays on the global currentBoard, which is left changed even when the result is false; out is
// written only on success.
bool randomPosition(std::mt19937& rng, int empties, Position& out) {
    resetGameState();
    Colour side = BLACK;
    // The start position has four discs and each move fills one square, so 36 empties take 24
    // moves. A pass leaves the count alone.
    int left = 60;
    while (left > empties) {
        int moves[64];
        int count = 0;
        for (int square = 11; square <= 88; ++square) {
            if (currentBoard[square] == EMPTY && isLegalMove(square, side)) moves[count++] = square;
        }
        if (count == 0) {
            // When neither side can move the game is over with too many squares empty; otherwise
            // the turn passes.
            if (countLegalMoves(opponentOf(side)) == 0) return false;
            side = opponentOf(side);
            continue;
        }
        // The choice depends on rng alone, so a fixed seed gives the same position again.
        playMove(moves[rng() % count], side);
        side = opponentOf(side);
        --left;
    }
    if (countLegalMoves(side) == 0) return false;
    out.board = currentBoard;
    out.side = side;
    return true;
}

void setUpSearchFor(const Position& position) {
    currentBoard = position.board;
    // setUpSearch works from the board and otherSide, so both are set first.
    search.otherSide = opponentOf(position.side);
    setUpSearch();
}

void setUpGameFor(const Position& position) {
    currentBoard = position.board;
    sideToMove = opponentOf(position.side);
}

namespace {

// Returns false and leaves the board as it was when the square is taken or nothing is flanked.
bool play(Board& board, int square, Colour side) {
    if (board[square] != EMPTY) return false;
    bool flipped = false;
    for (int direction : {1, -1, 10, -10, 9, -9, 11, -11}) {
        int p = square + direction;
        while (board[p] == opponentOf(side)) p += direction;
        // p stands on the first cell that is not the opponent's. With ".OX" from A1, p goes from
        // 12 to 13 and B1 is flipped; a neighbour that is not the opponent's flanks nothing.
        if (p == square + direction || board[p] != side) continue;
        for (int q = square + direction; q != p; q += direction)
            board[q] = static_cast<int8_t>(side);
        flipped = true;
    }
    if (flipped) board[square] = static_cast<int8_t>(side);
    return flipped;
}

bool flanks(const Board& board, int square, Colour side) {
    for (int direction : {1, -1, 10, -10, 9, -9, 11, -11}) {
        int p = square + direction;
        while (board[p] == opponentOf(side)) p += direction;
        if (p != square + direction && board[p] == side) return true;
    }
    return false;
}

int negamax(const Board& board, Colour side, bool opponentPassed) {
    // Lies below any real result, since a difference is at least -64.
    int best = -100;
    bool moved = false;
    // The range includes cells between the rows, such as 19 and 20, which must not hold EMPTY.
    for (int square = 11; square <= 88; ++square) {
        if (board[square] != EMPTY || !flanks(board, square, side)) continue;
        Board next = board;
        play(next, square, side);
        moved = true;
        best = std::max(best, -negamax(next, opponentOf(side), false));
    }
    if (moved) return best;
    // A pass keeps the board and sets the flag, a move clears it, so two passes in a row end the
    // game.
    if (!opponentPassed) return -negamax(board, opponentOf(side), true);
    int difference = 0;
    for (int square = 11; square <= 88; ++square) {
        if (board[square] == side) ++difference;
        if (board[square] == opponentOf(side)) --difference;
    }
    return difference;
}

} // namespace

int perfectScore(const Board& board, Colour side) {
    return negamax(board, side, false);
}

// An illegal move gives back an equal board, which the endgame tests use to detect one.
Board afterMove(const Board& board, int square, Colour side) {
    Board next = board;
    play(next, square, side);
    return next;
}

std::string screenRow(int row) {
    return consoleGrid().rowText(row);
}

std::string screenText(int column, int row, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c)
        text += static_cast<char>(consoleGrid().at(c, row).character);
    return text;
}

} // namespace kelvo
