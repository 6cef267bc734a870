// The bytes of SOLK.PAR: one slot of 112 bytes read, or written by
// replacing the file with a copy that holds the new slot,
// and the test of whether a record may be loaded. The layout is in
// game_file.h; the offsets used here:
//    36..99  grid A1..H8       105  move count        108  start side
//   103      set-up flag       104  level             109  side to move
//   102      play mode         110  expected reply    100..101  level-9 clock
#include "files/game_file.h"

#include <cstring>

#include "files/data_file.h"

namespace kelvo {

uint8_t gameRecordBuffer[GAME_RECORD_SIZE] = {};

namespace {

constexpr int GRID_OFFSET = 36;
constexpr uint8_t BYTE_BLACK = 253;
constexpr uint8_t BYTE_WHITE = 252;
constexpr int MAX_RECORDED_PLIES = 99;

bool isColourByte(uint8_t value) {
    return value == BYTE_BLACK || value == BYTE_WHITE;
}

bool isPlayingSquareByte(int value) {
    return value >= 11 && value <= 88 && value % 10 != 0 && value % 10 != 9;
}

bool validSlot(int slot) {
    return slot >= 0 && slot < GAME_SLOT_COUNT;
}

} // namespace

FILE* openGameFile() {
    return openDataFile("PAR", FileAccess::READ_BYTES);
}

bool readGameSlot(FILE* file, int slot, uint8_t record[GAME_RECORD_SIZE]) {
    std::memset(record, 0, GAME_RECORD_SIZE);
    if (file == nullptr || !validSlot(slot)) return false;
    if (std::fseek(file, static_cast<long>(slot) * GAME_RECORD_SIZE, SEEK_SET) != 0) return false;
    uint8_t bytes[GAME_RECORD_SIZE];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    std::memcpy(record, bytes, GAME_RECORD_SIZE);
    return true;
}

bool writeGameSlot(int slot, const uint8_t record[GAME_RECORD_SIZE]) {
    if (!validSlot(slot)) return false;
    // The file is rewritten beside itself with the slot changed and renamed
    // over the old one, so that a crash while saving leaves every slot
    // whole, old or new. (A write in place cannot promise that: a slot that
    // spans two pages of the file could be cut between them.)
    return replaceDataFileRange("PAR", static_cast<long>(slot) * GAME_RECORD_SIZE, record,
                                GAME_RECORD_SIZE);
}

bool isSoundGameRecord(const uint8_t record[GAME_RECORD_SIZE]) {
    const int moveCount = record[105];
    if (moveCount > MAX_RECORDED_PLIES) return false;
    bool plyUsed[MAX_RECORDED_PLIES + 1] = {};
    for (int i = 0; i < 64; ++i) {
        const uint8_t cell = record[GRID_OFFSET + i];
        if (cell == 0 || isColourByte(cell)) continue;
        if (cell > moveCount || plyUsed[cell]) return false;
        plyUsed[cell] = true;
    }
    const int16_t clock = static_cast<int16_t>(record[100] | record[101] << 8);
    const int expected = record[110];
    return clock >= 0 && record[102] <= 1 && record[103] <= 1 && record[104] <= 9 &&
           isColourByte(record[108]) && isColourByte(record[109]) &&
           (expected == 0 || isPlayingSquareByte(expected));
}

} // namespace kelvo
