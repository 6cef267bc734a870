// The program's data files: SOLK.CFG, SOLK.BIB, SOLK.PAR and SOLK.OVR in
// the current directory.
#pragma once

#include <cstddef>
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
// Only a regular file is opened, and opening never waits: a FIFO, a device,
// a socket or a folder of that name is no file. For writing, the rules of
// DiskFile::openForWriting apply (no other user's links, no read-only
// file). A file is read as the next save would leave it: a cut save's
// journal beside it is applied to what is read, not to the file.
FILE* openDataFile(const char* extension, FileAccess access);
// Saves the bytes as the whole of SOLK.<extension>, in place (in_place_save.h):
// created when missing, otherwise the same file with these bytes and this
// size. A crash or a kill leaves the old bytes or the new ones.
bool replaceDataFile(const char* extension, const void* bytes, size_t count);
// The same for `count` bytes at `offset` of an existing SOLK.<extension>
// (lengthened with zero bytes up to them if it is shorter); every other
// byte stays as it was.
bool replaceDataFileRange(const char* extension, long offset, const void* bytes, size_t count);

} // namespace kelvo
