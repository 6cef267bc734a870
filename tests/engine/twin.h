// The twin: a second, deliberately plain implementation of the search,
// written from the description of the search alone and never from the
// engine's code. It thinks on its own board with its own state and node
// counter, shows nothing, polls nothing and never stops early (no time
// limit), and is meant to visit the same nodes in the same order as the
// engine and to choose the same move. The comparison tests run both on the
// same positions and demand the same moves, scores, lists and node counts.
//
// Names follow the search's own: the state fields, the move primitives, the
// ordering lists, the move values, the midgame nodes and the solvers.
#pragma once

#include <cstdint>

#include "game/board.h"

namespace kelvo {

namespace twin {

// Room for every board: a root list of 64 moves, a reply pool with 64 lists
// of 64 replies, plies far beyond any line of a 60-move game with passes.
constexpr int ROOM_MOVES = 64;
constexpr int ROOM_POOL = 64 * 65;
constexpr int ROOM_PLIES = 128;
constexpr int MINUS_INFINITY = -9999;

struct Coefficients {
    int position = 10;
    int mobility = 10;
    int discs = 10;
};

struct State {
    Board board{};
    Colour rootSide = BLACK;
    Colour otherSide = WHITE;
    int discDiff = 0;
    int empties = 0;
    int stage = 0;
    uint8_t emptyList[65] = {};
    uint8_t historyList[65] = {};
    int historyCount[64] = {};
    uint8_t rootMoves[ROOM_MOVES + 1] = {};
    int replyStart[ROOM_MOVES + 1] = {};
    uint8_t replyPool[ROOM_POOL] = {};
    uint8_t replyKiller[ROOM_POOL] = {};
    int poolFree = 0;
    int poolCursor = 0;
    int ply = 0;
    uint8_t flipRecord[ROOM_PLIES][20] = {};
    int depthLimit = 0;
    int maxDepth = 0;
    int bestAt[ROOM_PLIES] = {};
    int moveValueAt[ROOM_PLIES] = {};
    int noMoveAt[ROOM_PLIES] = {};
    uint8_t nodeList[ROOM_PLIES][65] = {};
    int rankedScores[ROOM_MOVES + 1] = {};
    // true while the ranking search of evaluatePosition runs: emptyList
    // below ply 2 and no history rewards.
    bool ranking = false;
    uint64_t nodeCount = 0;
    Coefficients coefficients;
    // How often the history's rarer rules applied, so that a comparison can
    // tell whether its searches reached them: a first entry held at its lead
    // of 40, all counts lowered by 40.
    int historyHeld = 0;
    int historyLowered = 0;
};

extern State state;

extern const uint8_t PRIORITY_ORDER[64];
// The region of an index 0..89 and the directions it can flip in, in the
// order they are walked (fewer than eight end with a 0).
int squareRegion(int index);
const int* regionDirections(int region);

// Search state and move primitives (twin_state.cpp).
void setUpSearch(const Board& board, Colour otherSide, const Coefficients& coefficients);
bool canPlay(int square, Colour colour);
int countFlips(int square, Colour colour);
int makeMove(int square, Colour colour);
void undoMove(int flips, Colour colour);

// Ordering lists (twin_ordering.cpp).
void buildReplyList(int k);
uint8_t* buildPly2List(uint8_t* out, int poolIndex);
void rewardHistory(int square);
void promoteRootMove(int k);
void promoteReply(int start, int index);

// Move values (twin_values.cpp).
int squareValue(int square, Colour mover);
int edgeValue(const int cells[8], Colour colour);
int weightedMobility(Colour colour);
int discTerm(int lead);
int moveValue(int square, Colour opponent);
int lastMoveValue(int square, Colour mover, int flips);

// Midgame search (twin_midgame.cpp).
void searchRoot();
void rankRoot();
int replyNode(int k);
int innerNode(Colour side, const uint8_t* list);
int lastPlyNode(Colour side, const uint8_t* list);

// Endgame solvers (twin_endgame.cpp).
enum Form { AFTER_LOSS, AFTER_WIN };
int wldRoot();
int wldReplyNode(int k);
int wldMaxNode(const uint8_t* list);
int wldMinNode(const uint8_t* list);
void exactRoot(Form form);
int exactReplyNode(int k, Form form);
int exactNode(Colour side, const uint8_t* list, Form form);

// The two entry points (twin_driver.cpp). depthCap 0: the deepest
// iteration as in play (and, for chooseMove, the solvers after it);
// otherwise the deepest iteration, and no solvers.
constexpr int NO_VERDICT = -3;
struct Choice {
    int move = 0;
    int expectedReply = 0;
    int verdict = NO_VERDICT; // of the win/loss/draw solver, when it ran
    int score = 0;            // the exact final difference after a verdict
    bool solved = false;
};
int maxDepthFor(int empties);
Choice chooseMove(const Board& board, Colour sideToMove, int depthCap,
                  const Coefficients& coefficients);
// Ranks the moves of sideToMove; false when fewer than 20 squares are empty
// (nothing is searched then).
bool evaluatePosition(const Board& board, Colour sideToMove, int depthCap,
                      const Coefficients& coefficients);

} // namespace twin

} // namespace kelvo
