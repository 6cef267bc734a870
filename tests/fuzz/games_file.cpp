// Fuzzes the reading of any file of games (kelvo-games list and show):
// arbitrary bytes, as they are and stretched to whole slots of a games
// file. Every game replays legally, places are unique and in file order,
// a games file gives slot names and a format's file numbers from 1.
#include <set>

#include "interchange/games_file.h"
#include "interchange/slot_game.h"
#include "interchange_checks.h"

using namespace kelvo;

namespace {

void check(const std::string& bytes) {
    const GamesOfFile file = gamesInFile(bytes);
    const bool slots = isGamesFileBytes(bytes);
    FUZZ_CHECK(slots == (file.kind == "games file"));
    FUZZ_CHECK(!slots || !file.failed);
    if (file.failed) checkError(file.error, bytes.size());
    std::set<std::string> places;
    int previous = -1;
    for (size_t i = 0; i < file.games.size(); ++i) {
        const FileGame& entry = file.games[i];
        FUZZ_CHECK(places.insert(entry.place).second);
        if (slots) {
            const int slot = slotOfName(entry.place);
            FUZZ_CHECK(slot > previous && slot < GAME_SLOT_COUNT);
            previous = slot;
        } else {
            FUZZ_CHECK(entry.place == std::to_string(i + 1) && entry.damaged.empty());
        }
        if (entry.damaged.empty()) checkGame(entry.game);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    const size_t slots = (size + GAME_RECORD_SIZE - 1) / GAME_RECORD_SIZE;
    if (slots > 0 && slots <= static_cast<size_t>(GAME_SLOT_COUNT)) {
        std::string stretched = bytes;
        stretched.resize(slots * GAME_RECORD_SIZE, '\0');
        check(stretched);
    }
    return 0;
}
