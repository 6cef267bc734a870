// One poll of keyboard and mouse that never waits, the clock and the beep.
// A key is returned before anything of the mouse is looked at; a mouse
// event is a change of the button set to a non-empty one, so holding a
// button down gives one click and releasing all buttons gives none.
#include "screen/input.h"

#include "platform/platform.h"
#include "screen/hot_zones.h"
#include "screen/screen.h"

namespace kelvo {

int16_t mouseColumn = 0, mouseRow = 0;
int16_t lastButtons = 0;

namespace {
constexpr KeyCode CLICK_BASE = 0x200;
constexpr int BUTTON_BITS = 7; // left, right, middle
} // namespace

KeyCode readInput() {
    uint8_t ascii = 0, scan = 0;
    if (pollKey(ascii, scan)) return ascii != 0 ? ascii : static_cast<KeyCode>(256 + scan);

    if (mouseState < 1) {
        mouseColumn = 0;
        mouseRow = 0;
        return 0;
    }
    int x = 0, y = 0, buttons = 0;
    readMouse(x, y, buttons);
    mouseColumn = x < 0 ? 0 : static_cast<int16_t>(x / cellWidth + 1);
    mouseRow = y < 0 ? 0 : static_cast<int16_t>(y / cellHeight + 1);

    buttons &= BUTTON_BITS;
    if (buttons != lastButtons) {
        lastButtons = static_cast<int16_t>(buttons);
        if (buttons != 0) return static_cast<KeyCode>(CLICK_BASE | buttons);
    }
    return 0;
}

int32_t clockSeconds() {
    return calendarSeconds();
}

void beep() {
    consoleBell();
}

void resetInputState() {
    mouseColumn = 0;
    mouseRow = 0;
    lastButtons = 0;
    hotZoneCount = 0;
    for (HotZone& zone : hotZones) zone = HotZone{};
}

} // namespace kelvo
