// A whole regular file read into memory (a part file of a sharded run),
// and the current folder, which a job submitted from it runs in.
#pragma once

#include <cstddef>
#include <string>

namespace kelvo {

// "" and the bytes, or why not: no regular file (a folder, a FIFO or a
// device counts as none), unreadable, or longer than `most` bytes.
std::string readWholeFile(const std::string& path, std::string& bytes, size_t most);

// The current folder's absolute path ("" when it cannot be told).
std::string currentFolder();

} // namespace kelvo
