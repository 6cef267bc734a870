// Asking the opening library: it reads the game in memory (gameRecord) and
// appends its move there, so the game is copied in for the question and
// the record is put back after it.
#include "protocol/book_move.h"

#include "game/game_record.h"
#include "library/opening_library.h"
#include "protocol/shipped_files.h"

namespace kelvo {

namespace {

// The library gives no move after the 45th.
constexpr size_t LAST_BOOK_PLY = 44;

} // namespace

void loadShippedLibrary() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    loadOpeningLibraryText(SHIPPED_LIBRARY.data(), SHIPPED_LIBRARY.size());
}

int bookMove(const PortableGame& game) {
    if (game.setUp || game.plies.size() > LAST_BOOK_PLY) return 0;
    // Step 1. The game into the record, as the game would hold it.
    const GameRecord saved = gameRecord;
    const Board savedBoard = currentBoard;
    const Colour savedSide = sideToMove;
    gameRecord = GameRecord{};
    gameRecord.startBoard = game.start;
    gameRecord.startSide = game.startSide;
    for (size_t i = 0; i < game.plies.size(); ++i) gameRecord.moves[i + 1] = game.plies[i];
    gameRecord.moveCount = static_cast<int16_t>(game.plies.size());
    gameRecord.setUpPosition = 0;
    const Position end = finalPosition(game);
    // Step 2. The library's move, kept only if the board can play it (a
    // damaged line may name anything).
    int square = 0;
    if (libraryMove() != 0 && gameRecord.moveCount == static_cast<int16_t>(game.plies.size() + 1)) {
        const int named = gameRecord.moves[gameRecord.moveCount];
        if (isPlayingSquare(named) && end.board[named] == EMPTY) {
            currentBoard = end.board;
            if (isLegalMove(named, end.side) != 0) square = named;
        }
    }
    // Step 3. The game in memory as it was.
    gameRecord = saved;
    currentBoard = savedBoard;
    sideToMove = savedSide;
    return square;
}

} // namespace kelvo
