// The one rule for every file a tool writes (its outputs, logs, plots):
//   - the last name of the path is looked at and opened without following
//     a link (the folder is held open, and the file made beside the old one
//     in it, then renamed over it);
//   - a symbolic link is followed only when the link and the file it names
//     both belong to the user running, so root never follows another
//     user's link, nor its own to another user's file;
//   - a file without any write permission is not replaced, even by root;
//   - a FIFO, a device, a socket or a folder is refused at once, with a
//     plain word for what it is, and nothing waits on it;
//   - a file this process uses as one of its data files (the games file a
//     tool reads or saves: protectFromOutputs) is never an output.
// No name is resolved by hand (no realpath) before the check: the kernel
// follows the links of the folders on the way, and its own protection of
// shared folders applies.
#pragma once

#include <cstddef>
#include <string>

namespace kelvo {

// The file at `path` (as it is now) is never written as an output of this
// process: the same device and inode is refused, under any name.
void protectFromOutputs(const char* path);

// Replaces the file at `path` by the bytes, or creates it: written beside
// it, flushed to the disk and renamed over it, so that a crash or an error
// leaves the old file whole. An existing file keeps its permissions; a link
// (the user's own, to the user's own file) keeps naming the new file.
// Returns "" when done, else the reason for the user's error line.
std::string replaceFileWhole(const std::string& path, const void* bytes, size_t count);

// Whether `path` may be written as an output, by the same rule, without
// writing anything: "" or the reason (for refusing before long work).
std::string checkOutputPath(const std::string& path);

// Starts a log at `path`: replaced whole by an empty file by the same rule,
// which is returned open for appending (a descriptor, or -1 with `problem`
// set).
int startOutputLog(const std::string& path, std::string& problem);

} // namespace kelvo
