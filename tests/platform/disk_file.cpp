// Files on disk: what may be opened for reading and for writing (only
// regular files, never waiting on a FIFO, no link of another kind or
// owner, no read-only file), the lock between processes, and a write
// across a page boundary that a kill cannot cut.
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/disk_file.h"
#include "platform/folder.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

void makeFile(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string contentOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DiskFile, OnlyRegularFilesOpenAndNothingWaits) {
    // Opening a FIFO for reading would wait for a writer: should it, the
    // alarm ends the test instead of hanging it.
    alarm(20);
    enterScratchFolder();
    makeFile("plain", "abc");
    makeFile("readonly", "abc");
    chmod("readonly", 0444);
    mkfifo("fifo", 0666);
    std::filesystem::create_directory("folder");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::filesystem::create_symlink("plain", "link-to-plain");
    std::filesystem::create_symlink("/dev/zero", "link-to-device");
    std::filesystem::create_symlink("nowhere", "dangling");
    std::filesystem::create_symlink("fifo", "link-to-fifo");

    struct Case {
        const char* name;
        bool reads, writes, missing; // missing: nothing there to write
    } cases[] = {
        {"plain", true, true, false},
        {"readonly", true, false, false}, // not written, even by root
        {"fifo", false, false, false},
        {"folder", false, false, false},
        {"socket", false, false, false},
        {"link-to-plain", true, true, false}, // the user's own link to the user's file
        {"link-to-device", false, false, false},
        {"link-to-fifo", false, false, false},
        {"dangling", false, false, false},
        {"absent", false, false, true},
    };
    for (const Case& c : cases) {
        DiskFile file;
        EXPECT_EQ(file.openForReading(c.name), c.reads) << c.name;
        EXPECT_EQ(file.openForWriting(c.name), c.writes) << c.name;
        EXPECT_EQ(file.wasMissing(), c.missing) << c.name;
    }
    // Without following links, a link is no file at all.
    DiskFile file;
    EXPECT_FALSE(file.openForReading("link-to-plain", false));
    EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
    EXPECT_EQ(contentOf("readonly"), "abc");
    close(sock);
    alarm(0);
}

TEST(DiskFile, CreatingNeverReusesANameOrFollowsALink) {
    enterScratchFolder();
    makeFile("taken", "old");
    std::filesystem::create_symlink("target", "link");
    DiskFile file;
    EXPECT_FALSE(file.create("taken", 0666));
    EXPECT_FALSE(file.create("link", 0666));
    EXPECT_FALSE(std::filesystem::exists("target"));
    ASSERT_TRUE(file.create("new", 0600));
    EXPECT_TRUE(file.writeAt(2, "xy", 2));
    EXPECT_EQ(file.size(), 4);
    file.close();
    EXPECT_EQ(contentOf("new"), std::string("\0\0xy", 4));
    EXPECT_EQ(contentOf("taken"), "old");
}

