// The rows that part files hold, kind by kind: how a tool makes an item
// of its output, and how the merge makes the one-machine output of the
// items in order.
//
//   review-summary  kelvo-review --summary: a game's summary line; the
//                   values are each side's loss (exactly, as %a), mistakes
//                   and moves analysed, which the total line adds up
//   solve           kelvo-solve --analysis: a position's line; the values
//                   its nodes and seconds, for the totals on standard error
//   games-obf       kelvo-games --solve: a game's OBF line with its scores
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/part_file.h"
#include "review/game_review.h"

namespace kelvo {

inline const char* const REVIEW_SUMMARY_KIND = "review-summary";
inline const char* const SOLVE_KIND = "solve";
inline const char* const GAMES_OBF_KIND = "games-obf";

PartItem reviewSummaryItem(size_t index, const std::string& name, const GameReview& review);
PartItem solveItem(size_t index, const std::string& row, uint64_t nodes, double seconds);
PartItem gamesObfItem(size_t index, const std::string& line);

struct MergedOutput {
    std::string text; // what the one-machine run writes
    std::string note; // what it says on the error output besides ("" for none)
};

// "" or what is wrong (a kind this version does not know, unsound values).
std::string mergedOutput(const std::string& kind, const std::vector<PartItem>& ordered,
                         MergedOutput& out);

} // namespace kelvo
