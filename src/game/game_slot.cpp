// The conversion between a slot and the game record. A slot keeps the start
// position and the order of the moves in one grid: each square holds the ply
// at which a disc was played there, or its start cell.
//
// Slot layout (little-endian), as read and written here:
//    0  36  title, up to 35 characters, zero-padded
//   36  64  grid A1..H8 (byte 36 + 8 (row - 1) + column - 1): the ply number
//           where a disc was played, otherwise the start cell
//  100   2  level-9 clock        102  1  play mode     103  1  set-up flag
//  104   1  level                105  1  move count    106  1  black discs
//  107   1  white discs          108  1  start side    109  1  side to move
//  110   1  expected reply       111  1  unused, 0
#include "game/game_slot.h"

#include <cstring>

#include "files/game_file.h"
#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"

namespace kelvo {

namespace {

constexpr int GRID = 36;

int squareOfGridByte(int i) {
    return (i / 8 + 1) * 10 + (i % 8 + 1);
}

int countDiscs(Colour colour) {
    int count = 0;
    for (int8_t cell : currentBoard) count += cell == colour;
    return count;
}

} // namespace

bool recordToGame(const uint8_t* record) {
    if (!isSoundGameRecord(record)) return false;
    // Step 1. An empty move list, to be filled from the grid's ply numbers.
    std::memset(gameRecord.moves, 0, sizeof gameRecord.moves);
    // Step 2. A positive grid byte is the ply at which that square was
    // played; any other is the square's start cell. The border stays.
    for (int i = 0; i < 64; ++i) {
        const int square = squareOfGridByte(i);
        const int8_t value = static_cast<int8_t>(record[GRID + i]);
        if (value > 0) {
            gameRecord.moves[value] = static_cast<uint8_t>(square);
            gameRecord.startBoard[square] = EMPTY;
        } else {
            gameRecord.startBoard[square] = value;
        }
    }
    // Step 3. The fields of the record; disc counts and side to move follow
    // from the replay.
    level9Clock = static_cast<int16_t>(record[100] | record[101] << 8);
    settings.playMode = record[102];
    gameRecord.setUpPosition = record[103];
    settings.level = record[104];
    gameRecord.moveCount = record[105];
    gameRecord.startSide = static_cast<int8_t>(record[108]);
    expectedReply = record[110];
    // Step 4. The board from the start position and the moves.
    replayGame();
    return true;
}

void gameToRecord(uint8_t* record) {
    // Step 1. The start cells, with each played square holding its ply.
    int8_t scratch[100];
    std::memcpy(scratch, gameRecord.startBoard.data(), sizeof scratch);
    for (int ply = 1; ply <= gameRecord.moveCount && ply <= MAX_PLIES; ++ply) {
        const int square = gameRecord.moves[ply];
        if (isPlayingSquare(square)) scratch[square] = static_cast<int8_t>(ply);
    }
    // Step 2. The grid bytes in the record's A1..H8 order.
    for (int i = 0; i < 64; ++i)
        record[GRID + i] = static_cast<uint8_t>(scratch[squareOfGridByte(i)]);
    // Step 3. The title stays as it is.
    record[100] = static_cast<uint8_t>(level9Clock & 0xFF);
    record[101] = static_cast<uint8_t>((level9Clock >> 8) & 0xFF);
    record[102] = static_cast<uint8_t>(settings.playMode);
    record[103] = static_cast<uint8_t>(gameRecord.setUpPosition);
    record[104] = static_cast<uint8_t>(settings.level);
    record[105] = static_cast<uint8_t>(gameRecord.moveCount);
    // Deliberate (docs/behaviour.md): disc counts from the board, not from the panel.
    record[106] = static_cast<uint8_t>(countDiscs(BLACK));
    record[107] = static_cast<uint8_t>(countDiscs(WHITE));
    record[108] = static_cast<uint8_t>(gameRecord.startSide);
    record[109] = static_cast<uint8_t>(sideToMove);
    record[110] = static_cast<uint8_t>(expectedReply);
    record[111] = 0;
}

} // namespace kelvo
