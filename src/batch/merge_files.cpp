// Reading part files and merging them.
#include "batch/merge_files.h"

#include "batch/merge.h"
#include "platform/user_folder.h"
#include "platform/whole_file.h"

namespace kelvo {

namespace {

// A part file of a whole WTHOR review is a few tens of megabytes.
constexpr size_t LONGEST_PART_FILE = size_t(1) << 32;

} // namespace

// The two statuses keep apart a file that could not be read (1) and one whose contents are refused
// (2). readPartFile gets the path as the name, so its message already starts with the file.
std::string readPartFileAt(const std::string& path, PartFile& part, int& status) {
    std::string bytes;
    std::string problem = readWholeFile(path, bytes, LONGEST_PART_FILE);
    if (!problem.empty()) {
        status = 1;
        return "cannot read " + path + ": " + problem;
    }
    problem = readPartFile(bytes, path, part);
    if (!problem.empty()) {
        status = 2;
        return problem;
    }
    status = 0;
    return "";
}

std::string checkPartFilePlace(const std::string& path) {
    if (isFolder(path)) return "cannot write the part file " + path + ": a folder";
    const size_t slash = path.find_last_of('/');
    // The slash stays in the folder, so that "/x.part" gives "/" and not an empty path;
    // "out/x.part" gives "out/", and a bare "x.part" the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string problem = isFolder(folder) ? checkFolderWritable(folder) : "no such folder";
    return problem.empty() ? "" : "cannot write the part file " + path + ": " + problem;
}

MergeOutcome mergePartFiles(const std::vector<std::string>& paths) {
    MergeOutcome outcome;
    std::vector<NamedPart> parts;
    for (const std::string& path : paths) {
        NamedPart named{path, {}};
        outcome.problem = readPartFileAt(path, named.part, outcome.status);
        if (!outcome.problem.empty()) return outcome;
        parts.push_back(std::move(named));
    }
    std::vector<PartItem> ordered;
    outcome.problem = mergeParts(parts, ordered);
    // front() needs at least one part: mergeParts reports an empty list as a problem, so this line
    // is not reached with one. It has also checked that the kinds agree, so the first part's kind
    // stands for all.
    if (outcome.problem.empty())
        outcome.problem = mergedOutput(parts.front().part.kind, ordered, outcome.output);
    outcome.status = outcome.problem.empty() ? 0 : 2;
    return outcome;
}

} // namespace kelvo
