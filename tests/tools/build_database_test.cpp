// kelvo-build-database rebuilds the shipped database and its table of
// player names byte for byte from the WTHOR games.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_support.h"

namespace kelvo {

namespace {

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BuildDatabase, RebuildsTheShippedFilesByteForByte) {
    const std::string wthor = sharedDataPath("wthor");
    if (wthor.empty()) GTEST_SKIP() << "no WTHOR games in ../shared/data/wthor";
    const std::string folder = enterScratchFolder();
    // The output names are relative, so the rebuilt files land in the scratch folder and not over
    // the shipped ones.
    const std::string command = std::string(KELVO_BIN_DIR) + "/kelvo-build-database '" + wthor +
                                "' SOLK.OVR player_names.cpp > built.txt";
    // A failed run ends the test here, since there would be no complete output to compare.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string source = KELVO_SOURCE_DIR;
    EXPECT_EQ(contentsOf("SOLK.OVR"), contentsOf(source + "/data/SOLK.OVR"));
    EXPECT_EQ(contentsOf("player_names.cpp"),
              contentsOf(source + "/src/database/player_names.cpp"));
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // report begins.
    EXPECT_EQ(contentsOf("built.txt").rfind("919 games from ", 0), 0u);
}

TEST(BuildDatabase, RefusesAFolderWithoutWthorFiles) {
    enterScratchFolder();
    // The new scratch folder is empty, so "." is a folder without games.
    const std::string command =
        std::string(KELVO_BIN_DIR) + "/kelvo-build-database . SOLK.OVR names.cpp 2> error.txt";
    EXPECT_NE(std::system(command.c_str()), 0);
    // Nothing else writes here, so an existing SOLK.OVR could only come from the refused run.
    EXPECT_FALSE(std::ifstream("SOLK.OVR").good());
}

} // namespace

} // namespace kelvo
