// The games file at a path of the caller's choosing, as the tools use it:
// opened for reading, or several slots written at once. Writing replaces
// the whole file: a copy with the slots changed is written beside it,
// flushed to the disk and renamed over it, so a crash at any instant
// leaves the old file or the new one and every slot whole.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"

namespace kelvo {

namespace {

// A descriptor of the regular file at `path`, or -1. A FIFO or a device
// is refused before anything waits on it.
int openRegular(const char* path, int flags) {
    const int descriptor = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        errno = EINVAL;
        return -1;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool readAll(int descriptor, std::vector<uint8_t>& bytes) {
    uint8_t piece[8192];
    for (;;) {
        const ssize_t got = read(descriptor, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.insert(bytes.end(), piece, piece + got);
    }
}

bool writeAll(int descriptor, const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t done = write(descriptor, bytes, count);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

void syncDirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : path.substr(0, slash);
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

} // namespace

FILE* openGameFileAt(const char* path) {
    if (path == nullptr) return nullptr;
    const int descriptor = openRegular(path, O_RDONLY);
    if (descriptor < 0) return nullptr;
    FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) close(descriptor);
    return file;
}

bool writeGameSlotsAt(const char* path, const SlotWrite* writes, int count) {
    if (path == nullptr || count < 0 || (count > 0 && writes == nullptr)) return false;
    for (int i = 0; i < count; ++i) {
        if (writes[i].slot < 0 || writes[i].slot >= GAME_SLOT_COUNT) return false;
    }
    // Step 1. The old file, which must exist and be writable.
    const int old = openRegular(path, O_RDWR);
    if (old < 0) return false;
    std::vector<uint8_t> bytes;
    struct stat status {};
    const bool read = readAll(old, bytes) && fstat(old, &status) == 0;
    close(old);
    if (!read) return false;

    // Step 2. The slots changed; a shorter file grows with zero bytes.
    for (int i = 0; i < count; ++i) {
        const size_t offset = static_cast<size_t>(writes[i].slot) * GAME_RECORD_SIZE;
        if (bytes.size() < offset + GAME_RECORD_SIZE) bytes.resize(offset + GAME_RECORD_SIZE, 0);
        std::memcpy(bytes.data() + offset, writes[i].record, GAME_RECORD_SIZE);
    }

    // Step 3. The new file beside the old one (beside the file a symbolic
    // link names), then renamed over it.
    char resolved[PATH_MAX];
    const std::string target = realpath(path, resolved) != nullptr ? resolved : path;
    const std::string temporary = target + "." + std::to_string(getpid()) + ".tmp";
    unlink(temporary.c_str()); // left by an earlier process of this number
    const int descriptor =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    if (descriptor < 0) return false;
    bool written = fchmod(descriptor, status.st_mode & 07777) == 0;
    written = writeAll(descriptor, bytes.data(), bytes.size()) && written;
    written = fsync(descriptor) == 0 && written;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(target);
    return true;
}

} // namespace kelvo
