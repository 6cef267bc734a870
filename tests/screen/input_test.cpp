// One poll of keyboard and mouse, and the waiting reader on top of it: key
// codes, the cell under the pointer in each mode, one click per change of
// the buttons, upper-casing.
#include <gtest/gtest.h>

#include "screen/hot_zones.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen_fixture.h"

namespace kelvo {

namespace {

// Lets the headless queue deliver its next event.
void deliver() {
    waitForInput(0);
}

TEST(ReadInput, KeysWithAndWithoutCharacter) {
    startScreen(Adapter::NONE);
    pushKey('a', 0x1E);
    pushKey(0, 0x48);
    // The scan code is that of 'a', but without a character the result is 256 + 30 = 286. Keys
    // without a character thus never collide with character codes.
    pushKey(0, 0x1E);
    EXPECT_EQ(readInput(), 0); // nothing delivered yet
    deliver();
    EXPECT_EQ(readInput(), 'a');
    deliver();
    EXPECT_EQ(readInput(), KEY_UP);
    deliver();
    EXPECT_EQ(readInput(), 256 + 0x1E); // Alt+A
    // An empty queue reads as 0, so 0 can never be a key.
    EXPECT_EQ(readInput(), 0);
}

TEST(ReadInput, CellUnderThePointerInEachMode) {
    for (Adapter adapter : {Adapter::NONE, Adapter::CGA, Adapter::VGA}) {
        startScreen(adapter);
        // The click is given as a cell, while cells are 8 or 14 pixels high depending on the mode.
        // The same cell must come back in all three.
        pushClick(37, 22, 1);
        deliver();
        EXPECT_EQ(readInput(), CLICK_LEFT);
        EXPECT_EQ(mouseColumn, 37);
        EXPECT_EQ(mouseRow, 22);
    }
}

TEST(ReadInput, KeyComesFirstClickAtTheNextPoll) {
    startScreen(Adapter::VGA);
    pushClick(6, 7, 1);
    deliver(); // the button is down now
    // This key is there for the next poll without a deliver(), while the button change is still
    // unread.
    pushSearchKey('k', 0x25);
    EXPECT_EQ(readInput(), 'k');
    // The key did not swallow the click: the button still differs from the last state seen, so the
    // next poll reports it.
    EXPECT_EQ(readInput(), CLICK_LEFT);
    // Column 6, row 7 is the middle cell of A1, which is square 11.
    EXPECT_EQ(mouseSquare(), 11);
}

TEST(ReadInput, HoldingAButtonGivesOneClickReleasingNone) {
    startScreen(Adapter::NONE);
    pushClick(10, 10, 2);
    deliver();
    EXPECT_EQ(readInput(), CLICK_RIGHT);
    // A click is reported when the buttons change, so polling on while the button stays down gives
    // nothing more.
    EXPECT_EQ(readInput(), 0);
    EXPECT_EQ(readInput(), 0);
    EXPECT_EQ(lastButtons, 2);
    // The release arrives during these deliveries. It clears lastButtons, which arms the next
    // click, but is no event itself.
    for (int i = 0; i < 3; ++i) {
        deliver();
        EXPECT_EQ(readInput(), 0);
    }
    EXPECT_EQ(lastButtons, 0);
}

TEST(ReadInput, NoMouseOrHiddenPointerGivesNoMouseEvents) {
    startScreen(Adapter::NONE, false);
    pushClick(10, 10, 1);
    // Without a mouse the poll must not even move the pointer cell, so column and row keep the 0
    // that means no position.
    for (int i = 0; i < 3; ++i) {
        deliver();
        EXPECT_EQ(readInput(), 0);
        EXPECT_EQ(mouseColumn, 0);
        EXPECT_EQ(mouseRow, 0);
    }

    startScreen(Adapter::NONE);
    // A pointer that exists but is hidden counts like an absent one.
    showMouse(0);
    pushClick(10, 10, 1);
    deliver();
    EXPECT_EQ(readInput(), 0);
    EXPECT_EQ(mouseColumn, 0);
}

TEST(ReadKey, UpperCasesOnlyTheLettersAToZ) {
    startScreen(Adapter::NONE);
    // The backquote and the brace are the ASCII neighbours of 'a' and 'z', so they catch a range
    // that is one too wide. 0x82 and 0x85 are accented CP437 letters and stay lower case.
    struct Case {
        uint8_t typed;
        KeyCode read;
    } cases[] = {{'a', 'A'},   {'z', 'Z'},   {'Q', 'Q'},
                 {'`', '`'},   {'{', '{'},   {'5', '5'},
                 {0x82, 0x82}, {0x85, 0x85}, {KEY_ESCAPE, KEY_ESCAPE}};
    for (const Case& c : cases) pushKey(c.typed, 0);
    for (const Case& c : cases) EXPECT_EQ(readKey(), c.read) << int(c.typed);
}

TEST(ReadKey, ExtendedKeysAndClicksPassUnchanged) {
    startScreen(Adapter::VGA);
    pushKey(0, 0x3B);
    pushClick(20, 20, 1);
    // Between the two clicks lies the release of the first button, which readKey must pass over
    // silently instead of returning 0.
    pushClick(20, 20, 2);
    EXPECT_EQ(readKey(), KEY_F1);
    EXPECT_EQ(readKey(), CLICK_LEFT);
    EXPECT_EQ(readKey(), CLICK_RIGHT);
}

TEST(Clock, SecondsAndBell) {
    HeadlessOptions options;
    options.startSecond = 1234;
    ASSERT_TRUE(startHeadlessPlatform(options));
    // The headless clock moves only when told to, which allows exact comparisons here.
    EXPECT_EQ(clockSeconds(), 1234);
    advanceHeadlessClock(5);
    EXPECT_EQ(clockSeconds(), 1239);
    // Compared with the count before, so that earlier bells do not matter.
    int bells = headlessBellCount();
    beep();
    EXPECT_EQ(headlessBellCount(), bells + 1);
}

} // namespace

} // namespace kelvo
