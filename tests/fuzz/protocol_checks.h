// What the protocol's fuzz targets check of a session: every line it sends
// is printable ASCII and starts with one of the protocol's words, and the
// game it keeps always replays legally from its start.
#pragma once

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "interchange/portable_game.h"
#include "protocol/classic_solver.h"
#include "protocol/session.h"

namespace kelvo {

class CheckedOutput final : public ProtocolOutput {
  public:
    void send(const std::string& line) override {
        FUZZ_CHECK(!line.empty());
        for (const char c : line) FUZZ_CHECK(c >= 0x20 && c < 0x7F);
        static const std::vector<std::string> words = {"set myname ", "pong ", "status", "learned"};
        bool known = false;
        for (const std::string& word : words) known = known || line.rfind(word, 0) == 0;
        FUZZ_CHECK(known);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

inline void checkSessionGame(const PortableGame& game) {
    FUZZ_CHECK(isColour(game.startSide));
    Replay replay(game.start, game.startSide);
    for (const uint8_t ply : game.plies)
        FUZZ_CHECK((ply == 0 ? replay.pass() : replay.move(ply, false)).empty());
}

// A session that never searches: the fuzz targets leave out hint, go and
// analyze, whose searches would take the run's time.
struct QuietSession {
    CheckedOutput out;
    ClassicSolver solver;
    std::atomic<bool> stop{true};
    Session session{SessionSettings{}, out, solver, &stop};
};

} // namespace kelvo
