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
//   - a journal that a cut save left is settled by the next saver (and by
//     a reader that may write the file): the save is kept where it landed
//     whole, undone otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvo {

// How long a save or a read waits for another save to finish. A save takes
// milliseconds; a lock held this long belongs to a process that is stuck.
constexpr int SAVE_LOCK_WAIT_MILLISECONDS = 20000;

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

// Before the file at `path` is read: settles what a cut save left beside
// it, when this process may write the file and nobody is saving it now.
void settleJournalsBeside(const char* path);

} // namespace kelvo
