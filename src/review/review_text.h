// A reviewed game as people and programs read it: the table (with ANSI
// colours for a terminal), the JSON array, a GGF line whose moves carry
// their values, and the one-line summary of a game among many.
#pragma once

#include <string>

#include "review/game_review.h"

namespace kelvo {

// A value as the table shows it: "+4" exact, "+2.47" estimated.
std::string valueText(double discs, bool exact);

// Ply, side, move played, its value, the best move and its value, the
// loss and how the values were found, mistakes marked; then each side's
// sum of losses and mistakes.
std::string reviewTable(const GameReview& review, double threshold, bool colour);

// One object a ply: ply, side ("black"/"white"), played ("f5", "pass"),
// value, best, best_value, loss (discs for the side to move; null on a
// pass or a position not valued), exact, depth (0 for exact values or
// none), mistake, and moves: every legal move's value ({"h4": -14, ...}).
std::string reviewJson(const GameReview& review);

// The game as one GGF line with each disc move's value for its mover:
// "B[F5/+2.00]".
std::string annotatedGgf(const GameReview& review);

// For a tournament: NAME, the players, the result, each side's sum of
// losses and mistakes and the first mistake; and the total of many.
std::string summaryLine(const std::string& name, const GameReview& review);
struct SummaryTotals {
    int games = 0;
    SideTotals black, white;
    void add(const GameReview& review);
};
std::string summaryTotal(const SummaryTotals& totals);

} // namespace kelvo
