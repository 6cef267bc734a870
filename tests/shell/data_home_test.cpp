// The user's data folder: which folder the XDG rules and the locale give,
// when the current directory is the one to play in, and the first start
// that makes the folder and supplies its files without ever replacing the
// user's games or settings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/data_file.h"
#include "shell/data_home.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result, the same as a file of no bytes. The binary
// mode keeps every byte as it is stored.
Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the file or replaces all it held; an empty `bytes` leaves a file of length 0. Writing also
// stamps the file with the present time, so a test that needs another time must set it afterwards.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes textBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The settings of a first start: the defaults with graphics on (byte 7),
// and the language in byte 9 (0 French, 1 English).
Bytes firstSettings(unsigned char language) {
    // Counted from 0, index 7 is the 0x02 and index 9 the language; the whole is 14 bytes, the
    // size checked for a new SOLK.CFG.
    return {0x30, 0x41, 0x30, 0x30, 0x0A, 0x0A, 0x0A, 0x02, 0x00, language, 0x2E, 0x2E, 0x2E, 0x2E};
}

// A scratch folder with a "shipped" folder of a small library and database,
// as an installed share/kelvo holds them.
class DataFolder : public testing::Test {
  protected:
    // The mask is fixed so that the check on folder modes means something: under 022 a folder made
    // with the usual 0777 comes out as 0755, not the 0700 expected. Under a stricter mask of the
    // caller, such as 077, the two could not be told apart.
    void SetUp() override {
        oldMask_ = umask(022);
        scratch_ = enterScratchFolder();
        shipped_ = scratch_ + "/share/kelvo";
        fs::create_directories(shipped_);
        writeBytes(shipped_ + "/SOLK.BIB", library_);
        writeBytes(shipped_ + "/SOLK.OVR", database_);
    }
    // The process leaves the scratch folder before deleting it, so that the next test does not
    // start in a folder that is gone. The settings and the mask belong to the whole process and
    // are put back for the same reason.
    void TearDown() override {
        resetSettings();
        fs::current_path("/");
        fs::remove_all(scratch_);
        umask(oldMask_);
    }

    // The two contents differ from each other and from the zero bytes of a new games file, so a
    // mix-up of files shows in a comparison.
    const Bytes library_ = textBytes("F5D6C3D3C4\r\nF5F6E6F4\r\n");
    const Bytes database_ = Bytes(200, 0x5A);
    std::string scratch_, shipped_;
    mode_t oldMask_ = 0;
};

// An absolute XDG_DATA_HOME only gets "/kelvo" added, while HOME first gets "/.local/share":
// "/data/ann" gives "/data/ann/kelvo", even when there is no HOME to fall back on.
TEST(DataHome, FollowsTheXdgRules) {
    struct {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"", "/home/ann", "/home/ann/.local/share/kelvo"},
        {"/data/ann", "/home/ann", "/data/ann/kelvo"},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        {"data", "/home/ann", "/home/ann/.local/share/kelvo"},
        {"/data/ann", "", "/data/ann/kelvo"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dataHomeFolder(c.xdgDataHome, c.home), c.folder)
            << "XDG_DATA_HOME=" << c.xdgDataHome << " HOME=" << c.home;
}

// The order is LC_ALL, LC_MESSAGES, LANG, and the first one set decides even when it is not
// French: LC_ALL=C with LANG=fr_FR.UTF-8 gives false. The language must be the whole word before
// any "_", "." or "@", which is why "frr_DE" fails although it begins with "fr".
TEST(DataHome, TheFirstLocaleVariableSetDecidesFrench) {
    struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool french;
    } cases[] = {
        {"", "", "", false},
        {"", "", "fr_FR.UTF-8", true},
        {"", "", "fr_CA", true},
        {"", "", "fr", true},
        {"", "", "fr@euro", true},
        {"", "", "french", true},
        {"", "", "en_GB.UTF-8", false},
        {"", "", "C.UTF-8", false},
        {"", "", "fy_NL", false},
        {"", "", "frr_DE", false}, // North Frisian, not French
        {"C", "", "fr_FR.UTF-8", false},
        {"fr_BE.UTF-8", "en_US", "en_US", true},
        {"", "fr_CH", "de_CH", true},
        {"", "en_US.UTF-8", "fr_FR.UTF-8", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frenchLocale(c.lcAll, c.lcMessages, c.lang), c.french)
            << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
}

