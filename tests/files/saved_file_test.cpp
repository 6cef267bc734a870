// A save keeps the file it saves to what it is -- the same inode, owner,
// permissions and hard links -- honours its permissions (a file nobody may
// write is not written; a writable file in a folder the saver may not
// write is still saved), never follows another user's link or writes into
// what is not a regular file, and costs the same whatever the file's size.
// The cases of other users run when the tests run as root, acting as
// "nobody" too; otherwise they skip.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"
#include "files/settings.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

using Bytes = std::vector<uint8_t>;

Bytes fileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& name, const Bytes& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes record(uint8_t seed) {
    Bytes bytes(GAME_RECORD_SIZE);
    for (int i = 0; i < GAME_RECORD_SIZE; ++i) bytes[i] = static_cast<uint8_t>(seed + i);
    return bytes;
}

Bytes settingsRecord() {
    Bytes bytes(SETTINGS_RECORD_SIZE);
    encodeSettingsRecord(bytes.data(), 0);
    return bytes;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The two saves of the program: a slot of SOLK.PAR (36, which lies across a
// page boundary of the file) or the settings.
bool save(const std::string& name) {
    if (name == "SOLK.PAR") return writeGameSlot(36, record(9).data());
    settings.level = 7;
    writeSettings();
    settings.level = 0;
    return true;
}

// What a save should leave: the file with the slot or the settings.
Bytes saved(const std::string& name, Bytes before) {
    if (name == "SOLK.CFG") {
        settings.level = 7;
        before = settingsRecord();
        settings.level = 0;
        return before;
    }
    const Bytes slot = record(9);
    std::copy(slot.begin(), slot.end(), before.begin() + 36 * GAME_RECORD_SIZE);
    return before;
}

// A folder that a second user may enter: "shared" in a fresh scratch folder.
std::string sharedFolder(mode_t mode) {
    const std::string scratch = enterScratchFolder();
    chmod(scratch.c_str(), 0755);
    std::filesystem::create_directory("shared");
    chmod("shared", mode);
    std::filesystem::current_path("shared");
    return scratch + "/shared";
}

} // namespace

TEST(SavedFile, KeepsWhatTheFileIsAndHonoursItsPermissions) {
    const uint32_t other = secondUser();
    struct Case {
        const char* what;
        const char* name;
        mode_t mode;
        mode_t folderMode;
        bool fileOfOther; // the file belongs to the second user
        bool otherSaves;  // the second user saves (else this process)
        bool saved;
        bool needsOther;
    } cases[] = {
        {"the permissions stay", "SOLK.CFG", 0640, 0755, false, false, true, false},
        {"a games file with a hard link", "SOLK.PAR", 0644, 0755, false, false, true, false},
        {"settings made read-only are not replaced", "SOLK.CFG", 0444, 0755, false, false, false,
         false},
        {"a games file made read-only is not written", "SOLK.PAR", 0444, 0755, false, false, false,
         false},
        {"a writable games file in a read-only folder", "SOLK.PAR", 0644, 0555, true, true, true,
         true},
        {"writable settings in a read-only folder", "SOLK.CFG", 0644, 0555, true, true, true, true},
        {"a shared games file in a sticky folder, saved by another user", "SOLK.PAR", 0666, 01777,
         false, true, true, true},
        {"a user's games file saved by root keeps its owner", "SOLK.PAR", 0644, 0755, true, false,
         true, true},
    };
    for (const Case& c : cases) {
        if (c.needsOther && other == 0) {
            std::printf("skipped without a second user: %s\n", c.what);
            continue;
        }
        resetSettings();
        const std::string folder = sharedFolder(0755);
        const std::string name = c.name;
        const Bytes before = name == "SOLK.PAR"
                                 ? Bytes(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, 0)
                                 : Bytes(SETTINGS_RECORD_SIZE, '.');
        writeBytes(name, before);
        std::filesystem::create_hard_link(name, "second-name");
        chmod(name.c_str(), c.mode);
        if (c.fileOfOther) {
            ASSERT_EQ(chown(name.c_str(), other, other), 0);
        }
        if (c.otherSaves && c.folderMode == 0555) {
            ASSERT_EQ(chown(".", other, other), 0);
        }
        chmod(".", c.folderMode);
        struct stat old {};
        stat(name.c_str(), &old);
        const std::vector<std::string> names = namesIn(folder);

        if (c.otherSaves) {
            EXPECT_TRUE(runAs(other, [&] { return save(name); })) << c.what;
        } else {
            save(name);
        }
        const Bytes expected = c.saved ? saved(name, before) : before;
        EXPECT_EQ(fileBytes(name), expected) << c.what;
        EXPECT_EQ(fileBytes("second-name"), expected) << c.what << ": the hard link";
        struct stat now {};
        stat(name.c_str(), &now);
        EXPECT_EQ(now.st_ino, old.st_ino) << c.what;
        EXPECT_EQ(now.st_nlink, 2u) << c.what;
        EXPECT_EQ(now.st_uid, old.st_uid) << c.what;
        EXPECT_EQ(now.st_mode, old.st_mode) << c.what;
        EXPECT_EQ(namesIn(folder), names) << c.what << ": something was left beside";
        chmod(".", 0755);
    }
}

// In a shared sticky folder another user plants links named SOLK.CFG and
// SOLK.PAR to files of root's and to a device; root's saves write nothing
// through them. Nor does a save follow a link of the user's own to a file
// of another user.
TEST(SavedFile, NoSaveGoesThroughAnotherUsersLink) {
    const uint32_t other = secondUser();
    if (other == 0) GTEST_SKIP() << "needs root, to act as a second user";
    const std::string folder = sharedFolder(01777);
    std::filesystem::create_directory("../victim");
    writeBytes("../victim/passwd", Bytes(700, 'p'));
    writeBytes("../victim/group", Bytes(56000, 'g'));
    ASSERT_EQ(mknod("../victim/zero", S_IFCHR | 0666, makedev(1, 5)), 0);
    const auto plant = [&](const char* name, const char* target) {
        return runAs(other, [&] {
            std::filesystem::remove(name);
            std::filesystem::create_symlink(target, name);
            return true;
        });
    };
    resetSettings();

    ASSERT_TRUE(plant("SOLK.CFG", "../victim/passwd"));
    ASSERT_TRUE(plant("SOLK.PAR", "../victim/group"));
    writeSettings();
    EXPECT_FALSE(writeGameSlot(3, record(1).data()));
    EXPECT_EQ(fileBytes("../victim/passwd"), Bytes(700, 'p'));
    EXPECT_EQ(fileBytes("../victim/group"), Bytes(56000, 'g'));
    EXPECT_TRUE(std::filesystem::is_symlink("SOLK.CFG"));
    EXPECT_TRUE(std::filesystem::is_symlink("SOLK.PAR"));

    ASSERT_TRUE(plant("SOLK.CFG", "../victim/zero"));
    writeSettings();
    EXPECT_TRUE(std::filesystem::is_character_file("../victim/zero"));
    EXPECT_TRUE(std::filesystem::is_symlink("SOLK.CFG"));

    // Root's own link, to a file of the other user's.
    std::filesystem::remove("SOLK.PAR");
    writeBytes("../victim/theirs", Bytes(56000, 't'));
    ASSERT_EQ(chown("../victim/theirs", other, other), 0);
    std::filesystem::create_symlink("../victim/theirs", "SOLK.PAR");
    EXPECT_FALSE(writeGameSlot(3, record(1).data()));
    EXPECT_EQ(fileBytes("../victim/theirs"), Bytes(56000, 't'));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"SOLK.CFG", "SOLK.PAR"}));
}

