// The program's turn after the human has moved or passed: in two-player
// mode the turn simply changes hands; in one-player mode the program passes
// or answers with a move from the opening library or the search, and its
// thinking time is charged to the level-9 clock.
#include "game/turns.h"

#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "screen/input.h"

namespace kelvo {

TurnServices turnServices;

namespace {

// The library appended a ply; keep it only if it can be played here. A
// damaged library line may name a border cell, an occupied square or an
// illegal move, and the record must never hold a move the board did not play.
bool libraryPlyIsPlayable(int countBefore, Colour program) {
    if (gameRecord.moveCount != countBefore + 1) return false;
    const int square = gameRecord.moves[gameRecord.moveCount];
    return isPlayingSquare(square) && currentBoard[square] == EMPTY &&
           isLegalMove(square, program) != 0;
}

} // namespace

int programTurn(int flags) {
    // Step 1. No reply is expected any more.
    expectedReply = 0;

    // Step 2. Two humans: the turn changes hands and nothing is tested.
    if (settings.playMode != 0) {
        sideToMove = opponentOf(sideToMove);
        return flags;
    }

    // Step 3. The program plays the other colour.
    const Colour program = opponentOf(sideToMove);

    // Step 4. No move for the program: its pass, or the end of the game.
    if (countLegalMoves(program) == 0) {
        if (countLegalMoves(sideToMove) != 0) appendPly(0);
        return flags;
    }
    // Deliberate (docs/behaviour.md): no room: the program neither moves nor records a pass.
    if (gameRecord.moveCount >= MAX_PLIES) return flags; // no room for its move

    // Step 5. The human's move is on the screen before the program thinks.
    if (turnServices.refreshMainScreen != nullptr) turnServices.refreshMainScreen(flags);

    // Step 6. The clock runs from here to the end of the move.
    const int32_t started = clockSeconds();

    // Step 7. The library first, then the search.
    const int countBefore = gameRecord.moveCount;
    const uint8_t entryBefore = gameRecord.moves[countBefore + 1];
    bool fromLibrary = turnServices.libraryMove != nullptr && turnServices.libraryMove() != 0;
    if (fromLibrary && !libraryPlyIsPlayable(countBefore, program)) {
        gameRecord.moveCount = static_cast<int16_t>(countBefore);
        gameRecord.moves[countBefore + 1] = entryBefore;
        fromLibrary = false;
    }
    if (!fromLibrary) {
        if (turnServices.chooseMove == nullptr) return flags;
        appendPly(turnServices.chooseMove());
    }

    // Step 8. Play it; a square the board refuses is not kept either.
    if (playMove(gameRecord.moves[gameRecord.moveCount], program) == 0) {
        gameRecord.moveCount = static_cast<int16_t>(countBefore);
        return flags;
    }

    // Step 9. The beep, when it is on.
    if (settings.beepOn != 0) beep();

    // Step 10. Only the program's own time counts against the clock.
    if (settings.level == 9) {
        // Deliberate (docs/behaviour.md): a clock going backwards costs nothing.
        // A clock set back by the machine costs nothing rather than adding time.
        int32_t elapsed = clockSeconds() - started;
        if (elapsed < 0) elapsed = 0;
        const int32_t left = level9Clock - elapsed;
        level9Clock = static_cast<int16_t>(left < 0 ? 0 : left);
    }

    // Step 11. The board and the status show the program's move.
    return PROGRAM_MOVED;
}

} // namespace kelvo
