// A file of the user's on disk, opened so that no second copy, link,
// device or permission can turn a save into lost data, and the few
// operations a save in place needs: a lock, reads and writes at an offset,
// the size, truncation and flushing to the disk.
//
// Only regular files are opened. Opening never waits (a FIFO is opened
// without blocking and refused), anything that is not a regular file --
// FIFO, device, socket, folder -- is refused before it is opened for long,
// and a file is opened for writing only when it may be written as it is:
// never through a symbolic link that is not the user's own or that points
// to a file not the user's, never a file without any write permission.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kelvo {

// Who and what a file is: the save checks that a journal belongs to the
// file it is beside and that its owner could have written that file.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
    uint32_t mode = 0; // the permission bits
    uint64_t links = 0;
};

enum class FileLock { SHARED, EXCLUSIVE };

class DiskFile {
  public:
    DiskFile() = default;
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // A regular file for reading. Symbolic links are followed unless
    // `followLinks` is false, when a link is refused.
    bool openForReading(const char* path, bool followLinks = true);
    // A regular file for reading and writing in place. A symbolic link is
    // followed only when the link and the file it points to both belong to
    // the user; a file whose permission bits allow nobody to write it is
    // refused even where the user could override them (root).
    bool openForWriting(const char* path);
    // A new regular file for reading and writing, never through a link and
    // never over an existing name; `permissions` less the umask.
    bool create(const char* path, unsigned permissions);
    // Whether the last open or create failed because nothing is there.
    bool wasMissing() const { return missing_; }
    bool isOpen() const { return descriptor_ >= 0; }
    void close();

    // Waits up to `milliseconds` for the lock (on this file itself, so it
    // holds in any folder). True when held, and where the file system
    // offers no locks at all; false when another holder kept it.
    bool lock(FileLock kind, int milliseconds);
    // Whether a lock is really held (not merely absent from the file system).
    bool lockHeld() const { return lockHeld_; }
    void unlock();

    FileIdentity identity() const;
    // The size in bytes, or -1.
    int64_t size() const;
    // Reads up to `count` bytes at `offset`; the number read (fewer at the
    // end of the file), or -1 on an error.
    int64_t readAt(int64_t offset, void* bytes, size_t count) const;
    // Writes all `count` bytes at `offset` or reports failure. A range that
    // lies across a page boundary of the file goes past the page cache in
    // one direct request, which the kernel carries to its end once it has
    // begun: a kill can otherwise cut a write between two pages. Where the
    // file system does not say it writes directly, such a range is copied
    // through a shared mapping of its pages (a kill could cut it only in a
    // window of nanoseconds); past the end of the file it is one ordinary
    // write.
    bool writeAt(int64_t offset, const void* bytes, size_t count);
    bool truncate(int64_t size);
    // Flushes the file's data and size to the disk.
    bool sync();

    // The open file as a stdio stream (mode as for fdopen); this object
    // lets go of it. nullptr (and the file closed) on failure.
    FILE* releaseToStream(const char* mode);

  private:
    bool adopt(int descriptor, uint64_t device, uint64_t inode);
    bool writeDirect(int64_t offset, const void* bytes, size_t count);
    bool writeMapped(int64_t offset, const void* bytes, size_t count);

    int descriptor_ = -1;
    bool missing_ = false;
    bool lockHeld_ = false;
};

// The same lock on a file opened as a stdio stream (a reader's), and its
// release.
bool lockStream(FILE* stream, FileLock kind, int milliseconds);
void unlockStream(FILE* stream);

} // namespace kelvo
