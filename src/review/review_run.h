// A review from games to rows: the positions of all the games valued by
// one pool of workers (so a tournament keeps every core busy to its end),
// then each game's rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "review/game_review.h"
#include "review/worker_pool.h"

namespace kelvo {

// The midgame depth unless told: with every move ranked, a 60-move game
// takes 2 to 11 s on this machine's 15 cores at depth 11, and up to 45 s at
// depth 12, too close to a minute (docs/performance.md).
constexpr int DEFAULT_REVIEW_DEPTH = 11;
// Exact values from this many empty squares on.
constexpr int DEFAULT_EXACT_FROM = 20;

struct ReviewSettings {
    std::string engine; // the program: kelvo-engine
    int depth = DEFAULT_REVIEW_DEPTH;
    int exactFrom = DEFAULT_EXACT_FROM;
    bool classic = false; // the game engine's own solvers
    int workers = 1;
    double threshold = DEFAULT_THRESHOLD;
    int answerSeconds = DEFAULT_ANSWER_SECONDS; // for one worker's answer
};

// The workers' command line.
std::vector<std::string> engineCommand(const ReviewSettings& settings);

struct ReviewOutcome {
    std::vector<GameReview> reviews; // one a game, in order
    std::string problem;             // "" or why the work ended early
    bool stopped = false;            // poll said stop
};

// `poll(done, total)` about ten times a second; false stops the work, and
// the reviews then hold what was done.
ReviewOutcome reviewGames(const std::vector<PortableGame>& games, const ReviewSettings& settings,
                          const std::function<bool(size_t done, size_t total)>& poll);

} // namespace kelvo
