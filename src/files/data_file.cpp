// Opening the program's data files, SOLK.<extension> in the current
// directory, and replacing one of them as a whole without ever leaving a
// half-written file behind.
#include "files/data_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

char dataFileName[16] = "SOLK.";

namespace {

void setDataFileName(const char* extension) {
    std::snprintf(dataFileName, sizeof dataFileName, "SOLK.%.3s", extension);
}

} // namespace

FILE* openDataFile(const char* extension, FileAccess access) {
    setDataFileName(extension);
    // Text mode on this system passes bytes unchanged; the library reader
    // itself treats a carriage return before a line feed as the line end.
    switch (access) {
    case FileAccess::READ_BYTES: return std::fopen(dataFileName, "rb");
    case FileAccess::WRITE_BYTES: return std::fopen(dataFileName, "wb");
    case FileAccess::READ_TEXT: return std::fopen(dataFileName, "r");
    case FileAccess::READ_WRITE_BYTES: return std::fopen(dataFileName, "r+b");
    }
    return nullptr;
}

namespace {

// Removes the temporary files that saves of `target` killed before their
// rename left beside it: "<target>.<pid>.tmp" of a process that no longer
// exists. A process that still runs (or that we may not signal) keeps its
// file, which it may be writing right now.
void removeStaleTemporaries(const char* target) {
    char directory[PATH_MAX];
    std::snprintf(directory, sizeof directory, "%s", target);
    char* slash = std::strrchr(directory, '/');
    const char* base = target;
    if (slash == nullptr) {
        std::snprintf(directory, sizeof directory, ".");
    } else {
        base = target + (slash - directory) + 1;
        slash[slash == directory ? 1 : 0] = 0;
    }
    const size_t baseLength = std::strlen(base);
    DIR* folder = opendir(directory);
    if (folder == nullptr) return;
    while (const dirent* entry = readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, base, baseLength) != 0 || name[baseLength] != '.') continue;
        char* end = nullptr;
        const long pid = std::strtol(name + baseLength + 1, &end, 10);
        if (end == name + baseLength + 1 || std::strcmp(end, ".tmp") != 0 || pid <= 0) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        char path[PATH_MAX + 256];
        std::snprintf(path, sizeof path, "%s/%s", directory, name);
        unlink(path);
    }
    closedir(folder);
}

// A new version of SOLK.<extension>, written beside it and then renamed
// over it in one step, so that a crash at any moment leaves either the old
// file or the new one, never a mix. It keeps the old file's permissions
// and, when the name is a symbolic link, replaces the file it points to.
class Replacement {
  public:
    explicit Replacement(const char* extension) {
        setDataFileName(extension);
        if (realpath(dataFileName, target_) == nullptr) {
            std::snprintf(target_, sizeof target_, "%s", dataFileName);
        }
        removeStaleTemporaries(target_);
        std::snprintf(temporary_, sizeof temporary_, "%s.%ld.tmp", target_,
                      static_cast<long>(getpid()));
        struct stat old {};
        const bool exists = stat(target_, &old) == 0;
        int descriptor = open(temporary_, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (descriptor < 0) {
            unlink(temporary_); // left over by an earlier run of this pid
            descriptor = open(temporary_, O_WRONLY | O_CREAT | O_EXCL, 0666);
        }
        if (descriptor < 0) return;
        if (exists) fchmod(descriptor, old.st_mode & 07777);
        file_ = fdopen(descriptor, "wb");
        if (file_ == nullptr) {
            close(descriptor);
            unlink(temporary_);
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() {
        if (file_ != nullptr) {
            std::fclose(file_);
            unlink(temporary_);
        }
    }

    bool write(const void* bytes, size_t count) {
        ok_ = ok_ && file_ != nullptr && std::fwrite(bytes, 1, count, file_) == count;
        return ok_;
    }

    // Flushes the new file to the disk and renames it over the old one.
    bool commit() {
        if (file_ == nullptr) return false;
        bool written = ok_ && std::fflush(file_) == 0;
        written = fsync(fileno(file_)) == 0 && written;
        written = std::fclose(file_) == 0 && written;
        file_ = nullptr;
        if (!written || std::rename(temporary_, target_) != 0) {
            unlink(temporary_);
            return false;
        }
        syncDirectoryOf(target_);
        return true;
    }

  private:
    // Makes the rename itself durable: the directory entry is flushed too.
    static void syncDirectoryOf(const char* path) {
        char directory[PATH_MAX];
        std::snprintf(directory, sizeof directory, "%s", path);
        char* slash = std::strrchr(directory, '/');
        if (slash == nullptr) {
            std::snprintf(directory, sizeof directory, ".");
        } else {
            slash[slash == directory ? 1 : 0] = 0;
        }
        const int descriptor = open(directory, O_RDONLY | O_DIRECTORY);
        if (descriptor < 0) return;
        fsync(descriptor);
        close(descriptor);
    }

    char target_[PATH_MAX] = {};
    char temporary_[PATH_MAX + 32] = {};
    FILE* file_ = nullptr;
    bool ok_ = true;
};

} // namespace

bool replaceDataFile(const char* extension, const void* bytes, size_t count) {
    Replacement replacement(extension);
    return replacement.write(bytes, count) && replacement.commit();
}

bool replaceDataFileRange(const char* extension, long offset, const void* bytes, size_t count) {
    // The old file must exist and be writable, as for a write in place.
    FILE* old = openDataFile(extension, FileAccess::READ_WRITE_BYTES);
    if (old == nullptr || offset < 0) {
        if (old != nullptr) std::fclose(old);
        return false;
    }
    Replacement replacement(extension);
    // Copy the old bytes in pieces, with the range replaced; a file that
    // ends before the range is extended with zero bytes up to it.
    uint8_t piece[4096];
    long position = 0;
    bool copied = true;
    for (;;) {
        const size_t got = std::fread(piece, 1, sizeof piece, old);
        if (got == 0) break;
        for (size_t i = 0; i < got; ++i, ++position) {
            if (position >= offset && position < offset + static_cast<long>(count)) {
                piece[i] = static_cast<const uint8_t*>(bytes)[position - offset];
            }
        }
        copied = replacement.write(piece, got) && copied;
    }
    copied = std::ferror(old) == 0 && copied;
    std::fclose(old);
    const uint8_t zero = 0;
    for (; copied && position < offset; ++position) copied = replacement.write(&zero, 1);
    if (copied && position < offset + static_cast<long>(count)) {
        const size_t skip = static_cast<size_t>(position - offset);
        copied = replacement.write(static_cast<const uint8_t*>(bytes) + skip, count - skip);
    }
    return copied && replacement.commit();
}

} // namespace kelvo
