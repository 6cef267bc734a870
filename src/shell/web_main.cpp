// Kelvo in the browser: the web platform, then the program. The page has
// mounted and loaded the kept folder before this runs; the SOLK.* files
// are read and written there.
#include <vector>

#include "files/data_file.h"
#include "files/game_file.h"
#include "platform/platform.h"
#include "platform/web.h"
#include "shell/games_import.h"
#include "shell/program.h"
#include "shell/state_text.h"

using namespace kelvo;

namespace {

// A player's first visit: an empty games file, so that games can be
// written at once (the desktop's run folder gets one the same way).
void makeGamesFileWhenMissing() {
    if (FILE* file = openGameFile()) {
        std::fclose(file);
        return;
    }
    const std::vector<uint8_t> empty(size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE, 0);
    replaceDataFile("PAR", empty.data(), empty.size());
}

} // namespace

int main() {
    if (!startWebPlatform()) {
        reportStartUpError(1);
        return 1;
    }
    makeGamesFileWhenMissing();
    setWebStateProvider(gameStateText);
    setWebImportHandler(importGamesFile);
    const int status = runProgram();
    stopPlatform();
    return status;
}
