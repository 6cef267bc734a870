// What the engine tests share: a clean program state on the headless
// screen, positions reached by random legal play, and a plain full-width
// game solver to check the engine's solvers against.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "game/board.h"

namespace kelvo {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

struct Position {
    Board board{};
    Colour side = BLACK; // to move, with at least one legal move
};

// A position from random legal play (passes included) with the given number
// of empty squares whose side to move has a legal move; false when the game
// ended before (the caller tries again).
bool randomPosition(std::mt19937& rng, int empties, Position& out);

// currentBoard = the position, and the search set up for its side to move.
void setUpSearchFor(const Position& position);

// The game from chooseMove's side: sideToMove is the opponent of the
// position's side to move, as when the program answers a human.
void setUpGameFor(const Position& position);

// The final disc difference for side with perfect play from board, empty
// squares counting for nobody: every move tried, every line played out.
int perfectScore(const Board& board, Colour side);

// The board after side plays square (the move must be legal).
Board afterMove(const Board& board, int square, Colour side);

// Rows of the text screen, for display checks.
std::string screenRow(int row);
std::string screenText(int column, int row, int length);

} // namespace kelvo
