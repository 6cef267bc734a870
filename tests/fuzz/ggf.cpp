// Fuzzes the GGF reader: arbitrary bytes as a file of games. Every game
// read replays legally from its start, and written back (as NBoard reads
// GGF) it reads as the same game with the same start and every tag kept:
// place, date, players, type, komi and result.
#include "interchange/ggf.h"
#include "interchange_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<PortableGame> games = readAndCheck(GameFormat::GGF, text);
    std::ostringstream out;
    checkWrittenBack(GameFormat::GGF, games, [&out](std::ostream& to, const PortableGame& game) {
        std::ostringstream one;
        writeGgf(one, game, "2026-01-01 00:00:00 GMT");
        // One game, one line, none of the blanks NBoard refuses.
        const std::string line = one.str();
        FUZZ_CHECK(line.find('\n') == line.size() - 1);
        FUZZ_CHECK(line.rfind("(;GM[Othello]PC[", 0) == 0);
        to << line;
        out << line;
    });
    std::istringstream in(out.str());
    GgfReader reader(in);
    PortableGame back;
    for (const PortableGame& game : games) {
        FUZZ_CHECK(reader.next(back));
        FUZZ_CHECK(back.event == game.event && back.black == game.black &&
                   back.white == game.white);
        FUZZ_CHECK(game.date.empty() || back.date == game.date);
        FUZZ_CHECK(back.type == (game.type.empty() ? "8" : game.type));
        FUZZ_CHECK(back.komi == game.komi && back.scoredResult == game.scoredResult);
        // A game without a recorded result gets the board's at its end.
        FUZZ_CHECK(back.result == game.result || (!game.result && back.result));
    }
    return 0;
}
