// The workers: kelvo-engine processes, each fed one position at a time
// over the NBoard protocol (set game, hint 64) by a thread of this process
// that waits for its answer. The positions are independent and every
// search starts afresh, so the values do not depend on how many workers
// there are or which of them valued a position.
//
// Each answer has a time limit. A worker that ends, stops reading, gives no
// answer in time or answers nonsense is ended (its process group with it)
// and started again, and its position is tried once more, by whichever
// worker is free; the work fails only when a position fails twice.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "interchange/portable_game.h"
#include "review/position_values.h"

namespace kelvo {

// hint 64: every move of the position.
constexpr int ALL_MOVES_WANTED = 64;

// One request: the position at the end of `game` and how many of its
// moves are wanted (64: every one; 1: the best one's value alone).
struct PositionJob {
    PortableGame game;
    int moves = ALL_MOVES_WANTED;
};

// How long one answer may take by default: far more than the slowest
// position takes at the deepest depth (tens of seconds).
constexpr int DEFAULT_ANSWER_SECONDS = 600;

struct WorkerSettings {
    // The engine's command line (its program and options).
    std::vector<std::string> command;
    int workers = 1;
    int answerSeconds = DEFAULT_ANSWER_SECONDS;
};

class WorkerPool {
  public:
    explicit WorkerPool(WorkerSettings settings) : settings_(std::move(settings)) {}

    // Values the position at the end of each job's game (one that is not
    // over). `poll` is called about ten times a second with the
    // number of positions done; when it returns false the workers are
    // ended and the positions not done stay empty. Returns "" or what went
    // wrong (an engine that could not start, or a position that failed
    // twice, named with the reason), which ends the work as well.
    std::string run(const std::vector<PositionJob>& positions,
                    std::vector<std::optional<PositionValues>>& results,
                    const std::function<bool(size_t done)>& poll);

  private:
    WorkerSettings settings_;
};

// The engine that sits beside this program (kelvo-review's own folder),
// else the one on PATH.
std::string enginePath();

} // namespace kelvo
