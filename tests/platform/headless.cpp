// The headless backend: delivery only at waits, actions in order, clicks,
// search keys, the end of input and the scripted clock.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace kelvo {

namespace {

// Drives the headless platform through a script: each test queues keys, clicks, clock advances and
// actions, then calls the same platform functions a program would and checks what comes out.
// Queued input moves only when waitForInput runs, which works through the queue up to the next
// event; pollKey then hands over the delivered key, and search keys alone can skip the wait. The
// fixture starts a fresh platform before each test and stops it afterwards. Queue, clock, screen
// and counters belong to the running platform, so a test that needs another machine starts it
// again.
class Headless : public testing::Test {
  protected:
    // Can be called again in mid-test without stopping first. The return type has to stay void,
    // because ASSERT_TRUE returns from the function it stands in.
    void start(Adapter adapter = Adapter::NONE, bool mouse = true) {
        HeadlessOptions options;
        options.adapter = adapter;
        options.mouse = mouse;
        options.startSecond = 1000;
        ASSERT_TRUE(startHeadlessPlatform(options));
    }
    void SetUp() override { start(); }
    void TearDown() override {
        // Cleared so that a handler set by one test is not left for the next.
        setQuitRequestHandler(nullptr);
        stopPlatform();
    }

    // The key a poll gives, as "ascii/scan", or "-" for none.
    static std::string poll() {
        uint8_t ascii = 0, scan = 0;
        if (!pollKey(ascii, scan)) return "-";
        // Both bytes print as decimal numbers, so a key pushed with scan 0x1E reads "97/30".
        return std::to_string(ascii) + "/" + std::to_string(scan);
    }
};

TEST_F(Headless, KeysArriveOnlyAtWaitsOneAPerWait) {
    pushKey('a', 0x1E);
    pushKey(0, 0x48);
    EXPECT_EQ(poll(), "-") << "no key before the program waits";
    waitForInput(100);
    EXPECT_EQ(poll(), "97/30");
    EXPECT_EQ(poll(), "-") << "one key per wait";
    waitForInput(100);
    EXPECT_EQ(poll(), "0/72");
    EXPECT_TRUE(headlessQueueEmpty());
}

TEST_F(Headless, AKeyNotTakenWaitsThroughFurtherWaits) {
    pushKey('a', 0);
    pushKey('b', 0);
    waitForInput(0);
    waitForInput(0);
    // 'b' is still queued: the second wait delivered nothing because 'a' had not been taken.
    EXPECT_FALSE(headlessQueueEmpty());
    EXPECT_EQ(poll(), "97/0");
    waitForInput(0);
    EXPECT_EQ(poll(), "98/0");
}

TEST_F(Headless, ActionsAndAdvancesRunAtWaitsInQueueOrder) {
    std::string log;
    pushAction([&] { log += "1"; });
    pushKey('a', 0);
    pushAction([&] { log += "2"; });
    pushAdvance(5);
    // Reads the clock when the action runs, not when it is pushed, so it shows that the advance
    // before it has already counted.
    pushAction([&] { log += std::to_string(calendarSeconds()); });
    pushKey('b', 0);
    EXPECT_EQ(log, "");
    waitForInput(0);
    EXPECT_EQ(log, "1") << "only what precedes the first key";
    EXPECT_EQ(calendarSeconds(), 1000);
    EXPECT_EQ(poll(), "97/0");
    waitForInput(0);
    // The second wait goes on from behind 'a': it appends "2", moves the clock from 1000 to 1005,
    // appends "1005" and stops at 'b'.
    EXPECT_EQ(log, "121005");
    EXPECT_EQ(poll(), "98/0");
}

TEST_F(Headless, EndOfInputWhenAWaitFindsTheQueueEmpty) {
    int ends = 0;
    std::string log;
    setEndOfInput([&] { ++ends; });
    pushKey('a', 0);
    pushAction([&] { log += "screen"; });
    waitForInput(0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(poll(), "97/0");
    // With 'a' taken, this wait runs the remaining action, finds no event after it and calls the
    // end handler.
    waitForInput(0);
    EXPECT_EQ(log, "screen") << "the last actions run before the end";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(headlessWaitCount(), 2);
}

TEST_F(Headless, ClickPressedAtTheCellCentreAndReleasedAtTheNextWait) {
    struct Mode {
        Adapter adapter;
        Adapter open;
        int x, y;
    };
    // Column 5, row 7 with 8 x 8 cells is 4 * 8 + 4 = 36 and 6 * 8 + 4 = 52. On VGA the 350 lines
    // make 25 rows of 14, so y is 6 * 14 + 7 = 91.
    const Mode modes[] = {{Adapter::NONE, Adapter::NONE, 36, 52},
                          {Adapter::CGA, Adapter::CGA, 36, 52},
                          {Adapter::VGA, Adapter::VGA, 36, 91}};
    for (const Mode& m : modes) {
        start(m.adapter);
        if (m.open != Adapter::NONE) {
            ASSERT_TRUE(openGraphics(m.open));
        }
        ASSERT_TRUE(resetMouse());
        pushClick(5, 7, 2);
        pushKey('k', 0);
        int x = -1, y = -1, buttons = -1;
        readMouse(x, y, buttons);
        EXPECT_EQ(buttons, 0);
        waitForInput(0);
        readMouse(x, y, buttons);
        EXPECT_EQ(x, m.x);
        EXPECT_EQ(y, m.y);
        EXPECT_EQ(buttons, 2);
        EXPECT_EQ(poll(), "-") << "the click was this wait's event";
        // One wait both releases the button and delivers the key queued behind the click.
        waitForInput(0);
        readMouse(x, y, buttons);
        EXPECT_EQ(buttons, 0);
        EXPECT_EQ(x, m.x) << "the pointer stays where it was clicked";
        EXPECT_EQ(poll(), "107/0");
    }
}

TEST_F(Headless, ClickAfterClickIsReleasedInBetween) {
    pushClick(1, 1, 1);
    pushClick(80, 25, 1);
    int x, y, buttons;
    waitForInput(0);
    readMouse(x, y, buttons);
    EXPECT_EQ(buttons, 1);
    // Here the release takes a wait of its own, since pressing again in the same wait would hide
    // it from the program.
    waitForInput(0);
    readMouse(x, y, buttons);
    EXPECT_EQ(buttons, 0) << "released before the next press";
    waitForInput(0);
    readMouse(x, y, buttons);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 79 * 8 + 4);
    EXPECT_EQ(y, 24 * 8 + 4);
}

TEST_F(Headless, SearchKeyTakenByThePollAfterEverythingBeforeIt) {
    pushKey(13, 0x1C);
    pushSearchKey(27, 0x01);
    pushKey('n', 0);
    EXPECT_EQ(poll(), "-") << "the Enter before it was not delivered yet";
    waitForInput(0);
    EXPECT_EQ(poll(), "13/28");
    // The search key now heads the queue, so the poll takes it directly; the 'n' behind it is an
    // ordinary key and needs the next wait.
    EXPECT_EQ(poll(), "27/1") << "taken without a wait, as a search polls";
    EXPECT_EQ(poll(), "-");
    waitForInput(0);
    EXPECT_EQ(poll(), "110/0");
}

TEST_F(Headless, SearchKeyLeftOverIsDeliveredAtAWaitLikeAnyKey) {
    // Does nothing itself, but holds the head of the queue: a poll does not run actions to reach a
    // search key.
    pushAction([] {});
    pushSearchKey(27, 0x01);
    EXPECT_EQ(poll(), "-") << "an action before it has not run";
    waitForInput(0);
    EXPECT_EQ(poll(), "27/1");
}

TEST_F(Headless, ScriptedClockCountsAdvancesAndWork) {
    uint64_t work = 0;
    setHeadlessWorkCounter(&work, 1000000);
    EXPECT_EQ(calendarSeconds(), 1000);
    advanceHeadlessClock(3);
    work = 2999999;
    // Work counts in whole seconds: 1000 + 3 + 2999999 / 1000000 = 1005, and one more unit makes
    // it 1006.
    EXPECT_EQ(calendarSeconds(), 1005);
    work = 3000000;
    EXPECT_EQ(calendarSeconds(), 1006);
    pushAdvance(10);
    EXPECT_EQ(calendarSeconds(), 1006) << "an advance waits for the program's wait";
    waitForInput(0);
    EXPECT_EQ(calendarSeconds(), 1016);
    // The platform reads the local variable through its pointer, so it is detached before the
    // variable goes out of scope. The 3 work seconds vanish, leaving 1000 + 3 + 10.
    setHeadlessWorkCounter(nullptr, 0);
    EXPECT_EQ(calendarSeconds(), 1013);
}

TEST_F(Headless, RealClockWhenAsked) {
    HeadlessOptions options;
    options.realClock = true;
    ASSERT_TRUE(startHeadlessPlatform(options));
    // Taken before the platform's clock is read, so it is a lower bound; the 5 seconds allow for a
    // slow run.
    const int32_t now = static_cast<int32_t>(std::time(nullptr));
    EXPECT_GE(calendarSeconds(), now);
    EXPECT_LE(calendarSeconds(), now + 5);
}

TEST_F(Headless, OptionsGiveTheMachine) {
    HeadlessOptions options;
    options.adapter = Adapter::CGA;
    options.mouse = false;
    options.freeMemory = 70000;
    ASSERT_TRUE(startHeadlessPlatform(options));
    EXPECT_TRUE(consoleAvailable());
    EXPECT_EQ(graphicsAdapter(), Adapter::CGA);
    EXPECT_FALSE(resetMouse());
    EXPECT_EQ(freeMemoryBytes(), 70000);
    EXPECT_FALSE(openGraphics(Adapter::VGA)) << "a CGA has no 640x350 mode";
    ASSERT_TRUE(openGraphics(Adapter::CGA));
    EXPECT_TRUE(graphicsOpen());
    EXPECT_EQ(graphicsSurface().width(), 640);
    EXPECT_EQ(graphicsSurface().height(), 200);
    EXPECT_EQ(graphicsSurface().colours(), 2);
    closeGraphics();
    EXPECT_FALSE(graphicsOpen());
    // Without a mouse a click is consumed but reports nothing.
    pushClick(3, 3, 1);
    waitForInput(0);
    int x, y, buttons;
    readMouse(x, y, buttons);
    EXPECT_EQ(x + y + buttons, 0);

    start(Adapter::NONE);
    EXPECT_FALSE(openGraphics(Adapter::VGA));
    EXPECT_FALSE(openGraphics(Adapter::NONE));
    start(Adapter::VGA);
    ASSERT_TRUE(openGraphics(Adapter::VGA));
    EXPECT_EQ(graphicsSurface().height(), 350);
    EXPECT_EQ(graphicsSurface().colours(), 16);
}

TEST_F(Headless, StartingAgainEmptiesQueueScreenAndCounters) {
    pushKey('a', 0);
    consoleBell();
    consoleWrite(1, 1, reinterpret_cast<const uint8_t*>("x"), 1, ATTRIBUTE_INVERSE);
    int ends = 0;
    setEndOfInput([&] { ++ends; });
    start(Adapter::VGA);
    EXPECT_TRUE(headlessQueueEmpty());
    EXPECT_EQ(headlessBellCount(), 0);
    EXPECT_EQ(consoleGrid().at(1, 1), Cell{});
    // The queue is empty, so this wait would call the old end handler if it had survived the
    // restart.
    waitForInput(0);
    EXPECT_EQ(ends, 0) << "the old end handler is gone";
    EXPECT_EQ(headlessWaitCount(), 1);
}

TEST_F(Headless, ConsoleWritesClearsAndBells) {
    const std::string text = "Bip \x82";
    // Five bytes from column 77 reach past column 80, so the last is dropped. The space lands in
    // column 80, where rowText trims it but its attribute remains.
    consoleWrite(77, 2, reinterpret_cast<const uint8_t*>(text.data()),
                 static_cast<int>(text.size()), ATTRIBUTE_INVERSE);
    EXPECT_EQ(consoleGrid().rowText(2), std::string(76, ' ') + "Bip");
    EXPECT_EQ(consoleGrid().at(80, 2), (Cell{' ', ATTRIBUTE_INVERSE}));
    consoleClear(78, 2, 80, 2);
    EXPECT_EQ(consoleGrid().rowText(2), std::string(76, ' ') + "B");
    // Clearing resets attributes as well as text: only column 77 is still inverse.
    EXPECT_EQ(consoleGrid().rowAttributes(2), std::string(76, '.') + "#...");
    consoleBell();
    consoleBell();
    EXPECT_EQ(headlessBellCount(), 2);
}

TEST_F(Headless, QuitRequestRunsTheHandlerFromTheNextPollOrWait) {
    // Static, so the handler can count without capturing anything; set to zero separately because
    // it outlives a run of the test.
    static int quits;
    quits = 0;
    setQuitRequestHandler([] { ++quits; });
    requestQuit();
    EXPECT_EQ(quits, 0) << "never from where the request came";
    poll();
    EXPECT_EQ(quits, 1);
    waitForInput(0);
    presentScreen();
    EXPECT_EQ(quits, 1) << "once a request";
    requestQuit();
    // Presenting the screen also runs a pending request, just as a poll does.
    presentScreen();
    EXPECT_EQ(quits, 2);
}

// A plain TEST, so no fixture starts a platform first; the second stop shows that stopping twice
// is allowed.
TEST(Platform, NothingAttachedAfterStop) {
    stopPlatform();
    stopPlatform();
    EXPECT_FALSE(consoleAvailable());
    EXPECT_EQ(graphicsAdapter(), Adapter::NONE);
    EXPECT_FALSE(openGraphics(Adapter::VGA));
    uint8_t ascii, scan;
    EXPECT_FALSE(pollKey(ascii, scan));
    EXPECT_FALSE(resetMouse());
    EXPECT_GT(freeMemoryBytes(), 0);
    // Far above the scripted start of 1000: with nothing attached, the real time is given.
    EXPECT_GT(calendarSeconds(), 1600000000);
}

} // namespace

} // namespace kelvo
