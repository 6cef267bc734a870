// A fresh, empty current directory for a test that touches SOLK.* files.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "support/test_support.h"

namespace kelvo {

std::string enterScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    std::filesystem::current_path(pattern);
    return pattern;
}

} // namespace kelvo
