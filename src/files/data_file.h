// The program's data files: SOLK.CFG, SOLK.BIB, SOLK.PAR and SOLK.OVR in
// the current directory.
#pragma once

#include <cstdio>

namespace kelvo {

enum class FileAccess {
    READ_BYTES,       // an existing file
    WRITE_BYTES,      // created or emptied
    READ_TEXT,        // an existing file, line by line
    READ_WRITE_BYTES, // an existing file; fails when it does not exist
};

extern char dataFileName[16]; // "SOLK." + extension

// Puts the extension behind "SOLK." and opens that file; nullptr on failure.
FILE* openDataFile(const char* extension, FileAccess access);
// Replaces SOLK.<extension> by the bytes: a temporary file in the same
// directory, flushed to disk, then renamed over the old one, so that a crash
// leaves the old file or the new one, never a mix. The old file's
// permissions are kept; a symbolic link keeps pointing to the new file.
// The temporary file of an earlier save that was killed before its rename
// is removed.
bool replaceDataFile(const char* extension, const void* bytes, size_t count);
// The same for an existing, writable SOLK.<extension> with `count` bytes at
// `offset` changed (the file extended with zero bytes up to them if it is
// shorter); every other byte stays as it was.
bool replaceDataFileRange(const char* extension, long offset, const void* bytes, size_t count);

} // namespace kelvo
