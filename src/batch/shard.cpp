// Dealing the items to the parts.
#include "batch/shard.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <queue>

namespace kelvo {

namespace {

// Reads a K/N text, words part numbers for messages and deals items to parts by cost. Each call
// deals all the items to all the parts but keeps only its own part's share, so separate runs agree
// without talking to each other, provided they pass the same costs in the same order and the same
// number of parts.
std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::atoi(text.c_str());
}

} // namespace

std::optional<Shard> shardOfText(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::optional<int> part = wholeNumber(text.substr(0, slash));
    const std::optional<int> parts = wholeNumber(text.substr(slash + 1));
    // "0/4" and "5/4" fail here; in "1/2/3" the second number would be "2/3", which wholeNumber
    // has already refused.
    if (!part || !parts || *parts < 1 || *parts > MOST_PARTS || *part < 1 || *part > *parts)
        return std::nullopt;
    return Shard{*part, *parts};
}

std::string shardText(const Shard& shard) {
    return "part " + std::to_string(shard.part) + " of " + std::to_string(shard.parts);
}

std::string partNumbers(const std::vector<int>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += std::to_string(parts[i]);
    }
    return text;
}

std::vector<size_t> itemsOfShard(const std::vector<double>& costs, const Shard& shard) {
    // Step 1. The items, costliest first; equal costs in input order.
    std::vector<size_t> order(costs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return costs[a] > costs[b]; });
    // Step 2. Each to the part with the least so far, the lowest number
    // among equals: the same deal on every machine.
    using Load = std::pair<double, int>;
    // std::greater puts the smallest pair on top: least cost first, then lowest part number.
    std::priority_queue<Load, std::vector<Load>, std::greater<Load>> loads;
    for (int part = 1; part <= shard.parts; ++part) loads.push({0.0, part});
    std::vector<size_t> mine;
    for (const size_t item : order) {
        // Costs 5, 3, 3, 1 over two parts: item 0 goes to part 1, items 1 and 2 to part 2 (3 is
        // less than 5), and item 3 to part 1 (5 is less than 6). Both end at 6.
        Load least = loads.top();
        loads.pop();
        if (least.second == shard.part) mine.push_back(item);
        least.first += costs[item];
        loads.push(least);
    }
    // The items were collected by cost; their indices sorted give input order again.
    std::sort(mine.begin(), mine.end());
    return mine;
}

} // namespace kelvo
