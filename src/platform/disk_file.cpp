// Files on disk through their descriptors: the checks made before a file is
// opened and again on the open descriptor (so that a name swapped in
// between is caught), the lock, positioned reads and writes, and the
// direct write that keeps a range across two pages in one piece.
#include "platform/disk_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace {

constexpr int OPEN_FLAGS = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int64_t pageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? size : 4096;
}

// What a direct write must look like here: the alignment of its offset and
// length and of its buffer. Offset 0 when the file system does not say it
// writes directly (tmpfs, for one, takes a direct write through its page
// cache all the same, page by page).
struct DirectAlignment {
    int64_t offset = 0;
    int64_t memory = 4096;
};

DirectAlignment directAlignment(int descriptor) {
    DirectAlignment alignment;
    alignment.memory = pageSize();
#ifdef STATX_DIOALIGN
    struct statx info {};
    if (statx(descriptor, "", AT_EMPTY_PATH, STATX_DIOALIGN, &info) == 0 &&
        (info.stx_mask & STATX_DIOALIGN) != 0) {
        alignment.offset = info.stx_dio_offset_align;
        alignment.memory = std::max<int64_t>(info.stx_dio_mem_align, alignment.memory);
    }
#else
    (void)descriptor;
#endif
    return alignment;
}

// The lock, polled rather than waited for, so that a signal never leaves
// the program stuck here and the wait has an end. 1 held, 0 busy until the
// deadline, -1 no locks on this file system.
int lockDescriptor(int descriptor, FileLock kind, int milliseconds) {
    const int operation = (kind == FileLock::SHARED ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (flock(descriptor, operation) == 0) return 1;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return -1;
        if (std::chrono::steady_clock::now() >= deadline) return 0;
        poll(nullptr, 0, 2);
    }
}

} // namespace

bool lockStream(FILE* stream, FileLock kind, int milliseconds) {
    return stream != nullptr && lockDescriptor(fileno(stream), kind, milliseconds) != 0;
}

void unlockStream(FILE* stream) {
    if (stream != nullptr) flock(fileno(stream), LOCK_UN);
}

DiskFile::~DiskFile() {
    close();
}

void DiskFile::close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    lockHeld_ = false;
}

// Takes an opened descriptor when it is the regular file that was checked
// by name; the descriptor waits on nothing from then on.
bool DiskFile::adopt(int descriptor, uint64_t device, uint64_t inode) {
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != device ||
        opened.st_ino != inode) {
        ::close(descriptor);
        return false;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    descriptor_ = descriptor;
    return true;
}

bool DiskFile::openForReading(const char* path, bool followLinks) {
    close();
    missing_ = false;
    // Step 1. Looked at by name first: a FIFO, a device or a folder is not
    // opened at all (opening a device may do something by itself).
    struct stat named {};
    if ((followLinks ? stat(path, &named) : lstat(path, &named)) != 0) {
        missing_ = errno == ENOENT;
        return false;
    }
    if (!S_ISREG(named.st_mode)) return false;
    // Step 2. Opened without waiting (should a FIFO have been swapped in),
    // then checked to be the same regular file.
    const int descriptor = open(path, O_RDONLY | OPEN_FLAGS | (followLinks ? 0 : O_NOFOLLOW));
    if (descriptor < 0) return false;
    return adopt(descriptor, named.st_dev, named.st_ino);
}

bool DiskFile::openForWriting(const char* path) {
    close();
    missing_ = false;
    const uid_t user = geteuid();
    // Step 1. The name itself: a link must be the user's own.
    struct stat link {};
    if (lstat(path, &link) != 0) {
        missing_ = errno == ENOENT;
        return false;
    }
    const bool isLink = S_ISLNK(link.st_mode);
    struct stat target = link;
    if (isLink) {
        // Followed by the kernel, whose own protection of shared folders
        // applies; never resolved by hand.
        if (link.st_uid != user || stat(path, &target) != 0 || target.st_uid != user) return false;
    }
    // Step 2. Only a regular file that its permission bits let someone
    // write: a file made read-only stays so, even for root.
    if (!S_ISREG(target.st_mode) || (target.st_mode & 0222) == 0) return false;
    // Step 3. Opened (the kernel checks the user's right to write it) and
    // checked to be the file looked at, the link still the same link.
    const int descriptor = open(path, O_RDWR | OPEN_FLAGS | (isLink ? 0 : O_NOFOLLOW));
    if (descriptor < 0 || !adopt(descriptor, target.st_dev, target.st_ino)) return false;
    if (isLink) {
        struct stat again {};
        if (lstat(path, &again) != 0 || !S_ISLNK(again.st_mode) || !sameFile(again, link) ||
            again.st_uid != user) {
            close();
            return false;
        }
    }
    return true;
}

bool DiskFile::create(const char* path, unsigned permissions) {
    close();
    missing_ = false;
    const int descriptor =
        open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | OPEN_FLAGS, permissions & 07777);
    if (descriptor < 0) return false;
    struct stat made {};
    if (fstat(descriptor, &made) != 0) {
        ::close(descriptor);
        return false;
    }
    return adopt(descriptor, made.st_dev, made.st_ino);
}

