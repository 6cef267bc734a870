// Fuzzes the transcript grid reader: arbitrary bytes as pasted grids.
// Every game read replays legally; written back as a grid, a game from
// the initial position reads as the same game. (From another start the
// grid cannot say who moved first when both sides could.)
#include "interchange/transcript_grid.h"
#include "interchange_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<PortableGame> games = readAndCheck(GameFormat::GRID, text);
    std::erase_if(games, [](const PortableGame& game) {
        return !isInitialPosition(game.start, game.startSide);
    });
    checkWrittenBack(GameFormat::GRID, games, [](std::ostream& out, const PortableGame& game) {
        writeTranscriptGrid(out, game);
    });
    return 0;
}
