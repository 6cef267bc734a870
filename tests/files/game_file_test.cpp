// The bytes of SOLK.PAR: one slot in place, short and missing files, and
// which records are sound enough to load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/data_file.h"
#include "files/game_file.h"
#include "files/settings.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// Any size is allowed, so that tests can also make a file that ends inside a slot. The temporary
// stream closes at the end of the statement, so the bytes are on file before the next call.
void makeGameFile(size_t size) {
    std::ofstream("SOLK.PAR", std::ios::binary)
        .write(std::string(size, '\0').data(), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> fileBytes() {
    std::ifstream in("SOLK.PAR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte i is seed + i, modulo 256. A record has 112 bytes, so no value repeats within it and a
// record shifted by even one byte compares unequal.
std::vector<uint8_t> patterned(uint8_t seed) {
    std::vector<uint8_t> record(GAME_RECORD_SIZE);
    for (int i = 0; i < GAME_RECORD_SIZE; ++i) record[i] = static_cast<uint8_t>(seed + i);
    return record;
}

// The initial position after F5 D6, White having moved last: sound.
std::vector<uint8_t> soundRecord() {
    // The base for the soundness cases, which change one byte each; it must itself be accepted, or
    // the refusals would prove nothing.
    std::vector<uint8_t> r(GAME_RECORD_SIZE, 0);
    std::memcpy(r.data(), "F5 D6", 5);
    // Cells start at offset 36, row by row from zero: D4 is row 3, column 3, so 3 * 8 + 3 = 27.
    // Starting discs have codes of their own, while a played square holds its ply number.
    r[36 + 27] = 252; // D4
    r[36 + 28] = 253; // E4
    r[36 + 35] = 253; // D5
    r[36 + 36] = 252; // E5
    r[36 + 37] = 1;   // F5, ply 1
    r[36 + 43] = 2;   // D6, ply 2
    // Low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300. The top bit of the second byte is the
    // sign, which the negative clock case sets.
    r[100] = 0x2C;    // 300 seconds
    r[101] = 0x01;
    r[104] = 9;
    r[105] = 2;
    r[106] = 3;
    r[107] = 3;
    r[108] = 253;
    r[109] = 253;
    // The start side and the side to move are equal because two plies have been played.
    r[110] = 53; // C5
    return r;
}

} // namespace

TEST(GameFile, ASlotIsWrittenAndReadBack) {
    enterScratchFolder();
    makeGameFile(GAME_SLOT_COUNT * GAME_RECORD_SIZE);
    const std::vector<uint8_t> record = patterned(7);
    // One slot in the middle and the last one: 499 * 112 = 55888, so that record ends exactly at
    // byte 56000.
    EXPECT_TRUE(writeGameSlot(137, record.data()));
    EXPECT_TRUE(writeGameSlot(499, patterned(9).data()));

    const std::vector<uint8_t> bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 56000u);
    std::vector<uint8_t> expected(56000, 0);
    std::copy(record.begin(), record.end(), expected.begin() + 137 * 112);
    const std::vector<uint8_t> last = patterned(9);
    std::copy(last.begin(), last.end(), expected.begin() + 499 * 112);
    // Comparing the whole file also shows that no neighbouring slot changed and the length stayed.
    EXPECT_EQ(bytes, expected);

    FILE* file = openGameFile();
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> read(GAME_RECORD_SIZE);
    EXPECT_TRUE(readGameSlot(file, 137, read.data()));
    EXPECT_EQ(read, record);
    // A slot never written still lies within the file, so reading it succeeds and gives zeros;
    // only a slot not wholly there returns false.
    EXPECT_TRUE(readGameSlot(file, 0, read.data()));
    EXPECT_EQ(read, std::vector<uint8_t>(GAME_RECORD_SIZE, 0));
    std::fclose(file);
}

TEST(GameFile, WithoutAFileNothingIsReadOrCreated) {
    enterScratchFolder();
    EXPECT_EQ(openGameFile(), nullptr);
    EXPECT_FALSE(writeGameSlot(0, patterned(1).data()));
    EXPECT_FALSE(std::filesystem::exists("SOLK.PAR"));
}

TEST(GameFile, ASlotTheFileDoesNotWhollyHoldReadsAsZero) {
    enterScratchFolder();
    // 3 * 112 + 50 = 386 bytes: slots 0 to 2 are whole and slot 3 has only 50 of its 112 bytes.
    makeGameFile(3 * GAME_RECORD_SIZE + 50);
    ASSERT_TRUE(writeGameSlot(2, patterned(3).data()));
    FILE* file = openGameFile();
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> read(GAME_RECORD_SIZE);
    EXPECT_TRUE(readGameSlot(file, 2, read.data()));
    EXPECT_EQ(read, patterned(3));
    // In turn: cut off by the end of the file, just past it, a valid number far past it, and two
    // numbers outside 0 to 499.
    for (int slot : {3, 4, 499, 500, -1}) {
        // Filled with a non-zero byte first, so the zeros expected below must come from the failed
        // read itself.
        std::fill(read.begin(), read.end(), 0xAA);
        EXPECT_FALSE(readGameSlot(file, slot, read.data())) << slot;
        EXPECT_EQ(read, std::vector<uint8_t>(GAME_RECORD_SIZE, 0)) << slot;
    }
    std::fclose(file);
    EXPECT_FALSE(writeGameSlot(500, patterned(1).data()));
    EXPECT_FALSE(writeGameSlot(-1, patterned(1).data()));
    // The refused writes must not have lengthened the file either.
    EXPECT_EQ(fileBytes().size(), 3u * GAME_RECORD_SIZE + 50);
}

TEST(GameFile, OnlySoundRecordsMayBeLoaded) {
    // Each case puts one value at one offset of a sound record. Cell 0 is empty there, so a code
    // placed in it is an extra one: 2 repeats the ply of D6, and 3 exceeds the move count of 2.
    struct Case {
        const char* what;
        int offset;
        uint8_t value;
        bool sound;
    } cases[] = {
        {"as written", 0, 'F', true},
        {"any title bytes", 20, 0xFF, true},
        {"a ply number missing is a pass", 36 + 43, 0, true},
        {"no expected reply", 110, 0, true},
        {"a ply number beyond the count", 36 + 0, 3, false},
        {"a ply number used twice", 36 + 0, 2, false},
        {"a ply number above 99", 36 + 0, 100, false},
        {"ply 1 twice (also the border code)", 36 + 0, 1, false},
        {"a code that is no cell", 36 + 0, 254, false},
        {"a move count above 99", 105, 100, false},
        {"start side not a colour", 108, 0, false},
        {"side to move not a colour", 109, 251, false},
        {"level 10", 104, 10, false},
        {"play mode 2", 102, 2, false},
        {"set-up flag 2", 103, 2, false},
        {"expected reply on the border", 110, 19, false},
        {"expected reply off the board", 110, 150, false},
        {"a negative clock", 101, 0x80, false},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so changes don't add up.
        std::vector<uint8_t> record = soundRecord();
        record[c.offset] = c.value;
        EXPECT_EQ(isSoundGameRecord(record.data()), c.sound) << c.what;
    }
    // An empty slot is all zeros and must not load as a game; zero is no colour for the start
    // side, as the table shows.
    EXPECT_FALSE(isSoundGameRecord(std::vector<uint8_t>(GAME_RECORD_SIZE, 0).data()));
}

TEST(GameFile, TheNewGamesToolMakesEmptySlotsAndOverwritesNothing) {
    enterScratchFolder();
    const std::string tool = std::string(KELVO_BIN_DIR) + "/kelvo-newgames";
    ASSERT_EQ(std::system((tool + " SOLK.PAR").c_str()), 0);
    EXPECT_EQ(fileBytes(), std::vector<uint8_t>(56000, 0));
    // Makes the file differ from a newly made one, so that a second run that overwrote it would be
    // noticed.
    ASSERT_TRUE(writeGameSlot(5, patterned(1).data()));
    const std::vector<uint8_t> before = fileBytes();
    EXPECT_NE(std::system((tool + " SOLK.PAR 2>/dev/null").c_str()), 0);
    EXPECT_EQ(fileBytes(), before);
}

// The buffer and the file name are the folder's state like the settings.
TEST(GameFile, TheFilesResetEmptiesTheBufferAndTheName) {
    enterScratchFolder();
    makeGameFile(GAME_SLOT_COUNT * GAME_RECORD_SIZE);
    const std::vector<uint8_t> record = patterned(9);
    ASSERT_TRUE(writeGameSlot(3, record.data()));
    FILE* file = openGameFile();
    ASSERT_NE(file, nullptr);
    // Fills the shared buffer with non-zero bytes first; otherwise the check for zeros after the
    // reset could pass without any clearing.
    ASSERT_TRUE(readGameSlot(file, 3, gameRecordBuffer));
    std::fclose(file);
    resetSettings();
    EXPECT_EQ(std::vector<uint8_t>(gameRecordBuffer, gameRecordBuffer + GAME_RECORD_SIZE),
              std::vector<uint8_t>(GAME_RECORD_SIZE, 0));
    // Only the common prefix is left, without the ending that opening a file adds.
    EXPECT_STREQ(dataFileName, "SOLK.");
}

} // namespace kelvo
