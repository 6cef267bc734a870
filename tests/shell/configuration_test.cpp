// The whole program twice on the headless platform: settings changed
// through the menus and saved in one run come back in the next.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "files/settings.h"
#include "platform/headless.h"
#include "screen/keys.h"
#include "shell/program.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

void alt(char letter) {
    pushKey(0, LETTER_SCAN_CODES[letter - 'A']);
}
void keys(const char* text) {
    for (; *text != 0; ++text) pushKey(static_cast<uint8_t>(*text), 0);
}

void startProgramState() {
    startHeadlessProgramState();
    setEndOfInput([] { throw std::runtime_error("the program waited for more keys"); });
}

TEST(Configuration, SavedSettingsAreReadAtTheNextStart) {
    enterScratchFolder();
    startProgramState();
    keys(" "); // identity screen
    alt('N');  // level dialog: 3 confirms at once
    keys("3");
    alt('M'); // two players
    alt('C'); // configuration: beep on
    keys("B");
    alt('C'); // configuration: language, the next one (English)
    keys("L");
    pushKey(0, 0x50); // Down
    keys("\r");
    alt('C'); // configuration: save, answered with the English yes
    keys("SY");
    alt('Q'); // quit, yes
    keys("Y");
    EXPECT_EQ(runProgram(), 0);

    std::ifstream file("SOLK.CFG", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("1A31\x0a\x0a\x0a\x00\x00\x01....", 14));

    startProgramState();
    keys(" ");
    alt('Q');
    keys("Y");
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(settings.level, 3);
    EXPECT_EQ(settings.playMode, 1);
    EXPECT_EQ(settings.beepOn, 1);
    EXPECT_EQ(settings.language, 1);
    EXPECT_EQ(settings.discType, 0);
    EXPECT_EQ(settings.coefPosition, 10);
}

} // namespace

} // namespace kelvo
