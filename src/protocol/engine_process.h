// kelvo-engine's process: standard input read by its own thread (a ping
// or a quit raises the stop of the search under way), standard output
// written by its own thread (a GUI slow to read stalls nothing), the
// session in between, and the optional log of the whole exchange.
#pragma once

#include <string>

#include "protocol/session.h"

namespace kelvo {

struct EngineProcessOptions {
    SessionSettings session;
    // The game engine's own solvers in the endgame.
    bool classic = false;
    // "" for none.
    std::string logPath;
};

// Runs until quit or the end of the input; the exit status (0, or 1 when
// the log cannot be opened).
int runEngineProcess(const EngineProcessOptions& options);

} // namespace kelvo
