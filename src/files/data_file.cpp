// Opening the program's data files, SOLK.<extension> in the current
// directory, and saving into them in place without ever leaving a
// half-written file behind (in_place_save.cpp).
#include "files/data_file.h"

#include <cstdint>
#include <cstdio>

#include "files/in_place_save.h"
#include "platform/disk_file.h"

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
    DiskFile file;
    switch (access) {
    case FileAccess::READ_BYTES:
    case FileAccess::READ_TEXT:
        // As the next save would leave the file; nothing on the disk changes.
        return openSettledForReading(dataFileName);
    case FileAccess::WRITE_BYTES:
        if (file.openForWriting(dataFileName)) {
            if (!file.truncate(0)) return nullptr;
        } else if (!file.wasMissing() || !file.create(dataFileName, 0666)) {
            return nullptr;
        }
        return file.releaseToStream("wb");
    case FileAccess::READ_WRITE_BYTES:
        if (!file.openForWriting(dataFileName)) return nullptr;
        return file.releaseToStream("r+b");
    }
    return nullptr;
}

bool replaceDataFile(const char* extension, const void* bytes, size_t count) {
    setDataFileName(extension);
    const ByteRange whole{0, static_cast<const uint8_t*>(bytes), count};
    return saveInPlace(dataFileName, &whole, 1, static_cast<int64_t>(count), true);
}

bool replaceDataFileRange(const char* extension, long offset, const void* bytes, size_t count) {
    setDataFileName(extension);
    const ByteRange range{offset, static_cast<const uint8_t*>(bytes), count};
    return saveInPlace(dataFileName, &range, 1, -1, false);
}

} // namespace kelvo
