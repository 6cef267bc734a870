// What setting up the user's data folder asks of the machine: the
// environment and the home folder, where the running program lies, making
// folders, copying a file whole and creating one that is not there yet,
// and making a folder the current one.
//
// Every operation that can fail returns "" when done, else the system's
// reason (strerror) for the user's error line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/output_file.h"

namespace kelvo {

// The value of an environment variable; "" when it is not set.
std::string environmentValue(const char* name);
// $HOME, else the home folder of the user database's entry; "" when
// neither names one.
std::string homeFolder();
// The folder that holds the running program's file ("" when unknown).
std::string programFolder();

// Whether anything at all is at `path` (a dangling link counts).
bool pathExists(const std::string& path);
bool isFolder(const std::string& path);
// The modification time of a regular file in nanoseconds, or -1 when
// `path` is no regular file.
int64_t modificationTime(const std::string& path);

// Makes the folder and the missing folders above it, each new one with
// `mode` (less the umask). A folder already there is fine, whatever its
// mode; a file in the way is not.
std::string makeFolders(const std::string& path, unsigned mode);
// Whether the folder is the user's own, reached through no other user's
// link: "" or what is wrong. Links that root owns (the system's) count as
// anyone's.
std::string checkOwnFolder(const std::string& path);
// Whether this process may create and replace files in the folder.
std::string checkFolderWritable(const std::string& path);
// Replaces `to` by a copy of the regular file `from`: written beside `to`,
// flushed to the disk and renamed over it, so that `to` is always whole,
// old or new. The copy gets the modification time of `from`.
std::string copyFileWhole(const std::string& from, const std::string& to);
// Creates `path` holding the bytes, unless something is there already (it
// is then left as it is, and that is no failure). The file appears whole
// or not at all.
std::string createFileOnce(const std::string& path, const void* bytes, size_t count);
// Makes the folder the current directory.
std::string enterFolder(const std::string& path);

} // namespace kelvo
