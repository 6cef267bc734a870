// The folder a file lies in, as a save in place needs it: the names beside
// the file, removing one of them, flushing the folder to the disk, and the
// questions of who may do what there (the sticky bit of a shared folder,
// the permission bits of a file for another user), and whether the process
// that left a file behind still runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/disk_file.h"

namespace kelvo {

// `name` in the folder of `path` ("SOLK.PAR", "x" -> "x"; "a/SOLK.PAR" -> "a/x").
std::string pathBeside(const char* path, const char* name);
// Calls `visit` with every name in the folder of `path` that is the last
// name of `path` followed by a dot ("SOLK.PAR.123.tmp" for "SOLK.PAR").
void forEachNameBeside(const char* path, const std::function<void(const char* name)>& visit);
bool removeFile(const char* path);
// What is at `path` itself, a link not followed; a regular file's identity.
enum class NameKind { MISSING, REGULAR, OTHER };
NameKind lookAtName(const char* path, FileIdentity& identity);
// Flushes the folder of `path`, so that a file made or removed there is
// made or removed on the disk too.
void syncFolderOf(const char* path);
// Whether this process may remove from the folder of `path` a name owned by
// `owner`: it may write the folder, and in a sticky folder (a shared one
// such as /tmp) the name is its own or the folder is.
bool mayRemoveBeside(const char* path, uint32_t owner);
// Whether user `user` may write a file of this identity by its permission
// bits (root may always).
bool userMayWrite(uint32_t user, const FileIdentity& file);

int64_t currentProcessId();
// Whether a process of this id exists (one we may not signal counts).
bool processExists(int64_t id);

} // namespace kelvo
