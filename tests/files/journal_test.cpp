// The rollback journal: its bytes, and what the next saver does with a
// journal that a cut save left beside SOLK.PAR -- keeps a save that landed
// whole, undoes one that did not (a batch wholly), ignores half a journal
// and another file's journal, leaves alone what is not plainly the owner's
// own, and never saves over a journal it may not settle; a reader sees the
// file as settled and changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"
#include "files/in_place_save.h"
#include "files/journal.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

using Bytes = std::vector<uint8_t>;

Bytes record(uint8_t seed) {
    Bytes bytes(GAME_RECORD_SIZE);
    for (int i = 0; i < GAME_RECORD_SIZE; ++i) bytes[i] = static_cast<uint8_t>(seed * 3 + i);
    return bytes;
}

Bytes fileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const char* name, const Bytes& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void putSlot(Bytes& file, int slot, const Bytes& content) {
    if (file.size() < size_t(slot + 1) * GAME_RECORD_SIZE)
        file.resize(size_t(slot + 1) * GAME_RECORD_SIZE);
    std::copy(content.begin(), content.end(), file.begin() + slot * GAME_RECORD_SIZE);
}

// A journal of this process: of a save that is over, as one of a process
// that was killed.
std::string leftoverName() {
    return "SOLK.PAR." + std::to_string(getpid()) + ".tmp";
}

// A journal of SOLK.PAR as it is now: slot -> (before, after).
Journal journalOf(const std::vector<std::array<int, 3>>& slots, int64_t sizeBefore) {
    struct stat info {};
    stat("SOLK.PAR", &info);
    Journal journal;
    journal.device = info.st_dev;
    journal.inode = info.st_ino;
    journal.sizeBefore = sizeBefore;
    journal.sizeAfter = sizeBefore;
    for (const auto& [slot, before, after] : slots) {
        JournalRange range;
        range.offset = int64_t{slot} * GAME_RECORD_SIZE;
        range.before =
            before == 0 ? Bytes(GAME_RECORD_SIZE, 0) : record(static_cast<uint8_t>(before));
        range.after = record(static_cast<uint8_t>(after));
        journal.sizeAfter = std::max<int64_t>(journal.sizeAfter, range.offset + GAME_RECORD_SIZE);
        journal.ranges.push_back(range);
    }
    return journal;
}

int namesBeside() {
    int names = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() != "SOLK.PAR") ++names;
    return names;
}

} // namespace

TEST(Journal, ItsBytesDecodeAsWrittenAndNothingElseDoes) {
    Journal journal;
    journal.device = 0x0102030405060708;
    journal.inode = 77;
    journal.sizeBefore = 56000;
    journal.sizeAfter = 56000;
    journal.ranges = {{112, Bytes(112, 1), Bytes(112, 2)}, {4032, Bytes(112, 3), Bytes(112, 4)}};
    const Bytes bytes = encodeJournal(journal);
    ASSERT_EQ(bytes.size(), 44u + 2 * (12 + 224) + 8);
    Journal read;
    ASSERT_TRUE(decodeJournal(bytes.data(), bytes.size(), read));
    EXPECT_EQ(encodeJournal(read), bytes);

    struct Case {
        const char* what;
        size_t at;     // a byte changed here, or
        size_t length; // the bytes cut to this length
    } cases[] = {
        {"cut before the checksum", 0, bytes.size() - 8},
        {"cut by one byte", 0, bytes.size() - 1},
        {"a byte of the first range changed", 60, bytes.size()},
        {"the marker changed", 2, bytes.size()},
        {"empty", 0, 0},
    };
    for (const Case& c : cases) {
        Bytes damaged(bytes.begin(), bytes.begin() + static_cast<long>(c.length));
        if (c.length == bytes.size()) damaged[c.at] ^= 0x40;
        EXPECT_FALSE(decodeJournal(damaged.data(), damaged.size(), read)) << c.what;
    }
    Journal overlapping = journal;
    overlapping.ranges[1].offset = 150;
    EXPECT_TRUE(encodeJournal(overlapping).empty());
    overlapping.ranges.clear();
    EXPECT_TRUE(encodeJournal(overlapping).empty());
}

