// Saving in place with a lock and a rollback journal, and settling what a
// cut save left behind. The journal's bytes are in journal.cpp; the
// platform opens, locks, reads and writes the files.
#include "files/in_place_save.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/journal.h"
#include "platform/disk_file.h"
#include "platform/folder.h"

namespace kelvo {

namespace {

const char* lastName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? path : slash + 1;
}

// The process id in "<name>.<pid>.tmp", the name of a journal of `path`
// (and of the copies older versions saved through); 0 for any other name.
int64_t journalProcess(const char* path, const char* entry) {
    const char* base = lastName(path);
    const size_t length = std::strlen(base);
    if (std::strncmp(entry, base, length) != 0 || entry[length] != '.') return 0;
    const char* digits = entry + length + 1;
    const char* at = digits;
    int64_t id = 0;
    for (; *at >= '0' && *at <= '9' && at - digits < 18; ++at) id = id * 10 + (*at - '0');
    if (at == digits || std::strcmp(at, ".tmp") != 0) return 0;
    return id;
}

std::string journalPath(const char* path) {
    return std::string(path) + "." + std::to_string(currentProcessId()) + ".tmp";
}

bool readJournal(const DiskFile& file, Journal& journal) {
    const int64_t size = file.size();
    if (size <= 0 || size > static_cast<int64_t>(MAX_JOURNAL_BYTES)) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    return file.readAt(0, bytes.data(), bytes.size()) == size &&
           decodeJournal(bytes.data(), bytes.size(), journal);
}

// Whether every range holds what the save put there.
bool landed(const DiskFile& file, const Journal& journal) {
    for (const JournalRange& range : journal.ranges) {
        std::vector<uint8_t> now(range.after.size());
        if (file.readAt(range.offset, now.data(), now.size()) != static_cast<int64_t>(now.size()) ||
            now != range.after)
            return false;
    }
    return true;
}

// Every range and the size as they were before the save; then on the disk.
bool rollBack(DiskFile& file, const Journal& journal) {
    bool restored = true;
    for (const JournalRange& range : journal.ranges) {
        const int64_t held = std::clamp<int64_t>(journal.sizeBefore - range.offset, 0,
                                                 static_cast<int64_t>(range.before.size()));
        if (held > 0)
            restored = file.writeAt(range.offset, range.before.data(), static_cast<size_t>(held)) &&
                       restored;
    }
    const int64_t size = file.size();
    if (size < 0 || (size > journal.sizeBefore && !file.truncate(journal.sizeBefore)))
        restored = false;
    return file.sync() && restored;
}

// A save that landed whole, finished: the size it was to leave.
bool complete(DiskFile& file, const Journal& journal) {
    const int64_t size = file.size();
    if (size < 0 || (size > journal.sizeAfter && !file.truncate(journal.sizeAfter))) return false;
    return file.sync();
}

// Settles what cut saves left beside `path` (opened for writing, locked).
// False when a journal of this file stays that this process may not
// settle: a save now could later be undone by it.
bool settleLeftovers(const char* path, DiskFile& file) {
    const FileIdentity identity = file.identity();
    bool clear = true;
    forEachNameBeside(path, [&](const char* entry) {
        const int64_t process = journalProcess(path, entry);
        if (process == 0) return;
        const std::string leftover = pathBeside(path, entry);
        const bool dead = process == currentProcessId() || !processExists(process);
        DiskFile journalFile;
        Journal journal;
        if (!journalFile.openForReading(leftover.c_str(), false) ||
            !readJournal(journalFile, journal) || journal.device != identity.device ||
            journal.inode != identity.inode) {
            // Not a journal of this file: a whole-file copy an older version
            // saved through, half a journal (its save never touched the
            // file), or a journal of a file since replaced. A process that
            // runs may still be writing it.
            if (dead) removeFile(leftover.c_str());
            return;
        }
        // Under a real lock the journal's save is over, whoever made it: a
        // save holds the lock until its journal is gone.
        if (!file.lockHeld() && !dead) return;
        const uint32_t maker = journalFile.identity().owner;
        if (!userMayWrite(maker, identity)) {
            // Not made by anyone who could write the file: never applied.
            removeFile(leftover.c_str());
            return;
        }
        if (!mayRemoveBeside(path, maker)) {
            clear = false;
            return;
        }
        const bool settled =
            landed(file, journal) ? complete(file, journal) : rollBack(file, journal);
        if (!settled || !removeFile(leftover.c_str())) {
            clear = false;
            return;
        }
        syncFolderOf(path);
    });
    return clear;
}

// The journal on the disk, its name too, before the file is touched. False
// (and nothing left) when it cannot be made.
bool makeJournal(DiskFile& journalFile, const std::string& name, const std::vector<uint8_t>& bytes,
                 const char* path) {
    if (!journalFile.create(name.c_str(), 0600)) return false;
    if (journalFile.writeAt(0, bytes.data(), bytes.size()) && journalFile.sync()) {
        syncFolderOf(path);
        return true;
    }
    journalFile.close();
    removeFile(name.c_str());
    return false;
}

void dropJournal(DiskFile& journalFile, const std::string& name, const char* path) {
    // Should the name stay (the folder changed meanwhile), an empty journal
    // is no journal.
    if (!removeFile(name.c_str())) {
        journalFile.truncate(0);
        journalFile.sync();
    }
    syncFolderOf(path);
}

bool soundRanges(const ByteRange* ranges, int count, int64_t sizeAfter) {
    if (ranges == nullptr || count <= 0 || count > MAX_JOURNAL_RANGES) return false;
    int64_t end = 0;
    for (int i = 0; i < count; ++i) {
        const ByteRange& range = ranges[i];
        if (range.bytes == nullptr || range.count == 0 || range.count > MAX_JOURNAL_RANGE ||
            range.offset < end || range.offset > INT64_MAX / 2)
            return false;
        end = range.offset + static_cast<int64_t>(range.count);
    }
    return sizeAfter < 0 || sizeAfter >= end;
}

} // namespace

