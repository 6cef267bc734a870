// Fuzzes the WTHOR readers: arbitrary bytes as a .wtb file of games and as
// a names file of either record size. Every game read replays legally;
// written back, its record holds the same move bytes and final count and
// reads as the same game. The names files are read whole or not at all.
#include "interchange/wthor_file.h"
#include "interchange_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WthorNames names;
    for (const size_t record : {WTHOR_PLAYER_RECORD, WTHOR_TOURNAMENT_RECORD}) {
        std::istringstream in(bytes);
        ReadError error;
        std::vector<std::string>& list =
            record == WTHOR_PLAYER_RECORD ? names.players : names.tournaments;
        if (readWthorNames(in, record, list, error)) {
            FUZZ_CHECK(size >= WTHOR_HEADER_SIZE + list.size() * record);
        } else {
            FUZZ_CHECK(list.empty());
            checkError(error, size);
        }
    }
    const std::vector<PortableGame> games = readAndCheck(GameFormat::WTHOR, bytes, &names);

    std::ostringstream out;
    writeWthorHeader(out, static_cast<long>(games.size()), 1999, CalendarDate{});
    for (const PortableGame& game : games) FUZZ_CHECK(writeWthorGame(out, game).empty());
    const std::string written = out.str();
    FUZZ_CHECK(written.size() == WTHOR_HEADER_SIZE + games.size() * WTHOR_GAME_RECORD);
    for (size_t i = 0; i < games.size(); ++i) {
        const size_t at = WTHOR_HEADER_SIZE + i * WTHOR_GAME_RECORD;
        FUZZ_CHECK(written[at + 6] == bytes[at + 6]);
        FUZZ_CHECK(written.compare(at + 8, 60, bytes, at + 8, 60) == 0);
    }
    std::istringstream in(written);
    WthorReader reader(in);
    PortableGame back;
    for (const PortableGame& game : games) {
        FUZZ_CHECK(reader.next(back));
        FUZZ_CHECK(back.plies == game.plies && back.result == game.result);
    }
    FUZZ_CHECK(!reader.next(back) && !reader.failed());
    return 0;
}
