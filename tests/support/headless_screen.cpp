// The headless platform with the screen started and the French texts
// current: all that the layers below the engine need. The test resets the
// state of its own folders.
#include "support/test_support.h"

#include "platform/headless.h"
#include "screen/input.h"
#include "screen/messages.h"
#include "screen/screen.h"

namespace kelvo {

void startHeadlessScreen(int adapter, bool mouse) {
    HeadlessOptions options;
    options.adapter = static_cast<Adapter>(adapter);
    options.mouse = mouse;
    startHeadlessPlatform(options);
    resetScreenState();
    resetInputState();
    initScreen();
    useMessageTable(LANGUAGE_FRENCH);
}

} // namespace kelvo