TEST_F(DataFolder, AnyOfTheProgramsFilesMakesTheCurrentFolderTheOneToPlayIn) {
    EXPECT_FALSE(currentFolderHoldsDataFiles());
    // Near misses: a name in lower case, another extension, no extension, another base name. They
    // stay in the folder during the loop below, where one exact name at a time is added and taken
    // away again, so each name is shown to be enough alone.
    for (const char* name : {"solk.par", "SOLK.TXT", "SOLK", "kelvo.cfg"}) writeBytes(name, {1});
    EXPECT_FALSE(currentFolderHoldsDataFiles());
    for (const char* name : {"SOLK.CFG", "SOLK.BIB", "SOLK.PAR", "SOLK.OVR"}) {
        writeBytes(name, {});
        EXPECT_TRUE(currentFolderHoldsDataFiles()) << name;
        fs::remove(name);
    }
    // The name alone counts, whatever bears it: an empty file is enough in the loop above, and so
    // is a folder here.
    fs::create_directory("SOLK.PAR");
    EXPECT_TRUE(currentFolderHoldsDataFiles()) << "a folder named SOLK.PAR";
}

TEST_F(DataFolder, TheFirstStartMakesThePrivateFolderWithItsFourFiles) {
    // Not even "home" exists under the scratch folder yet, so the call has to make four levels:
    // home, .local, share and kelvo.
    const std::string folder = scratch_ + "/home/.local/share/kelvo";
    ASSERT_EQ(prepareDataFolder(folder, shipped_, false), "");

    // The folder and the missing ones above it, private to the user.
    for (const std::string& made : {folder, scratch_ + "/home/.local/share", scratch_ + "/home"}) {
        // The word `struct` is needed because the function stat has the same name and would hide
        // the type.
        struct stat status {};
        ASSERT_EQ(stat(made.c_str(), &status), 0) << made;
        // The mask 0777 drops the file type bits that st_mode also carries, leaving the
        // permissions alone.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    // The shipped files, byte for byte and with their time, so that only a
    // newer installed file is copied again.
    EXPECT_EQ(readBytes(folder + "/SOLK.BIB"), library_);
    EXPECT_EQ(readBytes(folder + "/SOLK.OVR"), database_);
    EXPECT_EQ(fs::last_write_time(folder + "/SOLK.BIB"),
              fs::last_write_time(shipped_ + "/SOLK.BIB"));
    // An empty games file: 500 never-written slots.
    EXPECT_EQ(readBytes(folder + "/SOLK.PAR"), Bytes(56000, 0));
    EXPECT_EQ(readBytes(folder + "/SOLK.CFG"), firstSettings(1));
    // Nothing else: no temporary file is left behind.
    int entries = 0;
    // Each regular file adds 1 and anything else 0. The four are SOLK.BIB, SOLK.OVR, SOLK.PAR and
    // SOLK.CFG.
    for (const auto& entry : fs::directory_iterator(folder)) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 4);
}

TEST_F(DataFolder, TheLanguageOfTheFirstStartIsFrenchOnlyForAFrenchLocale) {
    // Each language needs a folder of its own: a second call on the same folder would keep the
    // settings written by the first.
    ASSERT_EQ(prepareDataFolder(scratch_ + "/fr", shipped_, true), "");
    ASSERT_EQ(prepareDataFolder(scratch_ + "/en", shipped_, false), "");
    EXPECT_EQ(readBytes(scratch_ + "/fr/SOLK.CFG"), firstSettings(0));
    EXPECT_EQ(readBytes(scratch_ + "/en/SOLK.CFG"), firstSettings(1));
}

TEST_F(DataFolder, LaterStartsKeepTheUsersGamesAndSettings) {
    const std::string folder = scratch_ + "/kelvo";
    ASSERT_EQ(prepareDataFolder(folder, shipped_, false), "");
    Bytes games(56000, 0);
    // The 56000 bytes are 500 slots of 112, so this is offset 336, the first byte of the fourth
    // slot. One changed byte is enough to tell the user's file from a new, all-zero one.
    games[112 * 3] = 'T';
    writeBytes(folder + "/SOLK.PAR", games);
    const Bytes saved = {0x31, 0x42, 0x35, 0x31, 0x0B, 0x0C, 0x0D,
                         0x00, 0x01, 0x00, 0x2E, 0x2E, 0x2E, 0x2E};
    writeBytes(folder + "/SOLK.CFG", saved);
    // Even a shorter games file or an unreadable settings file is theirs.
    ASSERT_EQ(prepareDataFolder(folder, shipped_, true), "");
    EXPECT_EQ(readBytes(folder + "/SOLK.PAR"), games);
    EXPECT_EQ(readBytes(folder + "/SOLK.CFG"), saved);
    writeBytes(folder + "/SOLK.PAR", {});
    fs::remove(folder + "/SOLK.CFG");
    // A folder in the place of the settings can be neither read nor replaced as a file. The start
    // must still succeed and leave it there.
    fs::create_directory(folder + "/SOLK.CFG");
    ASSERT_EQ(prepareDataFolder(folder, shipped_, true), "");
    EXPECT_TRUE(readBytes(folder + "/SOLK.PAR").empty());
    EXPECT_TRUE(fs::is_directory(folder + "/SOLK.CFG"));
}

