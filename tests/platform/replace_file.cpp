// A file replaced whole (the tools' outputs): the new bytes in one step,
// the old file's permissions kept, a link still naming the file, and
// nothing written in place of what is no regular file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/user_folder.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

namespace fs = std::filesystem;

std::string contentOf(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string write(const std::string& path, const std::string& bytes) {
    return replaceFileWhole(path, bytes.data(), bytes.size());
}

} // namespace

TEST(ReplaceFile, NewAndOldFilesGetTheBytesWholeAndKeepTheirPermissions) {
    enterScratchFolder();
    EXPECT_EQ(write("new.ggf", "one"), "");
    EXPECT_EQ(contentOf("new.ggf"), "one");
    std::ofstream("kept.ggf") << "an older and longer text";
    fs::permissions("kept.ggf", fs::perms(0640));
    EXPECT_EQ(write("kept.ggf", "two"), "");
    EXPECT_EQ(contentOf("kept.ggf"), "two");
    EXPECT_EQ(fs::status("kept.ggf").permissions(), fs::perms(0640));
    // Nothing is left beside them.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(".")) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST(ReplaceFile, ALinkKeepsNamingTheNewFile) {
    enterScratchFolder();
    std::ofstream("games.ggf") << "old";
    fs::create_symlink("games.ggf", "link.ggf");
    EXPECT_EQ(write("link.ggf", "new"), "");
    EXPECT_TRUE(fs::is_symlink("link.ggf"));
    EXPECT_EQ(contentOf("games.ggf"), "new");
}

TEST(ReplaceFile, WhatIsNoRegularFileIsRefusedAndLeftAsItWas) {
    enterScratchFolder();
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    for (const char* name : {"folder", "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(write(name, "bytes"), "");
    }
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_TRUE(fs::is_fifo("fifo"));
    EXPECT_NE(write("missing/out.ggf", "bytes"), "");
}

} // namespace kelvo
