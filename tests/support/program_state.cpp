// The real program's state as start-up leaves it, on the headless platform:
// every folder reset, the screen started, French texts current.
#include "engine/driver.h"
#include "support/test_support.h"

#include "database/database.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "library/opening_library.h"
#include "platform/headless.h"
#include "screen/input.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "ui/main_screen.h"

namespace kelvo {

void startHeadlessProgramState(int adapter, bool mouse, bool graphicsMayComeLater) {
    HeadlessOptions options;
    options.adapter = static_cast<Adapter>(adapter);
    options.mouse = mouse;
    options.graphicsMayComeLater = graphicsMayComeLater;
    startHeadlessPlatform(options);
    resetScreenState();
    resetInputState();
    initScreen();
    resetSettings();
    useMessageTable(LANGUAGE_FRENCH);
    resetGameState();
    resetOpeningLibrary();
    resetEngineState();
    resetDatabase();
    resetMainScreenState();
    quitRequested = 0;
}

} // namespace kelvo
