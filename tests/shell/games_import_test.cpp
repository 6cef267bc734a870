// Importing a games file: a whole, sound file replaces SOLK.PAR and is
// counted; anything else is refused with its reason and leaves the user's
// file exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/game_file.h"
#include "game/game_record.h"
#include "game/game_slot.h"
#include "shell/games_import.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

constexpr size_t FILE_SIZE = size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE;

std::vector<uint8_t> fileBytes() {
    std::ifstream in("SOLK.PAR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::vector<uint8_t>& bytes) {
    std::ofstream("SOLK.PAR", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A games file holding the game after the given moves in each slot named,
// as the program itself writes a slot.
std::vector<uint8_t> gamesFile(const std::vector<int>& slots, const char* moves) {
    std::vector<uint8_t> bytes(FILE_SIZE, 0);
    startHeadlessProgramState();
    newGame();
    const std::vector<int> played = parseMoves(moves);
    for (size_t i = 0; i < played.size(); ++i) gameRecord.moves[i + 1] = played[i];
    gameRecord.moveCount = static_cast<int>(played.size());
    replayGame();
    for (const int slot : slots) {
        uint8_t* record = bytes.data() + static_cast<size_t>(slot) * GAME_RECORD_SIZE;
        std::memcpy(record, "Partie", 6);
        gameToRecord(record);
    }
    return bytes;
}

TEST(GamesImport, ASoundFileReplacesTheGamesAndIsCounted) {
    enterScratchFolder();
    writeFile(gamesFile({3}, "F5 D6"));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* answer;
    };
    const Case cases[] = {
        {"no game", std::vector<uint8_t>(FILE_SIZE, 0), "Imported: 0 games."},
        {"one game in the last slot", gamesFile({499}, "F5"), "Imported: 1 game."},
        {"games in the first slots", gamesFile({0, 1, 20}, "F5 D6 C3 D3 C4"),
         "Imported: 3 games."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(importGamesFile(c.bytes.data(), c.bytes.size()), c.answer) << c.what;
        EXPECT_EQ(fileBytes(), c.bytes) << c.what;
    }
}

TEST(GamesImport, AnythingElseIsRefusedAndTheGamesStayAsTheyWere) {
    enterScratchFolder();
    const std::vector<uint8_t> kept = gamesFile({3, 77}, "F5 D6 C3");
    writeFile(kept);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        const char* answer;
    };
    const Case cases[] = {
        {"an empty file", [](std::vector<uint8_t>& b) { b.clear(); },
         "Not imported: a games file holds 56000 bytes, this file 0."},
        {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); },
         "Not imported: a games file holds 56000 bytes, this file 55999."},
        {"one byte more", [](std::vector<uint8_t>& b) { b.push_back(0); },
         "Not imported: a games file holds 56000 bytes, this file 56001."},
        // Slot B01 (the 22nd): a ply number beyond the move count.
        {"a damaged game", [](std::vector<uint8_t>& b) { b[21 * GAME_RECORD_SIZE + 36] = 80; },
         "Not imported: slot B01 of this file holds no sound game."},
        // Slot Y19, the last: only a title, no colours, as a stray file has.
        {"a slot of text",
         [](std::vector<uint8_t>& b) { std::memcpy(&b[499 * GAME_RECORD_SIZE], "PNG", 3); },
         "Not imported: slot Y19 of this file holds no sound game."},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = gamesFile({5}, "F5 F6");
        c.change(bytes);
        EXPECT_EQ(importGamesFile(bytes.data(), bytes.size()), c.answer) << c.what;
        EXPECT_EQ(fileBytes(), kept) << c.what;
    }
}

} // namespace

} // namespace kelvo
