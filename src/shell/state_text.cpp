// The game as key: value lines, read off the records of the game, the
// settings and the turns.
#include "shell/state_text.h"

#include <cstdio>

#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"

namespace kelvo {

namespace {

std::string squareName(int square) {
    if (square == 0) return "--";
    if (!isPlayingSquare(square)) return "??";
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

// Any value that is neither black nor white gives "?", so a line is still printed for it.
const char* colourName(Colour colour) {
    if (colour == BLACK) return "black";
    if (colour == WHITE) return "white";
    return "?";
}

std::string line(const char* key, const std::string& value) {
    return std::string(key) + ": " + value + "\n";
}

} // namespace

std::string gameStateText() {
    std::string text = "moves:";
    // Moves are read from index 1. The MAX_PLIES bound stops the walk even when moveCount is
    // larger, while the count line still prints moveCount as it stands.
    for (int ply = 1; ply <= gameRecord.moveCount && ply <= MAX_PLIES; ++ply) {
        text += ' ';
        text += squareName(gameRecord.moves[ply]);
    }
    text += "\n";
    text += line("count", std::to_string(gameRecord.moveCount));
    text += line("side", colourName(sideToMove));
    text += line("start", colourName(gameRecord.startSide));
    text += line("setup", std::to_string(gameRecord.setUpPosition));
    text += line("expected", squareName(expectedReply));
    text += line("level", std::to_string(settings.level));
    text += line("mode", std::to_string(settings.playMode));
    text += line("clock9", std::to_string(level9Clock));
    text += line("language", std::to_string(settings.language));
    text += "board:\n";
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            // The lookup goes through squareAt, row by row from 1, so A1 is the first character of
            // the first row.
            const int8_t cell = currentBoard[squareAt(column, row)];
            text += cell == BLACK ? 'X' : cell == WHITE ? 'O' : '.';
        }
        text += "\n";
    }
    return text;
}

} // namespace kelvo