TEST(Journal, ALeftoverIsSettledByTheNextSaveOrRead) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> journal; // slot, before, after (0: zeros)
        std::vector<std::array<int, 2>> landed;  // slot, content the cut save left
        std::vector<std::array<int, 2>> settled; // slot, content after settling
        bool cutShort = false;                   // the journal is half written
        bool anotherFile = false;
    } cases[] = {
        {"a save that landed whole is kept", {{5, 0, 9}}, {{5, 9}}, {{5, 9}}},
        {"a save that did not land stays undone", {{5, 0, 9}}, {}, {{5, 0}}},
        {"a batch that landed in part is undone wholly",
         {{5, 0, 9}, {36, 4, 8}, {300, 0, 7}},
         {{5, 9}, {36, 8}},
         {{5, 0}, {36, 4}, {300, 0}}},
        {"a batch that landed whole is kept",
         {{5, 0, 9}, {36, 4, 8}},
         {{5, 9}, {36, 8}},
         {{5, 9}, {36, 8}}},
        {"a slot neither old nor new is put back", {{36, 4, 8}}, {{36, 6}}, {{36, 4}}},
        {"half a journal: its save never touched the file",
         {{5, 0, 9}},
         {{36, 6}},
         {{5, 0}, {36, 6}},
         true},
        {"another file's journal is not applied", {{36, 4, 8}}, {{36, 6}}, {{36, 6}}, false, true},
    };
    for (const bool byReading : {false, true}) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(c.what) + (byReading ? ", by reading" : ", by saving");
            enterScratchFolder();
            Bytes file(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, 0);
            for (const auto& [slot, before, after] : c.journal)
                if (before != 0) putSlot(file, slot, record(static_cast<uint8_t>(before)));
            writeBytes("SOLK.PAR", file);
            Journal journal = journalOf(c.journal, static_cast<int64_t>(file.size()));
            if (c.anotherFile) journal.inode += 1;
            Bytes journalBytes = encodeJournal(journal);
            if (c.cutShort) journalBytes.resize(journalBytes.size() / 2);
            writeBytes(leftoverName().c_str(), journalBytes);
            // What the cut save left in the file.
            for (const auto& [slot, content] : c.landed)
                putSlot(file, slot, record(static_cast<uint8_t>(content)));
            writeBytes("SOLK.PAR", file);

            Bytes settled = file;
            if (!byReading) {
                ASSERT_TRUE(writeGameSlot(450, record(1).data())) << what;
                putSlot(settled, 450, record(1));
            }
            for (const auto& [slot, content] : c.settled)
                putSlot(settled, slot,
                        content == 0 ? Bytes(GAME_RECORD_SIZE, 0)
                                     : record(static_cast<uint8_t>(content)));
            if (byReading) {
                // A reader sees the file as settled and leaves the disk as it is.
                FILE* games = openGameFile();
                ASSERT_NE(games, nullptr) << what;
                Bytes seen;
                for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
                    uint8_t slotBytes[GAME_RECORD_SIZE];
                    readGameSlot(games, slot, slotBytes);
                    seen.insert(seen.end(), slotBytes, slotBytes + GAME_RECORD_SIZE);
                }
                std::fclose(games);
                EXPECT_EQ(seen, settled) << what;
                EXPECT_EQ(fileBytes("SOLK.PAR"), file) << what << ": the reader changed the file";
                EXPECT_EQ(namesBeside(), 1) << what << ": the reader removed the journal";
            } else {
                EXPECT_EQ(fileBytes("SOLK.PAR"), settled) << what;
                EXPECT_EQ(namesBeside(), 0) << what << ": the journal stayed";
            }
        }
    }
}

// A save that lengthened the file and did not land: the length goes too.
TEST(Journal, AnUndoneSaveTakesBackTheLengthItAdded) {
    enterScratchFolder();
    Bytes file(10 * GAME_RECORD_SIZE, 0);
    writeBytes("SOLK.PAR", file);
    const Journal journal = journalOf({{20, 0, 9}}, static_cast<int64_t>(file.size()));
    writeBytes(leftoverName().c_str(), encodeJournal(journal));
    Bytes lengthened = file;
    putSlot(lengthened, 20, Bytes(GAME_RECORD_SIZE, 0xEE)); // neither old nor new
    writeBytes("SOLK.PAR", lengthened);
    ASSERT_TRUE(writeGameSlot(3, record(2).data()));
    putSlot(file, 3, record(2));
    EXPECT_EQ(fileBytes("SOLK.PAR"), file);
}

