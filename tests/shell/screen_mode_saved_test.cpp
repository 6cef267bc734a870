// What "Sauve la configuration" records of the screen: the console (0)
// only when it was the user's choice -- switched to in the configuration
// menu, or asked for by the file at start -- and 1 when graphics were
// merely missing from a run on a machine that may have them another time,
// so that a save made in a terminal session never keeps a later start on
// the desktop from opening its window. The whole program runs each case.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "shell/settings_start.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

void alt(char letter) {
    pushKey(0, LETTER_SCAN_CODES[letter - 'A']);
}
void keys(const char* text) {
    for (; *text != 0; ++text) pushKey(static_cast<uint8_t>(*text), 0);
}

std::vector<uint8_t> configuration() {
    std::ifstream in("SOLK.CFG", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(ScreenModeSaved, TheConsoleIsRecordedOnlyAsTheUsersChoice) {
    struct Case {
        const char* what;
        int adapter;       // 0 none, 2 VGA
        bool mayComeLater; // a desktop machine (graphics may be there another run)
        int fileByte;      // byte 7 of SOLK.CFG at start, -1 no file
        int switches;      // graphics switched in the configuration menu
        int saved;         // byte 7 saved
        bool console;      // the console in use when saving
    } cases[] = {
        {"a run without a display", 0, true, -1, 0, 1, true},
        {"the switch without graphics changes nothing", 0, true, -1, 1, 1, true},
        {"a machine without any graphics", 0, false, -1, 0, 0, true},
        {"graphics in use", 2, true, -1, 0, 2, false},
        {"graphics switched off", 2, true, -1, 1, 0, true},
        {"graphics switched off and on again", 2, true, -1, 2, 2, false},
        {"an old file's 0 with graphics at hand", 2, true, 0, 0, 0, true},
        {"an old file's 0 in a run without a display", 0, true, 0, 0, 0, true},
        {"an old file's 0, graphics switched on", 2, true, 0, 1, 2, false},
        {"a file's 1 in a run without a display", 0, true, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        enterScratchFolder();
        startHeadlessProgramState(c.adapter, true, c.mayComeLater);
        setEndOfInput([] { throw std::runtime_error("the program waited for more keys"); });
        if (c.fileByte >= 0) {
            std::vector<uint8_t> record(SETTINGS_RECORD_SIZE);
            encodeSettingsRecord(record.data(), c.fileByte);
            std::ofstream("SOLK.CFG", std::ios::binary)
                .write(reinterpret_cast<const char*>(record.data()), SETTINGS_RECORD_SIZE);
        }
        keys(" ");
        for (int i = 0; i < c.switches; ++i) {
            alt('C');
            keys("G");
        }
        bool console = false;
        pushAction([&] { console = screenMode == SCREEN_TEXT; });
        alt('C');
        keys("SO"); // save, yes
        alt('Q');
        keys("O");
        EXPECT_EQ(runProgram(), 0) << c.what;
        EXPECT_EQ(console, c.console) << c.what;
        const std::vector<uint8_t> saved = configuration();
        ASSERT_EQ(saved.size(), size_t{SETTINGS_RECORD_SIZE}) << c.what;
        EXPECT_EQ(saved[7], c.saved) << c.what;
    }
}

} // namespace kelvo
