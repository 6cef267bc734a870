// Starting the screen on the headless platform for the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/input.h"
#include "screen/screen.h"

namespace kelvo {

// Headless platform with the given adapter, mouse and console, screen
// state reset and the screen started as at start-up.
inline void startScreen(Adapter adapter, bool mouse = true, bool console = true) {
    HeadlessOptions options;
    options.adapter = adapter;
    options.mouse = mouse;
    options.console = console;
    ASSERT_TRUE(startHeadlessPlatform(options));
    resetScreenState();
    resetInputState();
    ASSERT_EQ(initScreen(), 0);
}

inline std::string consoleRow(int row) {
    return consoleGrid().rowText(row);
}
inline std::string consoleAttributes(int row) {
    return consoleGrid().rowAttributes(row);
}
inline int surfacePixel(int x, int y) {
    return graphicsSurface().pixel(x, y);
}

} // namespace kelvo
