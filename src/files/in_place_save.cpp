// Saving in place with a lock and a rollback journal, and settling what a
// cut save left behind. The journal's bytes are in journal.cpp; the
// platform opens, locks, reads and writes the files.
#include "files/in_place_save.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "files/journal.h"
#include "platform/disk_file.h"
#include "platform/folder.h"
#include "platform/output_file.h"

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

// --- what lies beside the file ------------------------------------------

std::function<void(const std::string&)>& warningSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// One warning per file and process (`key` tells the file).
void warnOnce(const std::string& name, const std::string& key, const std::string& text) {
    static std::set<std::string> warned;
    if (!warned.insert(key).second || !warningSink()) return;
    warningSink()(name + ": " + text);
}

enum class Beside {
    OTHER,       // not a journal's name, or gone meanwhile
    IN_PROGRESS, // a running save's, on a file system without locks
    STRAY,       // the owner's, but no journal of this file: removable once its maker is gone
    FOREIGN,     // not plainly the owner's own: never read further, never touched
    UNREADABLE,  // the owner's, but this user may not read it
    JOURNAL,     // a journal of this file to settle
};

struct Leftover {
    Beside kind = Beside::OTHER;
    std::string path;
    std::string why; // FOREIGN: why it is left alone
    std::string key; // which file it is, for the warning
    bool makerGone = false;
    Journal journal; // JOURNAL
};

// Whether every range and size of the journal lies inside a file that
// this program saves in place.
bool insideSavedFile(const Journal& journal) {
    if (journal.sizeAfter > LARGEST_SAVED_FILE) return false;
    for (const JournalRange& range : journal.ranges) {
        if (range.offset + static_cast<int64_t>(range.before.size()) > LARGEST_SAVED_FILE)
            return false;
    }
    return true;
}

// What the name `entry` beside `path` is, for a file of identity `file`
// (locked when `lockHeld`). A journal is the owner's own only when it is
// a regular file of one link (no second name elsewhere that someone else
// made), the file's owner's, and nobody else may write it.
Leftover examine(const char* path, const char* entry, const FileIdentity& file, bool lockHeld) {
    Leftover leftover;
    const int64_t process = journalProcess(path, entry);
    if (process == 0) return leftover;
    leftover.path = pathBeside(path, entry);
    leftover.key = leftover.path;
    leftover.makerGone = process == currentProcessId() || !processExists(process);
    // Under a real lock the journal's save is over, whoever made it: a save
    // holds the lock until its journal is gone.
    if (!lockHeld && !leftover.makerGone) {
        leftover.kind = Beside::IN_PROGRESS;
        return leftover;
    }
    // Step 1. The name itself: the owner's regular file of one name, that
    // nobody else may write.
    FileIdentity made;
    const NameKind kind = lookAtName(leftover.path.c_str(), made);
    if (kind == NameKind::MISSING) return leftover;
    leftover.kind = Beside::FOREIGN;
    if (kind != NameKind::REGULAR) {
        leftover.why = "not a regular file";
        return leftover;
    }
    leftover.key = std::to_string(made.device) + ":" + std::to_string(made.inode);
    if (made.owner != file.owner) {
        leftover.why = "not a journal of the file's owner";
        return leftover;
    }
    if ((made.mode & 0022) != 0) {
        leftover.why = "others may write it";
        return leftover;
    }
    if (made.links != 1) {
        leftover.why = "it has other names";
        return leftover;
    }
    // Step 2. Its bytes, from the file looked at. The owner's journal that
    // this user may not read is one it may not settle.
    DiskFile journalFile;
    if (!journalFile.openForReading(leftover.path.c_str(), false) ||
        journalFile.identity().inode != made.inode ||
        journalFile.identity().device != made.device) {
        leftover.kind = Beside::UNREADABLE;
        return leftover;
    }
    if (!readJournal(journalFile, leftover.journal) || leftover.journal.device != file.device ||
        leftover.journal.inode != file.inode) {
        // A whole-file copy an older version saved through, half a journal
        // (its save never touched the file), or a journal of a file since
        // replaced.
        leftover.kind = Beside::STRAY;
        return leftover;
    }
    if (!insideSavedFile(leftover.journal)) {
        leftover.why =
            "it reaches past the " + std::to_string(LARGEST_SAVED_FILE) + " bytes of a games file";
        return leftover;
    }
    leftover.kind = Beside::JOURNAL;
    return leftover;
}

