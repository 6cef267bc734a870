// The main loop run whole on the headless platform, where a scenario
// script cannot look: the identity screen (it names the build) on F10.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/keys.h"
#include "shell/program.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

TEST(MainLoop, F10ShowsTheIdentityScreenAloneUntilAKey) {
    enterScratchFolder();
    startHeadlessProgramState();
    setEndOfInput([] { throw std::runtime_error("the program waited for more keys"); });
    std::string identityTitle, identityRow2, mainTitle;
    pushKey(' ', 0);
    pushKey(0, 0x44); // F10
    pushAction([&] {
        identityTitle = consoleGrid().rowText(1);
        identityRow2 = consoleGrid().rowText(2);
    });
    pushKey(' ', 0);
    pushAction([&] { mainTitle = consoleGrid().rowText(2); });
    pushKey(0, LETTER_SCAN_CODES['Q' - 'A']);
    pushKey('O', 0);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(identityTitle, "Nom du programme : KELVO");
    EXPECT_EQ(identityRow2, "");
    EXPECT_EQ(mainTitle.substr(0, 20), "  KELVO  version 2,0");
}

} // namespace

} // namespace kelvo