bool DiskFile::lock(FileLock kind, int milliseconds) {
    if (descriptor_ < 0) return false;
    const int result = lockDescriptor(descriptor_, kind, milliseconds);
    lockHeld_ = result == 1;
    return result != 0;
}

void DiskFile::unlock() {
    if (descriptor_ >= 0 && lockHeld_) flock(descriptor_, LOCK_UN);
    lockHeld_ = false;
}

FileIdentity DiskFile::identity() const {
    FileIdentity identity;
    struct stat info {};
    if (descriptor_ >= 0 && fstat(descriptor_, &info) == 0) {
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        identity.owner = info.st_uid;
        identity.group = info.st_gid;
        identity.mode = info.st_mode & 07777;
        identity.links = info.st_nlink;
    }
    return identity;
}

int64_t DiskFile::size() const {
    struct stat info {};
    if (descriptor_ < 0 || fstat(descriptor_, &info) != 0) return -1;
    return info.st_size;
}

int64_t DiskFile::readAt(int64_t offset, void* bytes, size_t count) const {
    if (descriptor_ < 0 || offset < 0) return -1;
    size_t done = 0;
    while (done < count) {
        const ssize_t got =
            pread(descriptor_, static_cast<uint8_t*>(bytes) + done, count - done, offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

bool DiskFile::writeAt(int64_t offset, const void* bytes, size_t count) {
    if (descriptor_ < 0 || offset < 0) return false;
    if (count == 0) return true;
    const int64_t page = pageSize();
    const int64_t last = offset + static_cast<int64_t>(count) - 1;
    if (offset / page != last / page &&
        (writeDirect(offset, bytes, count) || writeMapped(offset, bytes, count)))
        return true;
    // One ordinary write; the kernel copies it page by page, and within
    // one page a kill cannot cut it.
    size_t done = 0;
    while (done < count) {
        const ssize_t put = pwrite(descriptor_, static_cast<const uint8_t*>(bytes) + done,
                                   count - done, offset + done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false; // stops at the first failed write
        done += static_cast<size_t>(put);
    }
    return true;
}

// The range written with the rest of its aligned blocks as they are, in one
// direct request: the kernel submits it whole and waits for it without
// giving way to a signal. False (nothing written) when it is not possible
// here; the caller then writes the ordinary way.
bool DiskFile::writeDirect(int64_t offset, const void* bytes, size_t count) {
    const DirectAlignment alignment = directAlignment(descriptor_);
    if (alignment.offset <= 0) return false;
    const int64_t start = offset / alignment.offset * alignment.offset;
    const int64_t end = (offset + static_cast<int64_t>(count) + alignment.offset - 1) /
                        alignment.offset * alignment.offset;
    if (end > size()) return false; // a direct write would lengthen the file
    const size_t length = static_cast<size_t>(end - start);
    const size_t allocation = (length + alignment.memory - 1) / alignment.memory * alignment.memory;
    void* buffer = std::aligned_alloc(static_cast<size_t>(alignment.memory), allocation);
    if (buffer == nullptr) return false;
    bool written = false;
    if (readAt(start, buffer, length) == static_cast<int64_t>(length)) {
        std::memcpy(static_cast<uint8_t*>(buffer) + (offset - start), bytes, count);
        const int flags = fcntl(descriptor_, F_GETFL);
        if (flags >= 0 && fcntl(descriptor_, F_SETFL, flags | O_DIRECT) == 0) {
            ssize_t put;
            do {
                put = pwrite(descriptor_, buffer, length, start);
            } while (put < 0 && errno == EINTR);
            written = put == static_cast<ssize_t>(length);
            fcntl(descriptor_, F_SETFL, flags);
        }
    }
    std::free(buffer);
    return written;
}

// Where no direct write is offered: the range copied through a shared
// mapping of its pages, faulted in and made writable first, so that the
// copy is a short run of stores with nothing between them where the
// kernel would act on a kill -- a window of nanoseconds, not a guarantee.
// False (nothing written) when the range is not wholly inside the file.
bool DiskFile::writeMapped(int64_t offset, const void* bytes, size_t count) {
    const int64_t page = pageSize();
    const int64_t start = offset / page * page;
    const int64_t end = offset + static_cast<int64_t>(count);
    if (end > size()) return false; // stores past the end of a file fault
    const size_t length = static_cast<size_t>(end - start);
    void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, start);
    if (mapping == MAP_FAILED) return false;
    volatile uint8_t* cells = static_cast<uint8_t*>(mapping);
    for (size_t at = static_cast<size_t>(offset - start); at < length;
         at = (at / static_cast<size_t>(page) + 1) * static_cast<size_t>(page))
        cells[at] = cells[at];
    std::memcpy(static_cast<uint8_t*>(mapping) + (offset - start), bytes, count);
    munmap(mapping, length);
    return true;
}

bool DiskFile::truncate(int64_t size) {
    return descriptor_ >= 0 && ftruncate(descriptor_, size) == 0;
}

bool DiskFile::sync() {
    if (descriptor_ < 0) return false;
    int result;
    do {
        result = fsync(descriptor_);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

FILE* DiskFile::releaseToStream(const char* mode) {
    if (descriptor_ < 0) return nullptr;
    FILE* stream = fdopen(descriptor_, mode);
    if (stream == nullptr) ::close(descriptor_);
    descriptor_ = -1;
    return stream;
}

} // namespace kelvo
