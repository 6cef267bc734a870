// Where the shared data of the project lives (../shared/data); absent in a
// clone elsewhere, in which case the tests that need it skip.
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace kelvo {

std::string sharedDataPath(const std::string& relative) {
    std::filesystem::path path = std::filesystem::path(KELVO_SHARED_DATA) / relative;
    return std::filesystem::exists(path) ? path.string() : std::string();
}

} // namespace kelvo
