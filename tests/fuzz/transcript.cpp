// Fuzzes the move-list reader and the detection of a file's format:
// arbitrary bytes as a transcript file. Every game read replays legally,
// and written back as a transcript it reads as the same game.
#include "interchange/transcript.h"
#include "interchange_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    detectFormat(text);
    const std::vector<PortableGame> games = readAndCheck(GameFormat::TRANSCRIPT, text);
    for (const PortableGame& game : games) FUZZ_CHECK(!game.setUp);
    checkWrittenBack(GameFormat::TRANSCRIPT, games,
                     [](std::ostream& out, const PortableGame& game) {
                         FUZZ_CHECK(writeTranscript(out, game, game.plies.size() % 2 == 0).empty());
                     });
    return 0;
}