// Settles what cut saves left beside `path` (opened for writing, locked).
// Whatever is not the owner's own is left alone and warned of. False when
// a journal of the file stays that this process may not settle (it may not
// remove it: applied now, it would be applied again after later saves and
// undo them; not applied, it could undo a save made now), or could not be
// applied.
bool settleLeftovers(const char* path, DiskFile& file) {
    const FileIdentity identity = file.identity();
    bool settledAll = true;
    forEachNameBeside(path, [&](const char* entry) {
        const Leftover leftover = examine(path, entry, identity, file.lockHeld());
        switch (leftover.kind) {
        case Beside::OTHER:
        case Beside::IN_PROGRESS: return;
        case Beside::FOREIGN:
            warnOnce(leftover.path, leftover.key, leftover.why + "; left as it is");
            return;
        case Beside::STRAY:
            if (leftover.makerGone) removeFile(leftover.path.c_str());
            return;
        case Beside::UNREADABLE:
        case Beside::JOURNAL: break;
        }
        if (leftover.kind == Beside::UNREADABLE || !mayRemoveBeside(path, identity.owner)) {
            warnOnce(leftover.path, leftover.key,
                     "a cut save's journal that only its owner may settle; "
                     "nothing is saved until then");
            settledAll = false;
            return;
        }
        const Journal& journal = leftover.journal;
        const bool settled =
            landed(file, journal) ? complete(file, journal) : rollBack(file, journal);
        if (!settled || !removeFile(leftover.path.c_str())) {
            settledAll = false;
            return;
        }
        syncFolderOf(path);
    });
    return settledAll;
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

// Step 1 of every save: the file as it may be written (a missing one
// created only when asked, and opened as another saver's if it made it
// first), locked, and what cut saves left settled.
bool openForSaving(const char* path, bool createWhenMissing, DiskFile& file) {
    if (!file.openForWriting(path)) {
        if (!file.wasMissing() || !createWhenMissing) return false;
        if (!file.create(path, 0666) && !file.openForWriting(path)) return false;
    }
    protectFromOutputs(path);
    // One saver at a time, from reading the bytes the save replaces until
    // it is on the disk.
    if (!file.lock(FileLock::EXCLUSIVE, SAVE_LOCK_WAIT_MILLISECONDS)) return false;
    return settleLeftovers(path, file);
}

// Steps 2 to 4 of a save into the open, locked file: the journal, the
// ranges in place, the journal gone.
bool writeSaved(const char* path, DiskFile& file, const ByteRange* ranges, int count,
                int64_t sizeAfter) {
    // Step 2. The journal: each range before and after.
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

    // Step 3. The ranges in place, the size, all of it on the disk; after
    // the first failure nothing more is written and the file is put back.
    bool saved = true;
    for (int i = 0; i < count && saved; ++i)
        saved = file.writeAt(ranges[i].offset, ranges[i].bytes, ranges[i].count);
    if (saved && file.size() > journal.sizeAfter) saved = file.truncate(journal.sizeAfter);
    saved = saved && file.sync();
    const bool asItWas = saved || rollBack(file, journal);

    // Step 4. The journal goes, unless the file could not be put back: then
    // it is what puts the file right later.
    if (journaled && asItWas) dropJournal(journalFile, journalName, path);
    return saved;
}

// The first bytes of the file as the journals beside it would leave it
// once settled; false when no journal is to be settled (the file is read
// as it is).
bool settledCopy(const char* path, const DiskFile& file, bool lockHeld,
                 std::vector<uint8_t>& copy) {
    const FileIdentity identity = file.identity();
    const int64_t size = file.size();
    if (size < 0) return false;
    copy.assign(static_cast<size_t>(std::min(size, LARGEST_SAVED_FILE)), 0);
    if (file.readAt(0, copy.data(), copy.size()) != static_cast<int64_t>(copy.size())) return false;
    const LockedRead read = [&copy](int64_t offset, void* bytes, size_t count) -> int64_t {
        if (offset < 0) return -1;
        const size_t start = std::min(copy.size(), static_cast<size_t>(offset));
        const size_t got = std::min(count, copy.size() - start);
        std::memcpy(bytes, copy.data() + start, got);
        return static_cast<int64_t>(got);
    };
    bool applied = false;
    forEachNameBeside(path, [&](const char* entry) {
        const Leftover leftover = examine(path, entry, identity, lockHeld);
        if (leftover.kind == Beside::FOREIGN)
            warnOnce(leftover.path, leftover.key, leftover.why + "; left as it is");
        if (leftover.kind != Beside::JOURNAL) return;
        const Journal& journal = leftover.journal;
        bool whole = true;
        for (const JournalRange& range : journal.ranges) {
            std::vector<uint8_t> now(range.after.size(), 0);
            read(range.offset, now.data(), now.size());
            whole = whole && now == range.after;
        }
        // A save that landed is kept; one that did not is undone.
        const int64_t keptSize = whole ? journal.sizeAfter : journal.sizeBefore;
        if (!whole) {
            for (const JournalRange& range : journal.ranges) {
                const size_t held = static_cast<size_t>(
                    std::clamp<int64_t>(journal.sizeBefore - range.offset, 0,
                                        static_cast<int64_t>(range.before.size())));
                if (static_cast<size_t>(range.offset) + held > copy.size())
                    copy.resize(static_cast<size_t>(range.offset) + held, 0);
                std::memcpy(copy.data() + range.offset, range.before.data(), held);
            }
        }
        if (static_cast<int64_t>(copy.size()) > keptSize)
            copy.resize(static_cast<size_t>(keptSize));
        applied = true;
    });
    return applied;
}

} // namespace

