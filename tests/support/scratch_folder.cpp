// A fresh, empty current directory for a test that touches SOLK.* files.
// Each is removed when the test program ends (by the process that made
// it, not by a child forked from it), so that runs leave nothing behind.
// The names come from std::random_device: the web build's mkdtemp draws
// the same names in every run, and collides with folders left before.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/test_support.h"

namespace kelvo {

namespace {

struct MadeFolders {
    pid_t maker = getpid();
    std::vector<std::string> paths;
    ~MadeFolders() {
        if (getpid() != maker) return;
        std::error_code ignored;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

std::string enterScratchFolder() {
    static MadeFolders made;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "kelvo-test-%08x%08x", random(), random());
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        if (mkdir(path.c_str(), 0700) == 0) {
            made.paths.push_back(path);
            std::filesystem::current_path(path);
            return path;
        }
        if (errno != EEXIST) break;
    }
    throw std::runtime_error("cannot make a scratch folder");
}

} // namespace kelvo
