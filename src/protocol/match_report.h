// The result of a match: for each engine its wins, draws and losses, the
// sum of its disc differences and its average time per move; the Elo
// difference the score implies with its 95 % interval; the games lost by
// forfeit with their reasons.
#pragma once

#include <string>
#include <vector>

#include "protocol/match_game.h"

namespace kelvo {

struct EngineTally {
    int games = 0, wins = 0, draws = 0, losses = 0;
    long discs = 0; // the engine's disc differences, summed
    double seconds = 0;
    int moves = 0; // the moves it was asked for and answered
};

// One game from the engines' side: `aBlack` when engine A had Black.
void tallyGame(const MatchGame& game, bool aBlack, EngineTally& a, EngineTally& b);

// B's Elo over A from A's and B's points: the difference and its 95 %
// interval (from the standard error of the score, so not symmetric about
// the difference); `finite` false when one side scored every point.
struct EloEstimate {
    bool finite = false;
    double difference = 0;
    double low = 0, high = 0;
};
EloEstimate eloDifference(const EngineTally& a, const EngineTally& b);

// The table, every line ending with a line feed.
std::string matchTable(const std::string& nameA, const EngineTally& a, const std::string& nameB,
                       const EngineTally& b, const std::vector<std::string>& forfeits);

} // namespace kelvo
