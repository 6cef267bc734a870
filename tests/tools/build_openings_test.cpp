// kelvo-match's shipped openings, data/match-openings.txt: rebuilt byte for
// byte by kelvo-build-openings from the list of named openings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_support.h"

namespace kelvo {

namespace {

// Runs the builder as a shell command on the shared list of named openings and compares what it
// writes with the data file in the source tree. Files are read in binary mode, so a changed line
// ending counts as a difference.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BuildOpenings, RebuildsTheShippedFileByteForByte) {
    const std::string named = sharedDataPath("openings/named-openings.csv");
    if (named.empty()) GTEST_SKIP() << "no ../shared/data/openings/named-openings.csv";
    enterScratchFolder();
    const std::string command = std::string(KELVO_BIN_DIR) + "/kelvo-build-openings '" + named +
                                "' openings.txt > table.txt 2> summary.txt";
    // A nonzero status stops the test before the comparison and prints the builder's stderr from
    // summary.txt.
    ASSERT_EQ(std::system(command.c_str()), 0) << contentsOf("summary.txt");
    EXPECT_EQ(contentsOf("openings.txt"),
              contentsOf(std::string(KELVO_SOURCE_DIR) + "/data/match-openings.txt"));
}

} // namespace

} // namespace kelvo
