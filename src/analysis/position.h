// A position for the solver: the discs of the side to move and of its
// opponent as two sets of squares (bit 8 x (row - 1) + (column - 1), A1 = 0,
// H8 = 63), and the moves between positions. The colour of the side to move
// is the caller's to remember; scores are always the mover's.
#pragma once

#include <cstdint>
#include <string>

#include "game/board.h"

namespace kelvo::analysis {

// The move that stands for a pass in moves and lines of play.
constexpr int PASS = 64;

struct Position {
    uint64_t player = 0;   // the side to move
    uint64_t opponent = 0; // the other side
    friend bool operator==(const Position&, const Position&) = default;
};

// The start of a game: Black to move, D5 and E4 black, D4 and E5 white.
Position initialPosition();
// The position of the game's board for the side to move (BLACK or WHITE).
Position positionFromBoard(const Board& board, Colour sideToMove);

int emptyCount(const Position& position);
uint64_t legalMoveSet(const Position& position);
// The position after the mover plays `move`: a legal square, or PASS.
Position afterMove(const Position& position, int move);
// Whether neither side can move.
bool gameOver(const Position& position);
// The final disc difference for the mover; empty squares count for nobody,
// or for the side that leads when emptiesToWinner is set (the FFO tables'
// convention).
int finalScore(const Position& position, bool emptiesToWinner);

// The game's square (10 x row + column, 11..88) of a move, 0 for PASS.
int boardSquare(int move);

// "A1" .. "H8" for a square, "--" for PASS, "??" for anything else.
std::string moveName(int move);
// The square of "A1" .. "H8" (either case), PASS for "--" or "PS", -1 when
// it is none of them.
int moveFromName(const std::string& name);

} // namespace kelvo::analysis
