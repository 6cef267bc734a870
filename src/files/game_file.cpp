// The bytes of SOLK.PAR: one slot of 112 bytes read, slots written in
// place through the save with a lock and a journal (in_place_save.h), and
// the test of whether a record may be loaded. The layout is in
// game_file.h; the offsets used here:
//    36..99  grid A1..H8       105  move count        108  start side
//   103      set-up flag       104  level             109  side to move
//   102      play mode         110  expected reply    100..101  level-9 clock
#include "files/game_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/data_file.h"
#include "files/in_place_save.h"
#include "platform/disk_file.h"
#include "platform/folder.h"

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

namespace {

// Unbuffered, so that every read of a slot sees what the file holds then,
// not what a buffer kept from before another process's save.
FILE* unbuffered(FILE* file) {
    if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

} // namespace

FILE* openGameFile() {
    return unbuffered(openDataFile("PAR", FileAccess::READ_BYTES));
}

FILE* openGameFileAt(const char* path) {
    return unbuffered(openSettledForReading(path));
}

bool readGameSlot(FILE* file, int slot, uint8_t record[GAME_RECORD_SIZE]) {
    std::memset(record, 0, GAME_RECORD_SIZE);
    if (file == nullptr || !validSlot(slot)) return false;
    // A save of another process is waited for, so the slot is read whole;
    // should the wait end without the lock, the slot is read anyway.
    const bool locked = lockStream(file, FileLock::SHARED, SAVE_LOCK_WAIT_MILLISECONDS);
    uint8_t bytes[GAME_RECORD_SIZE];
    const bool whole =
        std::fseek(file, static_cast<long>(slot) * GAME_RECORD_SIZE, SEEK_SET) == 0 &&
        std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
    if (locked) unlockStream(file);
    if (!whole) return false;
    std::memcpy(record, bytes, GAME_RECORD_SIZE);
    return true;
}

bool writeGameSlot(int slot, const uint8_t record[GAME_RECORD_SIZE]) {
    SlotWrite write;
    write.slot = slot;
    std::memcpy(write.record, record, GAME_RECORD_SIZE);
    std::snprintf(dataFileName, sizeof dataFileName, "SOLK.PAR");
    return writeGameSlotsAt(dataFileName, &write, 1);
}

namespace {

// The slots in file order, each once (its last record), as ranges of a
// save; false for a slot that is none.
bool slotRanges(const SlotWrite* writes, int count, std::vector<ByteRange>& ranges) {
    std::vector<const SlotWrite*> bySlot;
    for (int i = 0; i < count; ++i) {
        if (!validSlot(writes[i].slot)) return false;
        bySlot.push_back(&writes[i]);
    }
    std::stable_sort(bySlot.begin(), bySlot.end(),
                     [](const SlotWrite* a, const SlotWrite* b) { return a->slot < b->slot; });
    ranges.clear();
    for (size_t i = 0; i < bySlot.size(); ++i) {
        if (i + 1 < bySlot.size() && bySlot[i + 1]->slot == bySlot[i]->slot) continue;
        ranges.push_back({static_cast<int64_t>(bySlot[i]->slot) * GAME_RECORD_SIZE,
                          bySlot[i]->record, GAME_RECORD_SIZE});
    }
    return true;
}

} // namespace

bool writeGameSlotsAt(const char* path, const SlotWrite* writes, int count) {
    if (path == nullptr || count < 0 || (count > 0 && writes == nullptr)) return false;
    std::vector<ByteRange> ranges;
    if (!slotRanges(writes, count, ranges)) return false;
    if (ranges.empty()) return true;
    // All of them in one save.
    return saveInPlace(path, ranges.data(), static_cast<int>(ranges.size()), -1, false);
}

PlannedSave updateGameSlotsAt(const char* path, const SlotPlan& plan) {
    return savePlannedInPlace(path, [&](const LockedRead& read, std::vector<PlannedRange>& out) {
        // Step 1. The slots as they are now.
        GameSlots slots(GAME_SLOT_COUNT);
        for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
            if (read(static_cast<int64_t>(slot) * GAME_RECORD_SIZE, slots[slot].data(),
                     GAME_RECORD_SIZE) < 0)
                return false;
        }
        // Step 2. The plan's choice, in file order.
        std::vector<SlotWrite> writes;
        std::vector<ByteRange> ranges;
        if (!plan(slots, writes) ||
            !slotRanges(writes.data(), static_cast<int>(writes.size()), ranges))
            return false;
        for (const ByteRange& range : ranges)
            out.push_back(
                {range.offset, std::vector<uint8_t>(range.bytes, range.bytes + range.count)});
        return true;
    });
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

int makeEmptyGamesFile(const char* path) {
    DiskFile file;
    if (!file.create(path, 0666)) return errno;
    static const uint8_t zeros[GAME_SLOT_COUNT * GAME_RECORD_SIZE] = {};
    if (!file.writeAt(0, zeros, sizeof zeros) || !file.sync()) {
        const int error = errno != 0 ? errno : EIO;
        file.close();
        removeFile(path);
        return error;
    }
    file.close();
    return 0;
}

} // namespace kelvo
