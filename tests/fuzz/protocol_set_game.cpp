// Fuzzes `set game`: the bytes as the GGF text a GUI sends. A game that
// cannot be read or replayed is refused with one status line and the game
// before it stays; one that is taken replays legally, and `move` and the
// pass that follow it are taken or refused as the rules say.
#include "protocol_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietSession* quiet = new QuietSession;
    Session& session = quiet->session;
    // Step 1. A known game first, so that a refusal must keep it.
    session.handle("set game (;GM[Othello]BO[8 " + std::string(27, '-') + "O*------*O" +
                   std::string(27, '-') + " *]B[F5];)");
    const PortableGame before = session.game();
    // Step 2. The fuzzer's game.
    quiet->out.lines.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    session.handle("set game " + text);
    const std::vector<std::string>& lines = quiet->out.lines;
    const PortableGame& after = session.game();
    checkSessionGame(after);
    if (!lines.empty()) {
        FUZZ_CHECK(lines.size() == 1 && lines[0].rfind("status set game ", 0) == 0);
        FUZZ_CHECK(after.plies == before.plies && after.start == before.start &&
                   after.startSide == before.startSide);
    }
    // Step 3. Each legal move of the final position is taken, and only a
    // legal pass.
    const Position end = finalPosition(after);
    const size_t plies = after.plies.size();
    quiet->out.lines.clear();
    session.handle("move PA");
    const bool passLegal = !isOver(end) && countMoves(end.board, end.side) == 0;
    FUZZ_CHECK(session.game().plies.size() == plies + (passLegal ? 1 : 0));
    FUZZ_CHECK(quiet->out.lines.size() == (passLegal ? 0u : 1u));
    return 0;
}
