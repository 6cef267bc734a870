// Gathering the positions of the games, the order the workers take them
// in, and sharing the values back out to the games.
#include "review/review_run.h"

#include <algorithm>
#include <numeric>

#include "protocol/positions.h"
#include "review/worker_pool.h"

namespace kelvo {

namespace {

// How long a position takes, roughly, so that the longest are begun first
// and no worker is left with a long one at the end: exact values cost
// about three times more with every empty square (most at --exact-from),
// a midgame search much the same at every stage.
double cost(const PortableGame& position, const ReviewSettings& settings) {
    const int empties = emptySquares(finalPosition(position).board);
    if (empties <= settings.exactFrom || empties < 20) {
        double value = 1;
        for (int i = 0; i < empties; ++i) value *= 2.7;
        return value;
    }
    double value = 1;
    for (int i = 0; i < 11 + settings.depth / 2; ++i) value *= 2.7;
    return value;
}

} // namespace

std::vector<std::string> engineCommand(const ReviewSettings& settings) {
    std::vector<std::string> command{settings.engine, "--no-book",
                                     "--depth",       std::to_string(settings.depth),
                                     "--solve-from",  std::to_string(settings.exactFrom)};
    if (settings.classic) command.push_back("--classic");
    return command;
}

ReviewOutcome reviewGames(const std::vector<PortableGame>& games, const ReviewSettings& settings,
                          const std::function<bool(size_t done, size_t total)>& poll) {
    // Step 1. Every game's positions in one list, most costly first.
    std::vector<PortableGame> positions;
    std::vector<size_t> firstOf; // each game's first position in `positions`
    for (const PortableGame& game : games) {
        std::vector<size_t> plyOf;
        std::vector<PortableGame> own = positionsToValue(game, plyOf);
        firstOf.push_back(positions.size());
        for (PortableGame& position : own) positions.push_back(std::move(position));
    }
    std::vector<double> costs;
    for (const PortableGame& position : positions) costs.push_back(cost(position, settings));
    std::vector<size_t> order(positions.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return costs[a] > costs[b]; });
    std::vector<PortableGame> ordered;
    for (const size_t index : order) ordered.push_back(positions[index]);
    // Step 2. The workers value them.
    WorkerPool pool({engineCommand(settings), settings.workers});
    std::vector<std::optional<PositionValues>> valuedInOrder;
    ReviewOutcome outcome;
    outcome.problem = pool.run(ordered, valuedInOrder, [&](size_t done) {
        if (poll(done, ordered.size())) return true;
        outcome.stopped = true;
        return false;
    });
    std::vector<std::optional<PositionValues>> valued(positions.size());
    for (size_t i = 0; i < order.size(); ++i) valued[order[i]] = std::move(valuedInOrder[i]);
    // Step 3. Each game's rows from its share of the values.
    for (size_t g = 0; g < games.size(); ++g) {
        const size_t from = firstOf[g];
        const size_t to = g + 1 < games.size() ? firstOf[g + 1] : positions.size();
        const std::vector<std::optional<PositionValues>> own(
            valued.begin() + static_cast<long>(from), valued.begin() + static_cast<long>(to));
        GameReview review;
        const std::string problem = reviewGame(games[g], own, settings.threshold, review);
        if (!problem.empty() && outcome.problem.empty()) outcome.problem = problem;
        outcome.reviews.push_back(std::move(review));
    }
    return outcome;
}

} // namespace kelvo
