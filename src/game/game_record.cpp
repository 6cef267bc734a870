// The game record and what is derived from it: the current board is always
// the start position with the recorded plies replayed. Human moves and
// passes, one ply back, one ply forward along the remembered game, and the
// snapshot that Forward follows.
#include "game/game_record.h"

#include <cstring>

#include "game/turns.h"

namespace kelvo {

GameRecord gameRecord;
Board currentBoard{};
Colour sideToMove = BLACK;
uint8_t forwardMoves[100] = {};
int16_t forwardCount = 0;
int expectedReply = 0;
// The level-9 clock lives with the turns; it is defined here so that the
// rules and the record link without the turn's screen services.
int16_t level9Clock = 300;

void replayGame() {
    currentBoard = gameRecord.startBoard;
    sideToMove = gameRecord.startSide;
    // An entry that is not legal in the replayed position (a pass, or a
    // damaged record) places nothing; the colour alternates all the same.
    for (int i = 1; i <= gameRecord.moveCount && i <= MAX_PLIES; ++i) {
        playMove(gameRecord.moves[i], sideToMove);
        sideToMove = opponentOf(sideToMove);
    }
}

void newGame() {
    setUpInitialPosition(gameRecord.startBoard, gameRecord.moves);
    expectedReply = 0;
    gameRecord.setUpPosition = 0;
    gameRecord.moveCount = 0;
    gameRecord.startSide = BLACK;
    replayGame();
}

bool appendPly(int square) {
    // Deliberate (docs/behaviour.md): a ply beyond the 99th is refused like an illegal move.
    if (gameRecord.moveCount >= MAX_PLIES) return false;
    ++gameRecord.moveCount;
    gameRecord.moves[gameRecord.moveCount] = static_cast<uint8_t>(square);
    return true;
}

int humanMove(int square) {
    // A ply that the record could not hold is refused before the board
    // changes, so board and record always agree.
    if (gameRecord.moveCount >= MAX_PLIES) return -1;
    if (playMove(square, sideToMove) == 0) return -1;
    appendPly(square);
    return 0;
}

int humanPass() {
    if (countLegalMoves(sideToMove) != 0) return -1;
    if (countLegalMoves(opponentOf(sideToMove)) == 0) return -1;
    return appendPly(0) ? 0 : -1;
}

bool stepBack() {
    if (gameRecord.moveCount == 0) return false;
    --gameRecord.moveCount;
    replayGame();
    expectedReply = 0;
    return true;
}

bool stepForward() {
    const int count = gameRecord.moveCount;
    if (forwardCount <= count || count >= MAX_PLIES) return false;
    if (std::memcmp(gameRecord.moves + 1, forwardMoves + 1, count) != 0) return false;
    const int square = forwardMoves[count + 1];
    // A remembered disc move is taken only where it can really be played:
    // after New game the remembered game may have come from another start.
    // Deliberate (docs/behaviour.md): a remembered pass is taken without a test.
    if (square != 0 && (!isPlayingSquare(square) || currentBoard[square] != EMPTY ||
                        !isLegalMove(square, sideToMove))) {
        return false;
    }
    appendPly(square);
    replayGame();
    expectedReply = 0;
    return true;
}

void snapshotForwardList() {
    std::memcpy(forwardMoves, gameRecord.moves, sizeof forwardMoves);
    forwardCount = gameRecord.moveCount;
}

int countDiscMoves() {
    int count = 0;
    for (int i = 1; i <= gameRecord.moveCount && i <= MAX_PLIES; ++i) {
        if (gameRecord.moves[i] != 0) ++count;
    }
    return count;
}

void resetGameState() {
    newGame();
    snapshotForwardList();
    expectedReply = 0;
    level9Clock = 300;
}

void setUpForMove(const Board& board, Colour mover) {
    gameRecord.startBoard = board;
    gameRecord.startSide = opponentOf(mover);
    gameRecord.moveCount = 0;
    gameRecord.setUpPosition = 1;
    replayGame();
    expectedReply = 0;
}

} // namespace kelvo
