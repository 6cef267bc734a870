// A fresh, empty current directory for a test that touches SOLK.* files,
// removed with everything in it when the test ends, passed or failed: a
// listener of the test run is the scope guard of every folder made here.
//
// The names hold the process id and a count of their own besides the
// random letters, so that they cannot collide: the wasm C library draws
// mkdtemp's letters from a clock that moves once a millisecond, and every
// try within that millisecond would pick the same name.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/test_support.h"

namespace kelvo {

namespace {

namespace fs = std::filesystem;

struct ScratchFolders {
    std::vector<std::string> made;
    std::string before; // the current directory before the first one
    int count = 0;
};

ScratchFolders& scratch() {
    static ScratchFolders folders;
    return folders;
}

// Removes the tree even where a test took the permissions away (a
// read-only folder, a folder nobody may enter): each folder is made the
// owner's to change before what is in it goes.
void removeTree(const fs::path& path) {
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(path, ignored);
    if (fs::is_directory(status)) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(path, ignored), end; !ignored && it != end;
             it.increment(ignored))
            entries.push_back(it->path());
        for (const fs::path& entry : entries) removeTree(entry);
    }
    fs::remove(path, ignored);
}

void removeScratchFolders() {
    ScratchFolders& folders = scratch();
    if (folders.made.empty()) return;
    std::error_code ignored;
    fs::current_path(folders.before, ignored);
    for (const std::string& folder : folders.made) removeTree(folder);
    folders.made.clear();
}

class ScratchFolderGuard : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { removeScratchFolders(); }
    void OnTestProgramEnd(const testing::UnitTest&) override { removeScratchFolders(); }
};

// Installed when the first test program that uses a scratch folder starts.
[[maybe_unused]] const bool guardInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ScratchFolderGuard);
    return true;
}();

} // namespace

std::string enterScratchFolder() {
    ScratchFolders& folders = scratch();
    if (folders.made.empty()) {
        std::error_code ignored;
        folders.before = fs::current_path(ignored).string();
    }
    const std::string name = "kelvo-test-" + std::to_string(getpid()) + "-" +
                             std::to_string(++folders.count) + "-XXXXXX";
    std::string pattern = (fs::temp_directory_path() / name).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    folders.made.push_back(pattern);
    fs::current_path(pattern);
    return pattern;
}

} // namespace kelvo
