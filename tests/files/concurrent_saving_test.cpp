// Several copies of the program saving to the same SOLK.PAR at the same
// moment keep every game: real processes, released together, each write
// their own slots through writeGameSlot (and one of them a batch through
// writeGameSlotsAt); afterwards every slot holds what its last writer put
// there. Saves are serialised by a lock held from reading the file to
// writing it, so no save can bring back a slot another one replaced.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

constexpr int SLOTS_PER_SAVER = 6;
constexpr int ROUNDS = 4;

std::array<uint8_t, GAME_RECORD_SIZE> content(int slot, int round) {
    std::array<uint8_t, GAME_RECORD_SIZE> record{};
    for (int i = 0; i < GAME_RECORD_SIZE; ++i)
        record[i] = static_cast<uint8_t>(slot * 7 + round + i);
    return record;
}

std::vector<uint8_t> fileBytes() {
    std::ifstream in("SOLK.PAR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The slots saver `saver` of `savers` writes: spread over the file, so that
// some lie across a page boundary of the file.
int slotOf(int saver, int savers, int k) {
    return (saver + k * savers) * 37 % GAME_SLOT_COUNT;
}

// Runs `savers` processes that wait on `start` and then save their slots;
// the last saver writes its slots as one batch. Returns how many failed.
int runSavers(int savers, int round) {
    int start[2];
    if (pipe(start) != 0) return savers;
    std::vector<pid_t> children;
    for (int saver = 0; saver < savers; ++saver) {
        const pid_t child = fork();
        if (child == 0) {
            close(start[1]);
            char byte;
            [[maybe_unused]] const ssize_t got = read(start[0], &byte, 1); // released together
            bool ok = true;
            if (saver == savers - 1) {
                std::vector<SlotWrite> writes(SLOTS_PER_SAVER);
                for (int k = 0; k < SLOTS_PER_SAVER; ++k) {
                    writes[k].slot = slotOf(saver, savers, k);
                    const auto record = content(writes[k].slot, round);
                    std::memcpy(writes[k].record, record.data(), GAME_RECORD_SIZE);
                }
                ok = writeGameSlotsAt("SOLK.PAR", writes.data(), SLOTS_PER_SAVER);
            } else {
                for (int k = 0; k < SLOTS_PER_SAVER; ++k) {
                    const int slot = slotOf(saver, savers, k);
                    ok = writeGameSlot(slot, content(slot, round).data()) && ok;
                }
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed;
}

} // namespace

TEST(ConcurrentSaving, EverySaversSlotsAreKept) {
    for (const int savers : {2, 8}) {
        enterScratchFolder();
        std::ofstream("SOLK.PAR", std::ios::binary)
            << std::string(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, '\0');
        for (int round = 1; round <= ROUNDS; ++round) {
            ASSERT_EQ(runSavers(savers, round), 0) << savers << " savers, round " << round;
            const std::vector<uint8_t> bytes = fileBytes();
            ASSERT_EQ(bytes.size(), size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE);
            int lost = 0;
            for (int saver = 0; saver < savers; ++saver) {
                for (int k = 0; k < SLOTS_PER_SAVER; ++k) {
                    const int slot = slotOf(saver, savers, k);
                    const auto expected = content(slot, round);
                    if (std::memcmp(bytes.data() + slot * GAME_RECORD_SIZE, expected.data(),
                                    GAME_RECORD_SIZE) != 0)
                        ++lost;
                }
            }
            EXPECT_EQ(lost, 0) << savers << " savers, round " << round << ": slots lost";
        }
    }
}

} // namespace kelvo