// The lock holds between processes: an exclusive lock keeps out every
// other, shared ones keep out only an exclusive one.
TEST(DiskFile, TheLockKeepsOtherProcessesOut) {
    enterScratchFolder();
    makeFile("locked", "abc");
    struct Case {
        FileLock held, wanted;
        bool granted;
    } cases[] = {
        {FileLock::EXCLUSIVE, FileLock::EXCLUSIVE, false},
        {FileLock::EXCLUSIVE, FileLock::SHARED, false},
        {FileLock::SHARED, FileLock::EXCLUSIVE, false},
        {FileLock::SHARED, FileLock::SHARED, true},
    };
    for (const Case& c : cases) {
        int ready[2], release[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(release), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            DiskFile file;
            if (!file.openForReading("locked") || !file.lock(c.held, 0)) _exit(1);
            char byte = 'x';
            if (write(ready[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) _exit(1);
            _exit(0);
        }
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        DiskFile file;
        ASSERT_TRUE(file.openForWriting("locked"));
        EXPECT_EQ(file.lock(c.wanted, 50), c.granted);
        EXPECT_EQ(file.lockHeld(), c.granted);
        file.unlock();
        ASSERT_EQ(write(release[1], &byte, 1), 1);
        int status = 0;
        waitpid(holder, &status, 0);
        EXPECT_EQ(status, 0);
        // Once the holder is gone, the lock is there to have.
        EXPECT_TRUE(file.lock(FileLock::EXCLUSIVE, 0));
        for (const int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    }
}

// A process killed while it writes a range across a page boundary leaves
// the range old or new, never cut at the boundary. The writer loops over
// two contents of one range as fast as it can; the file's cached pages are
// small ones, made by small writes and dropped from the cache, as after a
// while of use (the kernel copies a write page by page and stops between
// two pages for a kill).
TEST(DiskFile, AKillNeverCutsAWriteAcrossAPageBoundary) {
    enterScratchFolder();
    constexpr int64_t offset = 4096 - 40;
    constexpr size_t length = 112;
    {
        const int fd = open("pages", O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string slot(length, 'A');
        for (int64_t at = 0; at < 56000; at += static_cast<int64_t>(length))
            ASSERT_EQ(pwrite(fd, slot.data(), length, at), static_cast<ssize_t>(length));
        fsync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
    // Only where the file system says it writes directly: tmpfs takes a
    // direct write through its page cache all the same.
    struct statx info {};
    if (statx(AT_FDCWD, "pages", 0, STATX_DIOALIGN, &info) != 0 ||
        (info.stx_mask & STATX_DIOALIGN) == 0 || info.stx_dio_offset_align == 0)
        GTEST_SKIP() << "the file system of the scratch folder reports no direct writes";
    std::mt19937 random(7);
    int cut = 0;
    const int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        const pid_t writer = fork();
        if (writer == 0) {
            DiskFile file;
            if (!file.openForWriting("pages")) _exit(1);
            for (int i = 0;; ++i) {
                const std::string content(length, i % 2 == 0 ? 'B' : 'A');
                if (!file.writeAt(offset, content.data(), length)) _exit(2);
            }
        }
        usleep(static_cast<useconds_t>(200 + random() % 1500));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        const std::string bytes = contentOf("pages").substr(offset, length);
        if (bytes != std::string(length, 'A') && bytes != std::string(length, 'B')) ++cut;
    }
    EXPECT_EQ(cut, 0) << "of " << rounds << " kills";
}

TEST(Folder, WhoMayWriteAFileByItsPermissionBits) {
    const uint32_t owner = 4242;
    struct Case {
        uint32_t user;
        uint32_t mode;
        bool writes;
    } cases[] = {
        {0, 0000, true},          {owner, 0600, true},     {owner, 0466, false},
        {owner + 1, 0644, false}, {owner + 1, 0646, true}, {owner + 1, 0660, false},
    };
    for (const Case& c : cases) {
        FileIdentity file;
        file.owner = owner;
        file.group = 4242; // a group without members
        file.mode = c.mode;
        EXPECT_EQ(userMayWrite(c.user, file), c.writes) << c.user << " " << std::oct << c.mode;
    }
}

TEST(Folder, NamesBesideAFile) {
    enterScratchFolder();
    std::filesystem::create_directory("sub");
    for (const char* name : {"sub/SOLK.PAR", "sub/SOLK.PAR.12.tmp", "sub/SOLK.PARX", "sub/SOLK.PA"})
        makeFile(name, "");
    std::vector<std::string> seen;
    forEachNameBeside("sub/SOLK.PAR", [&](const char* name) { seen.emplace_back(name); });
    EXPECT_EQ(seen, std::vector<std::string>{"SOLK.PAR.12.tmp"});
    EXPECT_EQ(pathBeside("sub/SOLK.PAR", "x"), "sub/x");
    EXPECT_EQ(pathBeside("SOLK.PAR", "x"), "x");
    EXPECT_EQ(pathBeside("/SOLK.PAR", "x"), "/x");
}

} // namespace kelvo
