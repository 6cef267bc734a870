// Counting a match and writing its table.
#include "protocol/match_report.h"

#include <cmath>
#include <cstdio>

namespace kelvo {

// Adds finished games to two running tallies and turns the tallies into a text table with an Elo
// estimate. tallyGame runs once per game and writes both tallies in the same call, so a win of one
// is a loss of the other and their game counts stay equal. matchTable prints both and calls
// eloDifference, which works from B's wins and draws alone over A's game count and so relies on
// that pairing.
void tallyGame(const MatchGame& match, bool aBlack, EngineTally& a, EngineTally& b) {
    const int forA = aBlack ? match.result : -match.result;
    for (EngineTally* t : {&a, &b}) t->games += 1;
    if (forA > 0) {
        a.wins += 1;
        b.losses += 1;
    } else if (forA < 0) {
        a.losses += 1;
        b.wins += 1;
    } else {
        a.draws += 1;
        b.draws += 1;
    }
    a.discs += forA;
    b.discs -= forA;
    // The engines' own moves: those with a time, Black's at even offsets
    // from the start side when Black began.
    Colour side = match.game.startSide;
    for (const PlyNote& note : match.notes) {
        if (note.seconds) {
            // True on both sides or false on both sides means A is moving: Black to move with A
            // Black, or White to move with A White.
            EngineTally& mover = (side == BLACK) == aBlack ? a : b;
            mover.seconds += *note.seconds;
            mover.moves += 1;
        }
        // The side turns after untimed notes too; otherwise every later time would go to the wrong
        // engine.
        side = opponentOf(side);
    }
}

EloEstimate eloDifference(const EngineTally& a, const EngineTally& b) {
    EloEstimate estimate;
    const double n = a.games;
    if (n == 0) return estimate;
    // B's score per game, its mean and the standard error of the mean.
    const double mean = (b.wins + 0.5 * b.draws) / n;
    // The mean of the squared scores, a draw counting 0.5 * 0.5. With 6 wins, 2 draws and 2 losses
    // for B the mean is 0.7, this is 0.65, the variance 0.65 - 0.49 = 0.16 and the error sqrt(0.16
    // / 10), about 0.126.
    const double squares = (b.wins + 0.25 * b.draws) / n;
    // Rounding can leave a variance of zero slightly negative, and its square root would be NaN.
    const double error = std::sqrt(std::max(0.0, squares - mean * mean) / n);
    // At 0 or 1 the logarithm has no finite value, so `finite` stays false.
    if (mean <= 0 || mean >= 1) return estimate;
    const auto elo = [](double p) { return -400 * std::log10(1 / p - 1); };
    estimate.finite = true;
    estimate.difference = elo(mean);
    // The 95 % interval of the score, turned into Elo.
    estimate.low = elo(std::max(mean - 1.96 * error, 1e-6));
    // The limits keep both ends strictly between 0 and 1, where elo is defined; 1e-6 stands for
    // about -2400.
    estimate.high = elo(std::min(mean + 1.96 * error, 1 - 1e-6));
    return estimate;
}

std::string matchTable(const std::string& nameA, const EngineTally& a, const std::string& nameB,
                       const EngineTally& b, const std::vector<std::string>& forfeits) {
    std::string text;
    char line[512];
    std::snprintf(line, sizeof line, "%-3s%-36s %5s %5s %5s %6s %7s %9s\n", "", "engine", "games",
                  "wins", "draws", "losses", "discs", "s/move");
    text += line;
    const auto row = [&](const char* letter, const std::string& name, const EngineTally& t) {
        // 33 characters and the three dots fill the 36 of the column exactly.
        const std::string shown = name.size() > 36 ? name.substr(0, 33) + "..." : name;
        std::snprintf(line, sizeof line, "%-3s%-36s %5d %5d %5d %6d %+7ld %9.3f\n", letter,
                      shown.c_str(), t.games, t.wins, t.draws, t.losses, t.discs,
                      t.moves > 0 ? t.seconds / t.moves : 0.0);
        text += line;
    };
    row("A", nameA, a);
    row("B", nameB, b);
    const EloEstimate elo = eloDifference(a, b);
    if (elo.finite)
        std::snprintf(line, sizeof line,
                      "Elo difference B - A: %+.0f (95 %% interval %+.0f to %+.0f)\n",
                      elo.difference, elo.low, elo.high);
    else if (a.games == 0)
        std::snprintf(line, sizeof line, "Elo difference B - A: no games\n");
    else
        std::snprintf(line, sizeof line,
                      "Elo difference B - A: %s (one engine scored every point)\n",
                      b.wins + b.draws > 0 ? "+infinite" : "-infinite");
    text += line;
    if (forfeits.empty()) {
        text += "forfeits: none\n";
    } else {
        text += "forfeits:\n";
        for (const std::string& forfeit : forfeits) text += "  " + forfeit + "\n";
    }
    return text;
}

} // namespace kelvo
