// The navigation bar of the games browser on the first row of an emptied
// screen: the letter prompt and the seven clickable prompts.
#include "screen/hot_zones.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "ui/dialogs.h"

namespace kelvo {

void drawBrowserBar() {
    clearArea(1, 1, 80, 24);
    printAt(2, 1, msg(MSG_LETTER_KEY));
    hotZoneCount = 0;
    // Each prompt after the first goes right after the previous one.
    addHotZone(13, 1, 2, KEY_HOME);
    addHotZone(-1, 1, 3, 769);
    addHotZone(-1, 1, 4, KEY_LEFT);
    addHotZone(-1, 1, 5, KEY_RIGHT);
    addHotZone(-1, 1, 6, 770);
    addHotZone(-1, 1, 7, KEY_END);
    addHotZone(-1, 1, 0, KEY_ESCAPE);
}

} // namespace kelvo
