// Saving into a file in place, so that the file keeps what it is (its
// inode, owner, permissions and hard links), only the changed bytes are
// written whatever the file's size, and no second saver, kill or crash can
// turn a save into lost data:
//   - one saver at a time: an exclusive lock on the file, held from reading
//     the bytes that a save replaces until the save is on the disk;
//   - a rollback journal beside the file (journal.h), flushed to the disk
//     before the file is touched and removed after; where the folder lets
//     nobody make one, the save is written in place without it;
//   - each range in one write that a kill cannot cut (DiskFile::writeAt);
//   - a journal that a cut save left is settled by the next saver: the
//     save is kept where it landed whole, undone otherwise. Only a journal
//     that is plainly the file owner's own is ever settled (a regular file
//     of one link, the file's owner's, that nobody else may write, about
//     bytes inside LARGEST_SAVED_FILE, still holding what a cut save
//     leaves); anything else beside the file is left alone with a warning,
//     and never stops a save. Readers settle nothing: they read the file as
//     the next save would leave it (openSettledForReading).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

// How long a save or a read waits for another save to finish. A save takes
// milliseconds; a lock held this long belongs to a process that is stuck.
constexpr int SAVE_LOCK_WAIT_MILLISECONDS = 20000;

// The largest file saved in place (SOLK.PAR, 500 slots of 112 bytes): a
// journal that reaches past it is none of ours.
constexpr int64_t LARGEST_SAVED_FILE = 56000;

struct ByteRange {
    int64_t offset = 0;
    const uint8_t* bytes = nullptr;
    size_t count = 0;
};

// Writes the ranges (in increasing order, none overlapping the next) into
// the file at `path`, all of them or none: on failure (false) the file is
// as it was. A file shorter than a range is lengthened (with zero bytes up
// to it); `sizeAfter` >= 0 cuts the file to that size. A missing file is
// created only when `createWhenMissing` (then by the rules of a new file:
// never through a link, with the umask's permissions).
bool saveInPlace(const char* path, const ByteRange* ranges, int count, int64_t sizeAfter,
                 bool createWhenMissing);

// A save decided from the file as it is under the save's lock: `plan`
// reads it through `read` (offset, bytes, count; the number of bytes read)
// and gives the ranges to write, in increasing order, none overlapping the
// next -- or returns false, and nothing is written. Whatever another
// process saved before the lock was taken is what the plan sees.
struct PlannedRange {
    int64_t offset = 0;
    std::vector<uint8_t> bytes;
};
using LockedRead = std::function<int64_t(int64_t offset, void* bytes, size_t count)>;
using SavePlan = std::function<bool(const LockedRead& read, std::vector<PlannedRange>& ranges)>;
enum class PlannedSave { SAVED, DECLINED, FAILED };
PlannedSave savePlannedInPlace(const char* path, const SavePlan& plan);

// The file at `path` opened for reading as the next save would leave it:
// the file itself, or where a cut save's journal waits to be settled, a
// copy in memory (of its first LARGEST_SAVED_FILE bytes) with the journal
// applied. Nothing on the disk changes. nullptr when it cannot be opened
// (only regular files are, as DiskFile::openForReading).
FILE* openSettledForReading(const char* path);

// Where the warnings about names beside a file that look like journals but
// are left alone go (standard error for the tools; the game has none). Each
// is told once per process.
void setJournalWarnings(std::function<void(const std::string&)> sink);

} // namespace kelvo
