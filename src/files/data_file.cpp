// Opening the program's data files, SOLK.<extension> in the current
// directory, and replacing one of them as a whole without ever leaving a
// half-written file behind.
#include "files/data_file.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

char dataFileName[16] = "SOLK.";

namespace {

void setDataFileName(const char* extension) {
    std::snprintf(dataFileName, sizeof dataFileName, "SOLK.%.3s", extension);
}

// Makes the rename itself durable: the directory entry is flushed too.
void syncCurrentDirectory() {
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    if (directory < 0) return;
    fsync(directory);
    close(directory);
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

bool replaceDataFile(const char* extension, const void* bytes, size_t count) {
    setDataFileName(extension);
    char finalName[sizeof dataFileName];
    std::memcpy(finalName, dataFileName, sizeof finalName);
    char temporaryName[48];
    std::snprintf(temporaryName, sizeof temporaryName, "%s.%ld.tmp", finalName,
                  static_cast<long>(getpid()));

    // The temporary file sits in the same directory, so that the rename
    // replaces the old file in one step on the same file system.
    int descriptor = open(temporaryName, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) {
        unlink(temporaryName); // left over by an earlier run of this pid
        descriptor = open(temporaryName, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (descriptor < 0) return false;
    }
    FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        unlink(temporaryName);
        return false;
    }
    bool written = std::fwrite(bytes, 1, count, file) == count;
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporaryName, finalName) != 0) {
        unlink(temporaryName);
        return false;
    }
    syncCurrentDirectory();
    return true;
}
