// Joining part files: they must be the parts of one run (the same kind,
// run, number of parts and items), each part once, and together hold
// every item once. What is wrong is said plainly, naming the files.
#pragma once

#include <string>
#include <vector>

#include "batch/part_file.h"

namespace kelvo {

struct NamedPart {
    std::string name; // the file's name, for messages
    PartFile part;
};

// "" and every item by index in `ordered`, or what is wrong.
std::string mergeParts(const std::vector<NamedPart>& parts, std::vector<PartItem>& ordered);

} // namespace kelvo
