// A test that fails inside its scratch folders, a read-only one among
// them. It is disabled: e2e.scratch_folders runs it on purpose and checks
// that the folders went all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace kelvo {

TEST(ScratchFolder, DISABLED_FailsInsideItsFolders) {
    namespace fs = std::filesystem;
    enterScratchFolder();
    const std::string second = enterScratchFolder();
    fs::create_directories("locked/inner");
    std::ofstream("locked/inner/SOLK.PAR") << "games";
    fs::permissions("locked/inner", fs::perms::none);
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    FAIL() << "failing on purpose in " << second;
}

} // namespace kelvo