bool saveInPlace(const char* path, const ByteRange* ranges, int count, int64_t sizeAfter,
                 bool createWhenMissing) {
    if (path == nullptr || !soundRanges(ranges, count, sizeAfter)) return false;
    // Step 1. The file as it may be written; a missing one is created only
    // when asked (and opened as another saver's if it made it first).
    DiskFile file;
    if (!file.openForWriting(path)) {
        if (!file.wasMissing() || !createWhenMissing) return false;
        if (!file.create(path, 0666) && !file.openForWriting(path)) return false;
    }
    // Step 2. One saver at a time, from reading the bytes the save replaces
    // until it is on the disk.
    if (!file.lock(FileLock::EXCLUSIVE, SAVE_LOCK_WAIT_MILLISECONDS)) return false;
    // Step 3. What cut saves left.
    if (!settleLeftovers(path, file)) return false;

    // Step 4. The journal: each range before and after.
    const FileIdentity identity = file.identity();
    Journal journal;
    journal.device = identity.device;
    journal.inode = identity.inode;
    journal.sizeBefore = file.size();
    if (journal.sizeBefore < 0) return false;
    int64_t end = journal.sizeBefore;
    for (int i = 0; i < count; ++i) {
        JournalRange range;
        range.offset = ranges[i].offset;
        range.before.assign(ranges[i].count, 0); // zero where the file does not reach
        if (file.readAt(range.offset, range.before.data(), range.before.size()) < 0) return false;
        range.after.assign(ranges[i].bytes, ranges[i].bytes + ranges[i].count);
        end = std::max(end, range.offset + static_cast<int64_t>(ranges[i].count));
        journal.ranges.push_back(std::move(range));
    }
    journal.sizeAfter = sizeAfter >= 0 ? sizeAfter : end;
    const std::vector<uint8_t> bytes = encodeJournal(journal);
    if (bytes.empty()) return false;
    const std::string journalName = journalPath(path);
    DiskFile journalFile;
    const bool journaled = makeJournal(journalFile, journalName, bytes, path);

    // Step 5. The ranges in place, the size, all of it on the disk; after
    // the first failure nothing more is written and the file is put back.
    bool saved = true;
    for (int i = 0; i < count && saved; ++i)
        saved = file.writeAt(ranges[i].offset, ranges[i].bytes, ranges[i].count);
    if (saved && file.size() > journal.sizeAfter) saved = file.truncate(journal.sizeAfter);
    saved = saved && file.sync();
    const bool asItWas = saved || rollBack(file, journal);

    // Step 6. The journal goes, unless the file could not be put back: then
    // it is what puts the file right later.
    if (journaled && asItWas) dropJournal(journalFile, journalName, path);
    return saved;
}

void settleJournalsBeside(const char* path) {
    // Most reads find nothing to settle and open nothing for writing.
    bool leftover = false;
    forEachNameBeside(
        path, [&](const char* entry) { leftover = leftover || journalProcess(path, entry) != 0; });
    if (!leftover) return;
    DiskFile file;
    if (!file.openForWriting(path) || !file.lock(FileLock::EXCLUSIVE, 0) || !file.lockHeld())
        return;
    settleLeftovers(path, file);
}

} // namespace kelvo
