// The merge of part files on disk, for kelvo-batch merge and for the end
// of a cluster run: each file read and checked, then joined (merge.h) and
// made into the one-machine output (part_kinds.h).
#pragma once

#include <string>
#include <vector>

#include "batch/part_kinds.h"

namespace kelvo {

struct MergeOutcome {
    int status = 0;      // 0, 1 a file unreadable, 2 the parts do not make one run
    std::string problem; // what is wrong, naming the file
    MergedOutput output;
};

MergeOutcome mergePartFiles(const std::vector<std::string>& paths);

// Whether a part file can be written at `path` (its folder is there and
// writable, nothing but a file is in its place): "" or why not, checked
// before the part's work.
std::string checkPartFilePlace(const std::string& path);

// One part file read and checked: "" or "FILE: what is wrong"; `status`
// as above.
std::string readPartFileAt(const std::string& path, PartFile& part, int& status);

} // namespace kelvo
