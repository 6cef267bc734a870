// A match between two engine processes over the NBoard protocol: each
// opening played twice, the engines swapping colours, the games written
// to a GGF file as they end, and the tallies for the result table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/match_game.h"
#include "protocol/match_report.h"

namespace kelvo {

struct MatchOptions {
    std::vector<std::string> engineA, engineB; // command lines
    // How many games: 0 for every opening twice.
    int games = 0;
    std::string openingsPath; // "" for the shipped openings
    std::optional<int> depth; // sent to both, or each keeps its own
    int moveSeconds = 60;     // the time an answer may take
    std::string outputPath;   // the GGF file, "" for none
    std::string date;         // of the games (DT), "" for none
};

struct MatchOutcome {
    std::string nameA, nameB; // as the table shows them
    EngineTally a, b;
    std::vector<std::string> forfeits; // "game N: reason"
    // "" when the match was played, else why not (openings, engines, file).
    std::string problem;
    int exitStatus = 0;
};

// Plays the match; `onGame` is told of each game as it ends (its number
// from 1, whether A had Black, the game).
MatchOutcome runMatch(const MatchOptions& options,
                      const std::function<void(int, bool, const MatchGame&)>& onGame);

} // namespace kelvo
