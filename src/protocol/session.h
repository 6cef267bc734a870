// One engine's conversation with a GUI over the NBoard protocol: the game,
// the depth and the contempt it was given, and the answers to its
// commands, one line at a time. Searches run inside handle() and end early
// when the stop (raised by the input's reader when a ping or quit is
// waiting) goes up; everything about a search is sent before handle()
// returns, so a pong that follows comes after it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "interchange/portable_game.h"
#include "protocol/command.h"
#include "protocol/depth_rule.h"
#include "protocol/endgame_solver.h"
#include "protocol/midgame_search.h"

namespace kelvo {

// Where the session's lines go (the process's standard output).
class ProtocolOutput {
  public:
    virtual ~ProtocolOutput() = default;
    virtual void send(const std::string& line) = 0;
};

// The default depth: in the middle game a hint of four moves takes some
// 0.2 s and a move 0.05 s (depth 12 takes ten times as long).
constexpr int DEFAULT_DEPTH = 10;

struct SessionSettings {
    // The depth until the GUI sets one.
    int depth = DEFAULT_DEPTH;
    // The opening library's moves first, for go and in hints.
    bool book = true;
    // Where the solver takes over (its kind is the solver's).
    DepthRule rule;
};

// The longest command line read (a GGF game is a few kilobytes at most).
constexpr size_t LONGEST_COMMAND = 65536;

class Session {
  public:
    Session(const SessionSettings& settings, ProtocolOutput& out, EndgameSolver& solver,
            const std::atomic<bool>* stop);

    // Carries out one line; false once the session is over (quit).
    bool handle(std::string_view line);
    // A line longer than LONGEST_COMMAND was not read.
    void refuseLongLine(size_t length);
    // Told of the commands that are ignored (standard error).
    std::function<void(const std::string&)> diagnostics;

    const PortableGame& game() const { return game_; }
    int depth() const { return depth_; }
    // As the GUI set it; the engine's draws stay draws whatever it is.
    int contempt() const { return contempt_; }

  private:
    // How the lines of a search are shown: straight, or for the side that
    // must pass, with the pass in front and the values turned round.
    struct Shape {
        bool passFirst = false;
    };

    void send(const std::string& line) { out_.send(line); }
    void status(const std::string& text);
    void nboard(const Command& command);
    void setGame(const Command& command);
    void playMove(const Command& command);
    void hint(int count);
    void go();
    void analyze();

    // session_search.cpp: the searches behind hint, go and analyze.
    void midgameHint(const Position& position, int count, const Shape& shape);
    void solvedHint(const Position& position, int count, const Shape& shape);
    void searchLine(const std::vector<int>& line, double discs, const struct DepthToken& depth,
                    uint64_t nodes, const Shape& shape);
    // A position's value for its side to move at the session's depth;
    // false when the stop came first.
    bool positionValue(const Position& position, double& discs);
    double seconds() const;

    ProtocolOutput& out_;
    EndgameSolver& solver_;
    const DepthRule rule_;
    const std::atomic<bool>* stop_;
    const bool book_;
    int depth_;
    int contempt_ = 0;
    PortableGame game_;
    int64_t searchStart_ = 0;
};

} // namespace kelvo
