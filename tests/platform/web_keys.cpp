// The page's keys: browser key presses as PC keys, and the presses the game
// leaves to the browser.
#include <gtest/gtest.h>

#include "platform/web_keys.h"

namespace kelvo {

namespace {

TEST(WebKeys, KeyPressesAsPcKeysAndTheRestLeftToTheBrowser) {
    struct Case {
        const char* key;
        const char* code;
        int modifiers;
        bool taken;
        uint8_t ascii, scan;
    };
    const Case cases[] = {
        {"ArrowUp", "ArrowUp", 0, true, 0, 0x48},
        {"ArrowDown", "ArrowDown", 0, true, 0, 0x50},
        {"ArrowLeft", "ArrowLeft", 0, true, 0, 0x4B},
        {"ArrowRight", "ArrowRight", 0, true, 0, 0x4D},
        {"Home", "Home", 0, true, 0, 0x47},
        {"End", "End", 0, true, 0, 0x4F},
        {"PageUp", "PageUp", 0, true, 0, 0x49},
        {"PageDown", "PageDown", 0, true, 0, 0x51},
        {"F1", "F1", 0, true, 0, 0x3B},
        {"F10", "F10", 0, true, 0, 0x44},
        {"Enter", "NumpadEnter", 0, true, 13, 0x1C},
        {"Escape", "Escape", 0, true, 27, 0x01},
        {"Backspace", "Backspace", 0, true, 8, 0x0E},
        {"f", "KeyF", 0, true, 'f', 0x21},
        {"F", "KeyF", BROWSER_SHIFT, true, 'F', 0x21},
        {"5", "Digit5", 0, true, '5', 0x06},
        {" ", "Space", 0, true, ' ', 0x39},
        // Accented letters as CP437, whatever key typed them.
        {"é", "Digit2", 0, true, 0x82, 0},
        {"ù", "Quote", BROWSER_ALT_GRAPH, true, 0x97, 0},
        // Alt+letter: the layout's letter (an AZERTY A sits on the US Q),
        // or the physical key when Alt turned the letter into a sign.
        {"a", "KeyQ", BROWSER_ALT, true, 0, 0x1E},
        {"M", "KeyM", BROWSER_ALT | BROWSER_SHIFT, true, 0, 0x32},
        {"µ", "KeyM", BROWSER_ALT, true, 0, 0x32},
        {"1", "Digit1", BROWSER_ALT, false, 0, 0},
        // The browser's own: shortcuts, focus, reload, full screen, tools,
        // modifiers alone, characters CP437 has not, keys the game ignores.
        {"r", "KeyR", BROWSER_CTRL, false, 0, 0},
        {"c", "KeyC", BROWSER_META, false, 0, 0},
        {"Tab", "Tab", 0, false, 0, 0},
        {"F5", "F5", 0, false, 0, 0},
        {"F11", "F11", 0, false, 0, 0},
        {"F12", "F12", 0, false, 0, 0},
        {"Shift", "ShiftLeft", BROWSER_SHIFT, false, 0, 0},
        {"AltGraph", "AltRight", BROWSER_ALT_GRAPH, false, 0, 0},
        {"Dead", "BracketLeft", 0, false, 0, 0},
        {"€", "KeyE", BROWSER_ALT_GRAPH, false, 0, 0},
        {"Insert", "Insert", 0, false, 0, 0},
        {"Unidentified", "", 0, false, 0, 0},
        {"", "", 0, false, 0, 0},
        {"", "KeyQ", BROWSER_ALT, false, 0, 0},
    };
    for (const Case& c : cases) {
        uint8_t ascii = 0xFF, scan = 0xFF;
        const bool taken = pcKeyOfBrowserKey(c.key, c.code, c.modifiers, ascii, scan);
        EXPECT_EQ(taken, c.taken) << c.key << " " << c.code;
        if (taken) {
            EXPECT_EQ(ascii, c.ascii) << c.key << " " << c.code;
            EXPECT_EQ(scan, c.scan) << c.key << " " << c.code;
        }
    }
}

} // namespace

} // namespace kelvo
