// The window's keys: SDL key presses and text input as PC keys.
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

#include "platform/window_keys.h"

namespace kelvo {

namespace {

TEST(WindowKeys, KeyPressesAsPcKeys) {
    struct Case {
        SDL_Keycode key;
        uint16_t modifiers;
        // Whether the press itself gives a PC key; when false, ascii and scan are not compared.
        bool counts;
        uint8_t ascii, scan;
    };
    // Keys without a character have ascii 0 and are told apart by their scan code, and so is Alt
    // with a letter. Ctrl with a letter gives its place in the alphabet, so Q is 17. The right Alt
    // alone still acts as Alt; together with KMOD_MODE it is AltGr, and the press gives no key.
    const Case cases[] = {
        {SDLK_UP, 0, true, 0, 0x48},
        {SDLK_DOWN, 0, true, 0, 0x50},
        {SDLK_LEFT, 0, true, 0, 0x4B},
        {SDLK_RIGHT, 0, true, 0, 0x4D},
        {SDLK_HOME, 0, true, 0, 0x47},
        {SDLK_END, 0, true, 0, 0x4F},
        {SDLK_PAGEUP, 0, true, 0, 0x49},
        {SDLK_PAGEDOWN, 0, true, 0, 0x51},
        {SDLK_F1, 0, true, 0, 0x3B},
        {SDLK_F10, 0, true, 0, 0x44},
        {SDLK_F5, KMOD_SHIFT, true, 0, 0x3F},
        {SDLK_RETURN, 0, true, 13, 0x1C},
        {SDLK_KP_ENTER, 0, true, 13, 0x1C},
        {SDLK_ESCAPE, 0, true, 27, 0x01},
        {SDLK_BACKSPACE, 0, true, 8, 0x0E},
        {SDLK_TAB, 0, true, 9, 0x0F},
        {SDLK_a, KMOD_LALT, true, 0, 0x1E},
        {SDLK_z, KMOD_RALT, true, 0, 0x2C},
        {SDLK_q, KMOD_LCTRL, true, 17, 0x10},
        // Printable characters come as text, AltGr types characters.
        {SDLK_a, 0, false, 0, 0},
        {SDLK_SPACE, 0, false, 0, 0},
        {SDLK_e, KMOD_RALT | KMOD_MODE, false, 0, 0},
        {SDLK_LSHIFT, KMOD_LSHIFT, false, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects 0xFF, so an output the function forgot to set fails the comparison.
        uint8_t ascii = 0xFF, scan = 0xFF;
        const bool counts = pcKeyOfSdlKey(c.key, c.modifiers, ascii, scan);
        EXPECT_EQ(counts, c.counts) << SDL_GetKeyName(c.key);
        if (counts) {
            EXPECT_EQ(ascii, c.ascii) << SDL_GetKeyName(c.key);
            EXPECT_EQ(scan, c.scan) << SDL_GetKeyName(c.key);
        }
    }
}

TEST(WindowKeys, FullscreenKeysAreTheWindowsOwn) {
    struct Case {
        SDL_Keycode key;
        uint16_t modifiers;
        bool fullscreen;
    };
    // F11 switches even with Shift held, while either Enter key needs a real Alt.
    const Case cases[] = {
        {SDLK_F11, 0, true},
        {SDLK_F11, KMOD_SHIFT, true},
        {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_KP_ENTER, KMOD_RALT, true},
        // Enter alone plays the cursor's square; AltGr is no Alt.
        {SDLK_RETURN, 0, false},
        {SDLK_RETURN, KMOD_RALT | KMOD_MODE, false},
        {SDLK_F10, 0, false},
        {SDLK_a, KMOD_LALT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdlFullscreenKey(c.key, c.modifiers), c.fullscreen)
            << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
}

TEST(WindowKeys, TextAsCp437KeysDroppingWhatDoesNotFit) {
    using Keys = std::vector<std::pair<uint8_t, uint8_t>>;
    // Each pair is the character's CP437 code, then its scan code.
    EXPECT_EQ(pcKeysOfText("a"), (Keys{{'a', 0x1E}}));
    EXPECT_EQ(pcKeysOfText(" "), (Keys{{' ', 0x39}}));
    // The é has a code but scan code 0; the € is dropped and the Z after it still arrives.
    EXPECT_EQ(pcKeysOfText("é€Z"), (Keys{{0x82, 0}, {'Z', 0x2C}}));
    // Only the escape byte disappears: the rest stays two typed characters and does not become an
    // arrow key.
    EXPECT_EQ(pcKeysOfText("\x1b[A"), (Keys{{'[', 0x1A}, {'A', 0x1E}}))
        << "text holds no sequences";
    EXPECT_EQ(pcKeysOfText(""), Keys{});
}

} // namespace

} // namespace kelvo