bool saveInPlace(const char* path, const ByteRange* ranges, int count, int64_t sizeAfter,
                 bool createWhenMissing) {
    if (path == nullptr || !soundRanges(ranges, count, sizeAfter)) return false;
    DiskFile file;
    return openForSaving(path, createWhenMissing, file) &&
           writeSaved(path, file, ranges, count, sizeAfter);
}

PlannedSave savePlannedInPlace(const char* path, const SavePlan& plan) {
    if (path == nullptr) return PlannedSave::FAILED;
    DiskFile file;
    if (!openForSaving(path, false, file)) return PlannedSave::FAILED;
    // The plan sees the file as it is now, under the lock.
    std::vector<PlannedRange> planned;
    const LockedRead read = [&file](int64_t offset, void* bytes, size_t count) {
        return file.readAt(offset, bytes, count);
    };
    if (!plan(read, planned)) return PlannedSave::DECLINED;
    if (planned.empty()) return PlannedSave::SAVED;
    std::vector<ByteRange> ranges;
    for (const PlannedRange& range : planned)
        ranges.push_back({range.offset, range.bytes.data(), range.bytes.size()});
    const int count = static_cast<int>(ranges.size());
    if (!soundRanges(ranges.data(), count, -1)) return PlannedSave::FAILED;
    return writeSaved(path, file, ranges.data(), count, -1) ? PlannedSave::SAVED
                                                            : PlannedSave::FAILED;
}

FILE* openSettledForReading(const char* path) {
    DiskFile file;
    if (path == nullptr || !file.openForReading(path)) return nullptr;
    // A file this process reads as its data is never one of its outputs.
    protectFromOutputs(path);
    // Step 1. Most reads find nothing beside the file and read it as it is.
    bool leftover = false;
    forEachNameBeside(
        path, [&](const char* entry) { leftover = leftover || journalProcess(path, entry) != 0; });
    if (!leftover) return file.releaseToStream("rb");
    // Step 2. Under the lock a journal is a cut save's; the file is read as
    // it would be once settled.
    file.lock(FileLock::SHARED, SAVE_LOCK_WAIT_MILLISECONDS);
    std::vector<uint8_t> copy;
    const bool settled = settledCopy(path, file, file.lockHeld(), copy);
    file.unlock();
    if (!settled) return file.releaseToStream("rb");
    // One byte more than the copy: a stream in memory opened for writing
    // keeps its last byte for a terminating zero.
    FILE* view = fmemopen(nullptr, copy.size() + 1, "w+b");
    if (view == nullptr) return nullptr;
    if (std::fwrite(copy.data(), 1, copy.size(), view) != copy.size() ||
        std::fseek(view, 0, SEEK_SET) != 0) {
        std::fclose(view);
        return nullptr;
    }
    return view;
}

void setJournalWarnings(std::function<void(const std::string&)> sink) {
    warningSink() = std::move(sink);
}

} // namespace kelvo
