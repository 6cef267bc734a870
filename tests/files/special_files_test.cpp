// A SOLK file that is no regular file -- a FIFO, a folder, a device node
// (made when the tests run as root), a link to a device -- is a missing file: nothing waits on it,
// the program starts with the defaults and empty data, and no save replaces or writes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "database/database.h"
#include "files/game_file.h"
#include "library/opening_library.h"
#include "shell/settings_start.h"
#include "support/test_support.h"

namespace kelvo {

TEST(SpecialFiles, AreMissingFilesAndNothingWaitsOnThem) {
    // Opening a FIFO the plain way waits for a writer: should anything do
    // so, the alarm ends the test rather than hanging it.
    alarm(60);
    enum Kind { FIFO, FOLDER, DEVICE, DEVICE_LINK };
    for (const Kind kind : {FIFO, FOLDER, DEVICE, DEVICE_LINK}) {
        if (kind == DEVICE && geteuid() != 0) {
            std::printf("skipped without root: SOLK files as device nodes\n");
            continue;
        }
        startHeadlessProgramState();
        enterScratchFolder();
        for (const char* name : {"SOLK.CFG", "SOLK.BIB", "SOLK.OVR", "SOLK.PAR"}) {
            if (kind == FIFO) mkfifo(name, 0666);
            if (kind == FOLDER) std::filesystem::create_directory(name);
            if (kind == DEVICE) mknod(name, S_IFCHR | 0666, makedev(1, 5)); // as /dev/zero
            if (kind == DEVICE_LINK) std::filesystem::create_symlink("/dev/zero", name);
        }
        settings.level = 5;
        readSettings();
        EXPECT_EQ(settings.level, 0) << kind;
        loadOpeningLibrary();
        EXPECT_EQ(libraryLineCount, 0) << kind;
        loadDatabase();
        EXPECT_EQ(databaseCount, 0) << kind;
        EXPECT_EQ(openGameFile(), nullptr) << kind;
        const uint8_t record[GAME_RECORD_SIZE] = {'T'};
        EXPECT_FALSE(writeGameSlot(3, record)) << kind;
        writeSettings();
        for (const char* name : {"SOLK.CFG", "SOLK.PAR"}) {
            const auto status = std::filesystem::symlink_status(name);
            EXPECT_EQ(status.type(), kind == FIFO     ? std::filesystem::file_type::fifo
                                     : kind == FOLDER ? std::filesystem::file_type::directory
                                     : kind == DEVICE ? std::filesystem::file_type::character
                                                      : std::filesystem::file_type::symlink)
                << kind << " " << name;
        }
    }
    alarm(0);
}

} // namespace kelvo
