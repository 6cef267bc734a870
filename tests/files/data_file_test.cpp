// Opening the data files in their four access modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "files/data_file.h"
#include "support/test_support.h"

TEST(DataFile, ReadingModesNeedAnExistingFileAndNeverCreateOne) {
    enterScratchFolder();
    for (FileAccess access :
         {FileAccess::READ_BYTES, FileAccess::READ_TEXT, FileAccess::READ_WRITE_BYTES}) {
        EXPECT_EQ(openDataFile("PAR", access), nullptr);
        EXPECT_FALSE(std::filesystem::exists("SOLK.PAR"));
    }
    EXPECT_STREQ(dataFileName, "SOLK.PAR");
}

TEST(DataFile, WritingCreatesReadWriteKeepsTheBytes) {
    enterScratchFolder();
    FILE* file = openDataFile("OVR", FileAccess::WRITE_BYTES);
    ASSERT_NE(file, nullptr);
    std::fputs("abc\r\ndef", file);
    std::fclose(file);

    file = openDataFile("OVR", FileAccess::READ_WRITE_BYTES);
    ASSERT_NE(file, nullptr);
    std::fseek(file, 1, SEEK_SET);
    std::fputc('X', file);
    std::fclose(file);

    file = openDataFile("OVR", FileAccess::READ_BYTES);
    ASSERT_NE(file, nullptr);
    char bytes[16] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 8u);
    std::fclose(file);
    EXPECT_STREQ(bytes, "aXc\r\ndef");
}
