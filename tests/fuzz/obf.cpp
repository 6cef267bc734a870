// Fuzzes the OBF reader: arbitrary bytes as a file of positions. Every
// position read is a set-up game without moves, and written back it reads
// as the same position, side and title.
#include "interchange/obf.h"
#include "interchange_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<PortableGame> games = readAndCheck(GameFormat::OBF, text);
    std::ostringstream out;
    for (const PortableGame& game : games) {
        FUZZ_CHECK(game.setUp && game.plies.empty());
        writeObf(out, game, {{0, 0}});
    }
    std::istringstream in(out.str());
    ObfReader reader(in);
    PortableGame back;
    for (const PortableGame& game : games) {
        FUZZ_CHECK(reader.next(back));
        FUZZ_CHECK(back.start == game.start && back.startSide == game.startSide &&
                   back.title == game.title);
    }
    FUZZ_CHECK(!reader.next(back) && !reader.failed());
    return 0;
}
