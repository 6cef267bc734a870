// The game as a record -- start position, side to move in it and the plies
// played from it -- and the state derived from it. The board on screen is
// always the start position with the record replayed.
#pragma once

#include <cstdint>

#include "game/board.h"

namespace kelvo {

constexpr int MAX_PLIES = 99; // moves[1..99]

struct GameRecord {
    Board startBoard{};
    Colour startSide = BLACK;
    uint8_t moves[100] = {}; // plies 1..moveCount, 0 = pass; entry 0 unused
    int16_t moveCount = 0;
    int16_t setUpPosition = 0;
};

extern GameRecord gameRecord;
extern Board currentBoard;
extern Colour sideToMove;
extern uint8_t forwardMoves[100];
extern int16_t forwardCount;
extern int expectedReply; // 0 = none

void replayGame();
// A set-up game at `board` without moves, replayed, for the engine to
// choose `mover`'s move as it does after a human move: the record's side
// (and so sideToMove) is then mover's opponent. No reply is expected.
void setUpForMove(const Board& board, Colour mover);
void newGame();
// Appends one ply (0 = pass); false when the record is full (99 plies).
bool appendPly(int square);
int humanMove(int square); // 0 recorded, -1 refused
int humanPass();           // 0 recorded, -1 refused
bool stepBack();
bool stepForward();
void snapshotForwardList();
int countDiscMoves();

// A fresh game and an empty forward list (tests).
void resetGameState();

} // namespace kelvo
