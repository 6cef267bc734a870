// Fuzzes the GGF reader: arbitrary bytes as a file of games. Every game
// read replays legally from its start, and written back (as NBoard reads
// GGF) it reads as the same game with the same start.
#include "interchange/ggf.h"
#include "interchange_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<PortableGame> games = readAndCheck(GameFormat::GGF, text);
    checkWrittenBack(GameFormat::GGF, games, [](std::ostream& out, const PortableGame& game) {
        std::ostringstream one;
        writeGgf(one, game, "2026-01-01 00:00:00 GMT");
        // One game, one line, none of the blanks NBoard refuses.
        const std::string line = one.str();
        FUZZ_CHECK(line.find('\n') == line.size() - 1);
        FUZZ_CHECK(line.rfind("(;GM[Othello]PC[Kelvo]", 0) == 0);
        out << line;
    });
    return 0;
}
