// The fuzz targets' working folder and their failure report.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kelvo {

namespace {

// Stays empty until enterFuzzFolder has succeeded, so removeFolder has nothing to delete before
// that.
std::string folder;

void removeFolder() {
    if (folder.empty()) return;
    // With an error code, a failed removal does not throw; an exception leaving an exit handler
    // would terminate the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

void enterFuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so chdir must come second.
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("kelvo fuzz folder");
        std::abort();
    }
    folder = pattern;
    // std::abort skips exit handlers, so a broken property leaves the folder behind.
    std::atexit(removeFolder);
}

void writeFuzzFile(const char* name, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::perror(name);
        std::abort();
    }
    // For size 0, opening with "wb" has already left an empty file.
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

void removeFuzzFile(const char* name) {
    std::remove(name);
}

void fuzzFailure(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace kelvo
