// The SDL window on SDL's offscreen driver: F11 and Alt+Enter switch
// fullscreen on and off and never reach the program as keys.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>

#include "platform/window.h"

namespace kelvo {

namespace {

void pressKey(SDL_Keycode key, uint16_t modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

TEST(Window, FullscreenKeysSwitchTheWindowAndAreNoKeys) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    ASSERT_TRUE(window.probe());
    ASSERT_TRUE(window.open(640, 350));
    std::deque<std::pair<uint8_t, uint8_t>> keys;
    std::deque<MouseState> mouse;
    MouseState pointer;
    WindowInput input{keys, mouse, pointer};
    window.pump(input);
    ASSERT_FALSE(window.fullscreen());

    struct Step {
        SDL_Keycode key;
        uint16_t modifiers;
        bool fullscreenAfter;
        size_t keysAfter;
    };
    const Step steps[] = {
        {SDLK_F11, 0, true, 0},
        {SDLK_F11, 0, false, 0},
        {SDLK_RETURN, KMOD_LALT, true, 0},
        {SDLK_RETURN, 0, true, 1}, // Enter alone is the program's
        {SDLK_KP_ENTER, KMOD_RALT, false, 1},
    };
    for (const Step& step : steps) {
        pressKey(step.key, step.modifiers);
        window.pump(input);
        EXPECT_EQ(window.fullscreen(), step.fullscreenAfter) << SDL_GetKeyName(step.key);
        EXPECT_EQ(keys.size(), step.keysAfter) << SDL_GetKeyName(step.key);
    }
    window.shutdown();
}

} // namespace

} // namespace kelvo
