// The kinds' items and their merges.
#include "batch/part_kinds.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "review/review_text.h"

namespace kelvo {

namespace {

// Carries each output row through a part file as text plus its numbers, and adds those numbers up
// again when the parts are merged. The item makers write the values by position and the merges
// read them back by the same positions, so both sides must change together. Doubles travel in
// hexadecimal floating form, which loses no bits, and counts as plain digits. A merge stops at the
// first item whose values don't parse and returns a message; by then the output may already hold
// earlier rows, so it counts only when the message is empty.
std::string exactText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

bool exactNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The number must fill the whole text: "" leaves end at the start, "1.5x" leaves it at the x,
    // and both fail. strtod also reads "inf" and "nan", refused here because one of them would
    // spoil the whole sum.
    return end != text.c_str() && *end == 0 && std::isfinite(value);
}

bool wholeNumber(const std::string& text, long long& value) {
    // Eighteen digits stay below the long long limit of about 9.2e18, so strtoll cannot overflow.
    // Signs and blanks fail the digit test.
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

std::string badValues(const PartItem& item) {
    return "item " + std::to_string(item.index + 1) + " has unsound values";
}

std::string mergeReview(const std::vector<PartItem>& ordered, MergedOutput& out) {
    // The total adds the games' sums in input order, as one run does, so
    // its decimals are the same.
    SummaryTotals totals;
    for (const PartItem& item : ordered) {
        // Must come before the reads of values[0] to values[5] below, which do no range check.
        if (item.values.size() != 6) return badValues(item);
        GameReview review;
        long long black = 0, blackAnalysed = 0, white = 0, whiteAnalysed = 0;
        // Loss, mistakes and analysed for Black, then the same for White. The limit of 64 also
        // keeps the casts to int below lossless.
        if (!exactNumber(item.values[0], review.black.loss) ||
            !wholeNumber(item.values[1], black) || !wholeNumber(item.values[2], blackAnalysed) ||
            !exactNumber(item.values[3], review.white.loss) ||
            !wholeNumber(item.values[4], white) || !wholeNumber(item.values[5], whiteAnalysed) ||
            black > 64 || white > 64 || blackAnalysed > 64 || whiteAnalysed > 64)
            return badValues(item);
        review.black.mistakes = static_cast<int>(black);
        review.black.analysed = static_cast<int>(blackAnalysed);
        review.white.mistakes = static_cast<int>(white);
        review.white.analysed = static_cast<int>(whiteAnalysed);
        totals.add(review);
        out.text += item.text;
    }
    out.text += summaryTotal(totals);
    return "";
}

std::string mergeSolve(const std::vector<PartItem>& ordered, MergedOutput& out) {
    long long nodes = 0;
    double seconds = 0;
    for (const PartItem& item : ordered) {
        long long itemNodes = 0;
        double itemSeconds = 0;
        if (item.values.size() != 2 || !wholeNumber(item.values[0], itemNodes) ||
            !exactNumber(item.values[1], itemSeconds))
            return badValues(item);
        nodes += itemNodes;
        seconds += itemSeconds;
        out.text += item.text;
    }
    char note[160];
    // 3000 nodes in 1.5 seconds print as nps 2000; a total of zero seconds prints 0 instead of
    // dividing.
    std::snprintf(note, sizeof note, "positions %zu nodes %lld seconds %.2f nps %.0f\n",
                  ordered.size(), nodes, seconds,
                  seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0);
    out.note = note;
    return "";
}

} // namespace

PartItem reviewSummaryItem(size_t index, const std::string& name, const GameReview& review) {
    PartItem item;
    item.index = index;
    item.text = summaryLine(name, review);
    // Black first gives values 0 to 2 and White 3 to 5, the order mergeReview expects.
    for (const SideTotals* side : {&review.black, &review.white}) {
        item.values.push_back(exactText(side->loss));
        item.values.push_back(std::to_string(side->mistakes));
        item.values.push_back(std::to_string(side->analysed));
    }
    return item;
}

PartItem solveItem(size_t index, const std::string& row, uint64_t nodes, double seconds) {
    return PartItem{index, row, {std::to_string(nodes), exactText(seconds)}};
}

PartItem gamesObfItem(size_t index, const std::string& line) {
    return PartItem{index, line, {}};
}

std::string mergedOutput(const std::string& kind, const std::vector<PartItem>& ordered,
                         MergedOutput& out) {
    // The merges append to the text, so a reused object has to be emptied first.
    out = MergedOutput{};
    if (kind == REVIEW_SUMMARY_KIND) return mergeReview(ordered, out);
    if (kind == SOLVE_KIND) return mergeSolve(ordered, out);
    if (kind == GAMES_OBF_KIND) {
        for (const PartItem& item : ordered) {
            // gamesObfItem stores no values, so an item that has some was not made for this kind.
            if (!item.values.empty()) return badValues(item);
            out.text += item.text;
        }
        return "";
    }
    return "parts of a kind this version does not know: " + kind;
}

} // namespace kelvo
