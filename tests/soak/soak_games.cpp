// The games file kelvo-soak starts the program with: SOLK.PAR whose first
// 40 slots hold strange but loadable games (any start position, plies,
// passes, level, clock and expected reply), drawn from the seed of the run.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "files/game_file.h"
#include "game/board.h"
#include "soak.h"

namespace kelvo {

namespace soak {

namespace {

// A record the program accepts but would never write itself: any start
// position (also without the set-up flag), plies on any squares in any
// order, passes, up to 99 plies, any level, clock and expected reply.
std::array<uint8_t, GAME_RECORD_SIZE> strangeRecord(std::mt19937& random, int number) {
    std::array<uint8_t, GAME_RECORD_SIZE> record{};
    std::snprintf(reinterpret_cast<char*>(record.data()), GAME_TITLE_LENGTH + 1, "Strange %d",
                  number);
    const int moveCount = static_cast<int>(random() % 100);
    std::vector<int> plies;
    for (int ply = 1; ply <= moveCount; ++ply) plies.push_back(ply);
    std::shuffle(plies.begin(), plies.end(), random);
    for (int i = 0; i < 64; ++i) {
        const int kind = static_cast<int>(random() % 4);
        if (kind == 0 && !plies.empty()) {
            record[36 + i] = static_cast<uint8_t>(plies.back()); // plies left over are passes
            plies.pop_back();
        } else {
            record[36 + i] = kind == 1 ? 253 : kind == 2 ? 252 : 0;
        }
    }
    static constexpr int16_t CLOCKS[6] = {0, 1, 59, 300, 1800, 32767};
    const int16_t clock = CLOCKS[random() % 6];
    record[100] = static_cast<uint8_t>(clock & 0xFF);
    record[101] = static_cast<uint8_t>(clock >> 8);
    record[102] = static_cast<uint8_t>(random() % 2);
    record[103] = static_cast<uint8_t>(random() % 2);
    record[104] = static_cast<uint8_t>(random() % 10);
    record[105] = static_cast<uint8_t>(moveCount);
    record[106] = static_cast<uint8_t>(random() % 65);
    record[107] = static_cast<uint8_t>(random() % 65);
    record[108] = random() % 2 ? 253 : 252;
    record[109] = random() % 2 ? 253 : 252;
    const int expected = 11 + static_cast<int>(random() % 78);
    record[110] = static_cast<uint8_t>(random() % 2 && isPlayingSquare(expected) ? expected : 0);
    return record;
}

} // namespace

// SOLK.PAR as the soak starts it: pages A and B hold strange but sound
// records, the rest is empty.
Bytes startingGamesFile() {
    Bytes games(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, 0);
    std::mt19937 random(options.seed * 7919u + 1u);
    for (int slot = 0; slot < 40; ++slot) {
        const auto record = strangeRecord(random, slot);
        if (!isSoundGameRecord(record.data())) {
            std::fprintf(stderr, "kelvo-soak: strange record %d is not sound\n", slot);
            std::exit(2);
        }
        std::copy(record.begin(), record.end(), games.begin() + slot * GAME_RECORD_SIZE);
    }
    return games;
}

} // namespace soak

} // namespace kelvo
