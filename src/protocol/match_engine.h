// One engine of a match, spoken to over the NBoard protocol exactly as the
// GUI does (the order of novello's ParsedEngine): before each request the
// game -- `move X` when it grew by one move since the engine last saw it,
// else `set game` -- then `set depth` when it has not had it, `ping N`,
// and `go`; an answer counts only after the pong of its ping. The process
// is started when first needed, and again after it crashed or hung.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interchange/portable_game.h"
#include "platform/child_process.h"
#include "platform/line_input.h"

namespace kelvo {

// The engine's move for a request, or why there is none.
struct EngineAnswer {
    enum Kind { MOVE, TIMEOUT, CRASHED, UNREADABLE };
    Kind kind = MOVE;
    int square = 0; // 11..88, 0 a pass
    std::optional<double> eval;
    double seconds = 0;  // from go to its answer, as the match measured it
    std::string problem; // what went wrong, for the table and the GGF
};

class MatchEngine {
  public:
    // `depth`: sent with set depth, or nothing to keep the engine's own.
    MatchEngine(std::vector<std::string> command, std::optional<int> depth);
    ~MatchEngine();
    MatchEngine(const MatchEngine&) = delete;
    MatchEngine& operator=(const MatchEngine&) = delete;

    // The command line without the program's folder, as the table and the
    // GGF name the engine.
    const std::string& name() const { return name_; }
    // Starts the engine unless it runs: "" when it does, else why not.
    std::string start();
    // The engine's move for the side to move at the end of `game`,
    // waiting at most `milliseconds` for it.
    EngineAnswer requestMove(const PortableGame& game, int milliseconds);
    // Ends the engine (quit, then a kill if it does not go).
    void stop();

  private:
    bool send(const std::string& line);
    EngineAnswer failure(EngineAnswer::Kind kind, const std::string& problem, double seconds);

    std::vector<std::string> command_;
    std::string name_;
    std::optional<int> depth_;
    std::unique_ptr<ChildProcess> process_;
    std::unique_ptr<LineInput> output_;
    bool running_ = false;
    bool depthSent_ = false;
    std::optional<PortableGame> known_; // the game the engine was last given
    int64_t ping_ = 0;
};

// The move of an answer line "=== MOVE[/EVAL[/TIME]]" (slashes or blanks
// between the parts, as the GUI reads them): false when it is no move. An
// evaluation that is no number of discs (-64 to 64) is left out.
bool readAnswerLine(const std::string& line, int& square, std::optional<double>& eval);

} // namespace kelvo