TEST_F(DataFolder, AShippedFileIsCopiedAgainOnlyWhenTheInstalledOneIsNewer) {
    const std::string folder = scratch_ + "/kelvo";
    ASSERT_EQ(prepareDataFolder(folder, shipped_, false), "");
    const auto installed = fs::last_write_time(shipped_ + "/SOLK.BIB");
    const Bytes own = textBytes("C4C3\r\n");
    // Only a copy strictly older than the installed file is replaced. Equal times must count as up
    // to date, because a fresh copy takes over the time of the file it came from; otherwise every
    // start would copy again.
    struct {
        const char* name;
        fs::file_time_type copyTime;
        bool replaced;
    } cases[] = {
        {"an older copy (an upgrade installed newer data)", installed - std::chrono::hours(24),
         true},
        {"a copy as old as the installed file", installed, false},
        {"a copy changed since", installed + std::chrono::hours(1), false},
    };
    for (const auto& c : cases) {
        writeBytes(folder + "/SOLK.BIB", own);
        // The time is set after the write, which would otherwise leave the present time on the
        // copy and undo the case.
        fs::last_write_time(folder + "/SOLK.BIB", c.copyTime);
        ASSERT_EQ(prepareDataFolder(folder, shipped_, false), "") << c.name;
        EXPECT_EQ(readBytes(folder + "/SOLK.BIB"), c.replaced ? library_ : own) << c.name;
    }
}

TEST_F(DataFolder, WithoutShippedFilesTheFolderStillGetsItsGamesAndSettings) {
    const std::string folder = scratch_ + "/kelvo";
    // Only the database is taken away, so the first call shows that one absent file neither fails
    // the start nor keeps the library from being copied.
    fs::remove(shipped_ + "/SOLK.OVR");
    ASSERT_EQ(prepareDataFolder(folder, shipped_, false), "");
    ASSERT_EQ(prepareDataFolder(scratch_ + "/other", "", false), "");
    EXPECT_EQ(readBytes(folder + "/SOLK.BIB"), library_);
    EXPECT_FALSE(fs::exists(folder + "/SOLK.OVR"));
    for (const std::string& made : {folder, scratch_ + "/other"}) {
        EXPECT_EQ(fs::file_size(made + "/SOLK.PAR"), 56000u) << made;
        EXPECT_EQ(fs::file_size(made + "/SOLK.CFG"), 14u) << made;
    }
}

TEST_F(DataFolder, AFolderThatCannotBeMadeIsNamedWithTheReason) {
    writeBytes(scratch_ + "/file", {1});
    // A plain file stands in the way, once as the parent and once as the folder itself. Both must
    // give the same reason, although mkdir on an existing file would itself report "File exists".
    struct {
        std::string folder;
        const char* message;
    } cases[] = {
        {scratch_ + "/file/kelvo", "cannot make the data folder: Not a directory"},
        {scratch_ + "/file", "cannot make the data folder: Not a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prepareDataFolder(c.folder, shipped_, false),
                  "kelvo: " + c.folder + ": " + c.message);
    }
    EXPECT_EQ(readBytes(scratch_ + "/file"), Bytes{1});
}

TEST_F(DataFolder, AFolderThatCannotBeWrittenIsNamedWithTheReason) {
    // Permission bits do not hold root back, so the refusal expected below would not come.
    if (geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
    const std::string folder = scratch_ + "/locked";
    fs::create_directory(folder);
    // With read and execute but no write permission the folder can be entered and listed, but
    // nothing can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(prepareDataFolder(folder, shipped_, false),
              "kelvo: " + folder + ": cannot write in the data folder: Permission denied");
    // Write permission comes back before the teardown, which could not delete anything left inside
    // without it.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DataFolder, TheChosenFolderIsMadeAndEnteredWithTheLocalesLanguage) {
    // The value is copied into a string because the setenv below may invalidate the pointer that
    // getenv returned.
    const std::string lcAll = std::getenv("LC_ALL") != nullptr ? std::getenv("LC_ALL") : "";
    // LC_ALL outranks the other locale variables, so the result does not depend on the locale of
    // the machine running the test.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    const std::string result = enterDataFolder("chosen");
    // The variable is restored before the first assertion, since a failing ASSERT leaves the
    // function at once and the French locale would reach later tests.
    if (lcAll.empty())
        unsetenv("LC_ALL");
    else
        setenv("LC_ALL", lcAll.c_str(), 1);
    ASSERT_EQ(result, "");
    // The relative name was resolved against the scratch folder, and the process now stands inside
    // the new folder; the bare file names below rely on that.
    EXPECT_EQ(fs::current_path(), fs::path(scratch_) / "chosen");
    EXPECT_EQ(readBytes("SOLK.CFG"), firstSettings(0));
    EXPECT_EQ(fs::file_size("SOLK.PAR"), 56000u);
}

