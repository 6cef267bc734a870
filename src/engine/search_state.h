// The engine's state: it thinks on currentBoard itself, plays moves by
// writing cells and takes them back from a per-ply record of flips. Around
// the board: disc difference and empties kept incrementally, and the lists
// that fix the move order -- the static priority order, the root moves,
// one reply list per root move with a killer per reply, and the history list.
#pragma once

#include <cstdint>

#include "game/board.h"

// Capacities. Positions from the position editor can hold more root moves
// and replies than a game from the initial position; these bounds cannot
// overflow on any board.
constexpr int MAX_ROOT_MOVES = 64;
constexpr int REPLY_POOL_SIZE = 64 * 64 + 64;
constexpr int MAX_PLY = 128;
constexpr int MAX_FLIPS_PER_MOVE = 19;

struct SearchState {
    Colour rootSide = BLACK;
    Colour otherSide = WHITE;
    int discDiff = 0;
    int empties = 0;
    int stage = 0;
    uint8_t emptyList[65] = {};
    uint8_t historyList[65] = {};
    int16_t historyCount[64] = {};
    uint8_t rootMoves[MAX_ROOT_MOVES + 1] = {};
    uint16_t replyStart[MAX_ROOT_MOVES + 1] = {};
    uint8_t replyPool[REPLY_POOL_SIZE] = {};
    uint8_t replyKiller[REPLY_POOL_SIZE] = {};
    int poolFree = 0;
    int poolCursor = 0;
    int ply = 0;
    uint8_t flipRecord[MAX_PLY][MAX_FLIPS_PER_MOVE + 1] = {};
    int depthLimit = 0;
    int maxDepth = 0;
    int bestAt[MAX_PLY] = {};
    int moveValueAt[MAX_PLY] = {};
    int noMoveAt[MAX_PLY] = {};
    uint8_t nodeList[MAX_PLY][65] = {};
    int rankedScores[MAX_ROOT_MOVES + 1] = {};
    uint32_t nodeCount = 0;
    int32_t startTime = 0, deadline = 0, lastSecond = 0;
    int64_t pollInterval = 0, pollCountdown = 0, pollsThisSecond = 0;
    int keepSearching = 0;
    int quietDisplay = 0;
};

extern SearchState search;
// Every node searched since start-up (the scripted clock follows it).
extern uint64_t totalNodeCount;

extern const uint8_t PRIORITY_ORDER[64];
extern const uint8_t SQUARE_REGION[90];
extern const int16_t REGION_DIRECTIONS[9][8];

void setUpSearch();
bool canPlay(int square, Colour colour);
int countFlips(int square, Colour colour);
int makeMove(int square, Colour colour);
int undoMove(int flips, Colour colour);
void buildReplyList(int k);
uint8_t* buildPly2List(uint8_t* out, int poolIndex);
void rewardHistory(int square);
void promoteRootMove(int k);
void promoteReply(int start, int index);

void resetEngineState();