// Shared folders: a journal is settled only when it is plainly the file
// owner's own; whatever else looks like one -- another user's, one that
// others may write, one with a second name, one reaching past the games
// file, half of one -- is left alone with one warning and stops no save.
// A journal of the owner's that the saver may not remove stops its save.
TEST(Journal, OtherUsersJournals) {
    const uint32_t other = secondUser();
    if (other == 0) GTEST_SKIP() << "needs root, to act as a second user";
    std::vector<std::string> warnings;
    setJournalWarnings([&](const std::string& text) { warnings.push_back(text); });
    Bytes file(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, 0);
    putSlot(file, 36, record(4));
    enum Maker { ROOT, OTHER };
    struct Case {
        const char* what;
        Maker maker;
        unsigned mode;
        bool folderShared; // sticky and open to all (else group-writable)
        bool fileShared;   // the games file open to the second user
        bool secondName;
        bool cutShort;
        int64_t offset; // of the journal's range
    } cases[] = {
        {"the other user's, in a sticky folder", OTHER, 0644, true, false, false, false, 36 * 112},
        {"the other user's, beside a shared file", OTHER, 0600, true, true, false, false, 36 * 112},
        {"the other user's, in a group folder", OTHER, 0600, false, true, false, false, 36 * 112},
        {"half of one, the other user's", OTHER, 0600, true, true, false, true, 36 * 112},
        {"the owner's, that others may write", ROOT, 0666, true, false, false, false, 36 * 112},
        {"the owner's, with a second name", ROOT, 0600, true, false, true, false, 36 * 112},
        {"the owner's, reaching past the file", ROOT, 0600, true, false, false, false,
         int64_t{1} << 41},
    };
    for (const Case& c : cases) {
        const std::string folder = enterScratchFolder();
        chmod(folder.c_str(), c.folderShared ? 01777 : 0775);
        if (!c.folderShared) chown(folder.c_str(), 0, getpwuid(other)->pw_gid);
        writeBytes("SOLK.PAR", file);
        chmod("SOLK.PAR", c.fileShared ? 0666 : 0644);
        Journal journal = journalOf({{36, 4, 8}}, static_cast<int64_t>(file.size()));
        journal.ranges[0].offset = c.offset;
        journal.sizeAfter = std::max<int64_t>(journal.sizeAfter, c.offset + GAME_RECORD_SIZE);
        Bytes bytes = encodeJournal(journal);
        if (c.cutShort) bytes.resize(bytes.size() / 2);
        // A name no running process has.
        const std::string planted = "SOLK.PAR.999999999.tmp";
        const auto plant = [&] {
            writeBytes(planted.c_str(), bytes);
            return chmod(planted.c_str(), c.mode) == 0;
        };
        ASSERT_TRUE(c.maker == OTHER ? runAs(other, plant) : plant()) << c.what;
        if (c.secondName) {
            ASSERT_EQ(link(planted.c_str(), "elsewhere"), 0);
        }
        warnings.clear();

        Bytes saved = file;
        putSlot(saved, 450, record(1));
        EXPECT_TRUE(writeGameSlot(450, record(1).data())) << c.what << ": the save was stopped";
        EXPECT_EQ(fileBytes("SOLK.PAR"), saved) << c.what << ": the journal was applied";
        EXPECT_EQ(fileBytes(planted.c_str()), bytes) << c.what << ": the journal was touched";
        ASSERT_EQ(warnings.size(), 1u) << c.what << " " << testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find(planted), std::string::npos) << warnings[0];
        if (c.fileShared) {
            EXPECT_TRUE(runAs(other, [] { return writeGameSlot(451, record(2).data()); }))
                << c.what << ": the other user's save was stopped";
        }
    }

    // A shared games file: the owner's journal in the sticky folder, which
    // the other user may not remove, stops the other user's save.
    enterScratchFolder();
    chmod(".", 01777);
    writeBytes("SOLK.PAR", file);
    chmod("SOLK.PAR", 0666);
    const std::string rootsJournal = leftoverName();
    writeBytes(rootsJournal.c_str(),
               encodeJournal(journalOf({{36, 6, 8}}, static_cast<int64_t>(file.size()))));
    chmod(rootsJournal.c_str(), 0600);
    EXPECT_TRUE(runAs(other, [] { return !writeGameSlot(451, record(2).data()); }));
    EXPECT_EQ(fileBytes("SOLK.PAR"), file);
    EXPECT_TRUE(std::filesystem::exists(rootsJournal));
    setJournalWarnings(nullptr);
}

} // namespace kelvo
