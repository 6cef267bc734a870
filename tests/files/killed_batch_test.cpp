// A batch of slots written through writeGameSlotsAt survives its writer
// being killed at any moment: right after the kill every slot is old or
// new, and as the next reader sees the file, with what the cut save left
// settled, the batch is there wholly or not at all -- and on the disk so
// once the next save has settled it. A child loops writing batches of
// random slots, telling the parent over a pipe before and after each; the
// parent kills it with SIGKILL after a random pause and checks the file.
// KELVO_KILL_ROUNDS sets the number of kills.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

constexpr int BATCH = 5;

// The batch a generation writes: its slots, chosen from its number (some
// across page boundaries of the file), and their contents.
std::vector<SlotWrite> batchOf(uint32_t generation) {
    std::minstd_rand random(generation + 1);
    std::set<int> slots;
    while (slots.size() < BATCH) slots.insert(static_cast<int>(random() % GAME_SLOT_COUNT));
    std::vector<SlotWrite> writes;
    for (const int slot : slots) {
        // The generation and the slot in bytes 0..5: no two writes alike.
        SlotWrite write;
        write.slot = slot;
        for (int i = 0; i < GAME_RECORD_SIZE; ++i)
            write.record[i] = static_cast<uint8_t>(slot * 7 + i);
        for (int i = 0; i < 4; ++i) write.record[i] = static_cast<uint8_t>(generation >> (8 * i));
        write.record[4] = static_cast<uint8_t>(slot);
        write.record[5] = static_cast<uint8_t>(slot >> 8);
        writes.push_back(write);
    }
    return writes;
}

std::vector<uint8_t> fileBytes() {
    std::ifstream in("SOLK.PAR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int killRounds() {
    const char* text = std::getenv("KELVO_KILL_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 100;
}

} // namespace

TEST(KilledBatch, EverySlotIsOldOrNewAndTheBatchWholeOrAbsent) {
    enterScratchFolder();
    std::vector<uint8_t> holds(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, 0);
    std::ofstream("SOLK.PAR", std::ios::binary)
        .write(reinterpret_cast<const char*>(holds.data()),
               static_cast<std::streamsize>(holds.size()));
    std::mt19937 random(20261222);
    const int rounds = killRounds();
    int inFlight = 0, whole = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        const uint32_t first = static_cast<uint32_t>(round + 1) * 100000u;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            for (uint32_t generation = first;; ++generation) {
                const std::vector<SlotWrite> writes = batchOf(generation);
                uint32_t note[2] = {0, generation};
                if (write(pipes[1], note, sizeof note) != sizeof note) _exit(3);
                if (!writeGameSlotsAt("SOLK.PAR", writes.data(), BATCH)) _exit(4);
                note[0] = 1;
                if (write(pipes[1], note, sizeof note) != sizeof note) _exit(3);
            }
        }
        close(pipes[1]);
        usleep(static_cast<useconds_t>(random() % 6000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        // What had finished, and the batch in flight.
        uint32_t note[2];
        bool flying = false;
        uint32_t flyingGeneration = 0;
        while (read(pipes[0], note, sizeof note) == sizeof note) {
            flying = note[0] == 0;
            flyingGeneration = note[1];
            if (note[0] == 1)
                for (const SlotWrite& w : batchOf(note[1]))
                    std::memcpy(holds.data() + w.slot * GAME_RECORD_SIZE, w.record,
                                GAME_RECORD_SIZE);
        }
        close(pipes[0]);

        // Right after the kill: each slot old, or new from the batch in flight.
        const std::vector<SlotWrite> batch =
            flying ? batchOf(flyingGeneration) : std::vector<SlotWrite>{};
        const auto inBatch = [&](int slot) -> const SlotWrite* {
            for (const SlotWrite& w : batch)
                if (w.slot == slot) return &w;
            return nullptr;
        };
        std::vector<uint8_t> bytes = fileBytes();
        ASSERT_EQ(bytes.size(), holds.size()) << "round " << round;
        for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
            const uint8_t* now = bytes.data() + slot * GAME_RECORD_SIZE;
            if (std::memcmp(now, holds.data() + slot * GAME_RECORD_SIZE, GAME_RECORD_SIZE) == 0)
                continue;
            const SlotWrite* w = inBatch(slot);
            ASSERT_TRUE(w != nullptr && std::memcmp(now, w->record, GAME_RECORD_SIZE) == 0)
                << "round " << round << ": slot " << slot << " is neither old nor new";
        }
        // As a reader sees it, settled: the whole batch or none of it.
        FILE* games = openGameFileAt("SOLK.PAR");
        ASSERT_NE(games, nullptr);
        for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot)
            readGameSlot(games, slot, bytes.data() + slot * GAME_RECORD_SIZE);
        std::fclose(games);
        int landed = 0;
        for (const SlotWrite& w : batch)
            if (std::memcmp(bytes.data() + w.slot * GAME_RECORD_SIZE, w.record, GAME_RECORD_SIZE) ==
                0)
                ++landed;
        if (flying) ++inFlight;
        if (landed == BATCH) {
            ++whole;
            for (const SlotWrite& w : batch)
                std::memcpy(holds.data() + w.slot * GAME_RECORD_SIZE, w.record, GAME_RECORD_SIZE);
        }
        ASSERT_TRUE(landed == 0 || landed == BATCH) << "round " << round << ": " << landed << " of "
                                                    << BATCH << " slots of the batch stayed";
        ASSERT_EQ(bytes, holds) << "round " << round;
        // The next save settles the file on the disk as the reader saw it.
        SlotWrite same{};
        std::memcpy(same.record, holds.data(), GAME_RECORD_SIZE);
        ASSERT_TRUE(writeGameSlotsAt("SOLK.PAR", &same, 1));
        ASSERT_EQ(fileBytes(), holds) << "round " << round << ", once saved";
    }
    std::printf("%d kills, %d during a batch (%d of those kept whole once settled)\n", rounds,
                inFlight, whole);
}

} // namespace kelvo
