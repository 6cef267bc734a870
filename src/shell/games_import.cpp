// Importing a games file: the whole of it is checked before anything is
// stored, so that a wrong file never replaces a user's games, and it is
// stored by replacing SOLK.PAR whole.
#include "shell/games_import.h"

#include <algorithm>
#include <cstdio>

#include "files/data_file.h"
#include "files/game_file.h"

namespace kelvo {

namespace {
// Slots are named as the games list shows them: a letter for each page of
// 20, then the row (A00..A19, B00, ...).
constexpr int SLOTS_PER_LETTER = 20;
} // namespace

std::string importGamesFile(const uint8_t* bytes, size_t count) {
    constexpr size_t FILE_SIZE = size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE;
    char sentence[160];
    // Step 1. The size of a games file, no more, no less.
    if (bytes == nullptr || count != FILE_SIZE) {
        std::snprintf(sentence, sizeof sentence,
                      "Not imported: a games file holds %zu bytes, this file %zu.", FILE_SIZE,
                      count);
        return sentence;
    }
    // Step 2. Every slot never written or fit to be loaded.
    int games = 0;
    for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
        const uint8_t* record = bytes + static_cast<size_t>(slot) * GAME_RECORD_SIZE;
        if (std::all_of(record, record + GAME_RECORD_SIZE, [](uint8_t b) { return b == 0; }))
            continue;
        if (!isSoundGameRecord(record)) {
            std::snprintf(sentence, sizeof sentence,
                          "Not imported: slot %c%02d of this file holds no sound game.",
                          'A' + slot / SLOTS_PER_LETTER, slot % SLOTS_PER_LETTER);
            return sentence;
        }
        ++games;
    }
    // Step 3. The file replaced whole.
    if (!replaceDataFile("PAR", bytes, count))
        return "Not imported: SOLK.PAR could not be written.";
    std::snprintf(sentence, sizeof sentence, "Imported: %d game%s.", games, games == 1 ? "" : "s");
    return sentence;
}

} // namespace kelvo
