// Opening the data files in their four access modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/data_file.h"
#include "support/test_support.h"

namespace kelvo {

// All three reading modes, the read-write one included, must fail on a missing file; a mode that
// created it would leave an empty SOLK.PAR for later reads to find.
TEST(DataFile, ReadingModesNeedAnExistingFileAndNeverCreateOne) {
    enterScratchFolder();
    for (FileAccess access :
         {FileAccess::READ_BYTES, FileAccess::READ_TEXT, FileAccess::READ_WRITE_BYTES}) {
        EXPECT_EQ(openDataFile("PAR", access), nullptr);
        EXPECT_FALSE(std::filesystem::exists("SOLK.PAR"));
    }
    // The name is built from the ending and stays in dataFileName even though each open failed.
    EXPECT_STREQ(dataFileName, "SOLK.PAR");
}

TEST(DataFile, WritingCreatesReadWriteKeepsTheBytes) {
    enterScratchFolder();
    FILE* file = openDataFile("OVR", FileAccess::WRITE_BYTES);
    ASSERT_NE(file, nullptr);
    // Eight bytes with a CR LF pair in the middle, so any translation of line ends would show in
    // the count or the content below.
    std::fputs("abc\r\ndef", file);
    std::fclose(file);

    file = openDataFile("OVR", FileAccess::READ_WRITE_BYTES);
    ASSERT_NE(file, nullptr);
    // Overwrites the b alone; the other seven bytes survive only if this mode opens without
    // truncating.
    std::fseek(file, 1, SEEK_SET);
    std::fputc('X', file);
    std::fclose(file);

    file = openDataFile("OVR", FileAccess::READ_BYTES);
    ASSERT_NE(file, nullptr);
    // The zeroed buffer is larger than the file: a count of 8 out of 16 shows nothing was
    // appended, and the zeros left over end the string for the comparison.
    char bytes[16] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 8u);
    std::fclose(file);
    EXPECT_STREQ(bytes, "aXc\r\ndef");
}

namespace {

std::string contentOf(const char* name) {
    std::string bytes;
    FILE* file = std::fopen(name, "rb");
    // A missing file gets its own text, so it can't be mistaken for an empty one.
    if (file == nullptr) return "<none>";
    // c is an int so that a 0xFF byte stays distinct from EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(file);
    return bytes;
}

void makeFile(const char* name, const std::string& bytes) {
    FILE* file = std::fopen(name, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace

// A range of an existing file is changed by writing the whole file anew
// beside it and renaming it over the old one.
TEST(DataFile, ARangeIsReplacedAndEveryOtherByteKept) {
    struct Case {
        const char* name;
        std::string before;
        long offset;
        std::string bytes;
        std::string after;
    };
    // Past the end, the gap is filled with zeros: writing 2 bytes at offset 5 of a 3-byte file
    // gives 3 + 2 + 2 = 7 bytes, and the explicit length keeps the string from stopping at the
    // first zero. The long case changes bytes 4095 and 4096, on both sides of a 4096-byte
    // boundary, and keeps the 4903 after them.
    const Case cases[] = {
        {"inside", "abcdefgh", 2, "XY", "abXYefgh"},
        {"at the end", "abcdefgh", 6, "XY", "abcdefXY"},
        {"past the end of a short file", "abc", 5, "XY", std::string("abc\0\0XY", 7)},
        {"overlapping the end", "abcd", 3, "XYZ", "abcXYZ"},
        {"a long file's tail kept", std::string(9000, 'a'), 4095, "XY",
         std::string(4095, 'a') + "XY" + std::string(9000 - 4097, 'a')},
    };
    for (const Case& c : cases) {
        enterScratchFolder();
        makeFile("SOLK.PAR", c.before);
        EXPECT_TRUE(replaceDataFileRange("PAR", c.offset, c.bytes.data(), c.bytes.size()))
            << c.name;
        EXPECT_EQ(contentOf("SOLK.PAR"), c.after) << c.name;
        // Only SOLK.PAR may remain, which relies on each case starting in an empty folder.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
            ++entries;
        EXPECT_EQ(entries, 1) << c.name << ": a temporary file was left behind";
    }
}

// Renaming a new file into place would by itself bring new permissions and replace the link rather
// than its target, so both are checked, for a range and for a whole file.
TEST(DataFile, AReplacedFileKeepsItsPermissionsAndItsLink) {
    enterScratchFolder();
    std::filesystem::create_directory("store");
    makeFile("store/games", "abcdefgh");
    std::filesystem::permissions("store/games", std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("store/games", "SOLK.PAR");

    ASSERT_TRUE(replaceDataFileRange("PAR", 0, "Z", 1));
    EXPECT_TRUE(std::filesystem::is_symlink("SOLK.PAR"));
    EXPECT_EQ(contentOf("store/games"), "Zbcdefgh");
    EXPECT_EQ(std::filesystem::status("store/games").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The new content is shorter than the old eight bytes, so a leftover tail would show.
    ASSERT_TRUE(replaceDataFile("PAR", "new", 3));
    EXPECT_TRUE(std::filesystem::is_symlink("SOLK.PAR"));
    EXPECT_EQ(contentOf("store/games"), "new");
}

// With no file there are no other bytes to keep, so the call reports failure instead of creating
// one.
TEST(DataFile, ARangeOfAMissingFileIsNotWritten) {
    enterScratchFolder();
    EXPECT_FALSE(replaceDataFileRange("PAR", 0, "Z", 1));
    EXPECT_FALSE(std::filesystem::exists("SOLK.PAR"));
}

} // namespace kelvo
