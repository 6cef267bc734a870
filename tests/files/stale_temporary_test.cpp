// A save cleans up after a save that was killed: the temporary file a dead
// process left beside SOLK.CFG or SOLK.PAR is removed by the next save of
// that file, while one that a living process may still be writing stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "files/game_file.h"
#include "files/settings.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// The id of a process that has ended.
pid_t deadProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

void touch(const std::string& name) {
    std::ofstream(name) << "half a save";
}

} // namespace

TEST(StaleTemporary, TheNextSaveRemovesWhatADeadProcessLeft) {
    enterScratchFolder();
    const std::string dead = std::to_string(deadProcess());
    // Process 1 lives as long as the machine does.
    const std::string leftovers[] = {"SOLK.CFG." + dead + ".tmp", "SOLK.PAR." + dead + ".tmp",
                                     "SOLK.CFG.1.tmp", "SOLK.CFG." + dead + ".tmp.keep",
                                     "SOLK.CFG.x" + dead + ".tmp"};
    for (const std::string& name : leftovers) touch(name);

    resetSettings();
    writeSettings();
    EXPECT_FALSE(std::filesystem::exists(leftovers[0]));
    EXPECT_TRUE(std::filesystem::exists(leftovers[1])) << "only the file being saved is cleaned";
    EXPECT_TRUE(std::filesystem::exists(leftovers[2])) << "a living process's file stays";
    EXPECT_TRUE(std::filesystem::exists(leftovers[3]));
    EXPECT_TRUE(std::filesystem::exists(leftovers[4]));

    std::ofstream("SOLK.PAR", std::ios::binary)
        << std::string(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, '\0');
    const uint8_t record[GAME_RECORD_SIZE] = {'T'};
    ASSERT_TRUE(writeGameSlot(3, record));
    EXPECT_FALSE(std::filesystem::exists(leftovers[1]));
}

} // namespace kelvo