// What the program reads of SOLK.<extension> in the current folder (or of
// its stand-in); empty when it opens none.
Bytes dataFileBytes(const char* extension) {
    FILE* file = openDataFile(extension, FileAccess::READ_BYTES);
    if (file == nullptr) return {};
    Bytes bytes;
    // `c` is an int so that a byte 0xFF stays distinct from EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(file);
    return bytes;
}

TEST_F(DataFolder, AFolderOfTheUsersOwnReadsTheShippedFilesItLacksWhereTheyAre) {
    const Bytes ownLibrary = textBytes("C4C3\r\n");
    const Bytes ownSettings = {0x31, 0x42, 0x35, 0x31, 0x0B, 0x0C, 0x0D,
                               0x02, 0x01, 0x00, 0x2E, 0x2E, 0x2E, 0x2E};
    // A file of the user's own wins over the shipped one of that name, and the others are still
    // lent. A folder named SOLK.OVR also takes the name, so the database then reads as empty
    // instead of coming from the shipped folder.
    struct {
        const char* name;
        std::vector<const char*> files; // besides SOLK.PAR
        Bytes library, database;
        int language; // 0 French, 1 English
    } cases[] = {
        {"only a games file", {}, library_, database_, 1},
        {"its own library", {"SOLK.BIB"}, ownLibrary, database_, 1},
        {"its own settings (French)", {"SOLK.CFG"}, library_, database_, 0},
        {"a folder named SOLK.OVR", {"SOLK.OVR"}, library_, {}, 1},
    };
    for (const auto& c : cases) {
        const std::string own = scratch_ + "/own";
        fs::create_directory(own);
        fs::current_path(own);
        writeBytes("SOLK.PAR", Bytes(56000, 0));
        for (const std::string name : c.files) {
            if (name == "SOLK.BIB") writeBytes(name, ownLibrary);
            if (name == "SOLK.CFG") writeBytes(name, ownSettings);
            if (name == "SOLK.OVR") fs::create_directory(name);
        }
        // With false for the locale, settings that are lacking give English (1). The user's own
        // SOLK.CFG has 0 in byte 9 and so gives French all the same.
        lendShippedFiles(shipped_, false);
        EXPECT_EQ(dataFileBytes("BIB"), c.library) << c.name;
        EXPECT_EQ(dataFileBytes("OVR"), c.database) << c.name;
        loadSettings();
        EXPECT_EQ(settings.language, c.language) << c.name;
        // Nothing is made in the folder; the installed files are as they were.
        EXPECT_EQ(std::distance(fs::directory_iterator(own), fs::directory_iterator()),
                  static_cast<long>(1 + c.files.size()))
            << c.name;
        EXPECT_EQ(readBytes(shipped_ + "/SOLK.BIB"), library_);
        // The next case, and the plain folder after the loop, must start without what was loaded
        // here. The current folder is left before it is removed, as every case makes it anew under
        // the same name.
        resetSettings();
        fs::current_path(scratch_);
        fs::remove_all(own);
    }
    // Without the lending, the classic start: no library, no database,
    // French.
    fs::create_directory("plain");
    fs::current_path("plain");
    writeBytes("SOLK.PAR", Bytes(56000, 0));
    EXPECT_TRUE(dataFileBytes("BIB").empty());
    EXPECT_TRUE(dataFileBytes("OVR").empty());
    loadSettings();
    // The same lone games file gave language 1 in the first case above, so the English default
    // comes with the lending and not from loadSettings alone.
    EXPECT_EQ(settings.language, 0);
}

TEST_F(DataFolder, ANotInstalledProgramPlaysInTheCurrentFolderAsAlways) {
    // The tests run from the build tree, where no share/kelvo lies next to
    // the program: an empty current folder stays the one to play in.
    ASSERT_EQ(shippedDataFolder(), "");
    // Unlike a folder chosen by name, this neither changes the current folder nor makes a games
    // file in it.
    EXPECT_EQ(enterDataFolder(""), "");
    EXPECT_EQ(fs::current_path(), fs::path(scratch_));
    EXPECT_FALSE(fs::exists("SOLK.PAR"));
}

} // namespace

} // namespace kelvo