// A save writes one record whatever the file's size: a sparse games file of
// 2 GiB keeps its size, and what it takes on the disk grows by a block or
// two, not by the file.
TEST(SavedFile, ASaveCostsOneRecordWhateverTheFilesSize) {
    enterScratchFolder();
    const int64_t size = int64_t{2} << 30;
    { std::ofstream("SOLK.PAR"); }
    std::filesystem::resize_file("SOLK.PAR", static_cast<uintmax_t>(size));
    ASSERT_TRUE(writeGameSlot(36, record(5).data()));
    ASSERT_TRUE(writeGameSlot(499, record(6).data()));
    struct stat info {};
    stat("SOLK.PAR", &info);
    EXPECT_EQ(info.st_size, size);
    EXPECT_LT(info.st_blocks * 512, 1 << 20) << "bytes taken on the disk";
    FILE* file = openGameFile();
    ASSERT_NE(file, nullptr);
    Bytes read(GAME_RECORD_SIZE);
    EXPECT_TRUE(readGameSlot(file, 36, read.data()));
    EXPECT_EQ(read, record(5));
    std::fclose(file);
}

// A write that fails stops the save, and the file is put back as it was:
// here the file may not grow past 20 slots, and a batch writes slot 3 and
// then slot 30.
TEST(SavedFile, AFailedWriteLeavesTheFileAsItWas) {
    enterScratchFolder();
    const Bytes before(10 * GAME_RECORD_SIZE, 0x11);
    writeBytes("SOLK.PAR", before);
    EXPECT_TRUE(runAs(geteuid(), [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20 * GAME_RECORD_SIZE, 20 * GAME_RECORD_SIZE};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        SlotWrite writes[2];
        writes[0].slot = 3;
        writes[1].slot = 30;
        std::memset(writes[0].record, 0xA3, GAME_RECORD_SIZE);
        std::memset(writes[1].record, 0xA4, GAME_RECORD_SIZE);
        return !writeGameSlotsAt("SOLK.PAR", writes, 2) && !writeGameSlot(25, writes[1].record);
    }));
    EXPECT_EQ(fileBytes("SOLK.PAR"), before);
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"SOLK.PAR"});
}

} // namespace kelvo
