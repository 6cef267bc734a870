// Reading any file of games: the slots of a games file, or the games of a
// format's reader.
#include "interchange/games_file.h"

#include <sstream>

#include "interchange/slot_game.h"

namespace kelvo {

namespace {

// The number of game records a WTHOR header counts (bytes 4..7).
size_t wthorCount(std::string_view bytes) {
    size_t count = 0;
    for (int i = 3; i >= 0; --i) count = count << 8 | static_cast<uint8_t>(bytes[4 + i]);
    return count;
}

} // namespace

bool isGamesFileBytes(std::string_view bytes) {
    constexpr size_t WHOLE_FILE = static_cast<size_t>(GAME_SLOT_COUNT) * GAME_RECORD_SIZE;
    if (bytes.empty() || bytes.size() > WHOLE_FILE || bytes.size() % GAME_RECORD_SIZE != 0)
        return false;
    const bool wthor = bytes.size() >= WTHOR_HEADER_SIZE &&
                       WTHOR_HEADER_SIZE + wthorCount(bytes) * WTHOR_GAME_RECORD == bytes.size();
    return !wthor;
}

GamesOfFile gamesInFile(std::string_view bytes, const WthorNames* names) {
    GamesOfFile file;
    // Step 1. A games file: each slot that is not empty.
    if (isGamesFileBytes(bytes)) {
        file.kind = "games file";
        const int slots = static_cast<int>(bytes.size() / GAME_RECORD_SIZE);
        for (int slot = 0; slot < slots; ++slot) {
            uint8_t record[GAME_RECORD_SIZE];
            bytes.copy(reinterpret_cast<char*>(record), GAME_RECORD_SIZE,
                       static_cast<size_t>(slot) * GAME_RECORD_SIZE);
            const SlotState state = slotState(record);
            if (state == SlotState::EMPTY) continue;
            FileGame entry{slotName(slot), {}, ""};
            entry.damaged = state == SlotState::GAME ? slotToGame(record, entry.game)
                                                     : "not a game it can read";
            file.games.push_back(std::move(entry));
        }
        return file;
    }
    // Step 2. A format's file, read game by game.
    const GameFormat format = detectFormat(bytes.substr(0, DETECTION_BYTES));
    file.kind = formatName(format);
    std::istringstream in{std::string(bytes)};
    const std::unique_ptr<GameReader> reader = makeReader(format, in, names);
    PortableGame game;
    while (reader->next(game))
        file.games.push_back(FileGame{std::to_string(file.games.size() + 1), game, ""});
    file.failed = reader->failed();
    if (file.failed) file.error = reader->error();
    return file;
}

} // namespace kelvo
