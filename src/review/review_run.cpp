// Gathering the positions of the games into the workers' requests, the
// order they are taken in, and putting the values back together for the
// games.
#include "review/review_run.h"

#include <algorithm>
#include <numeric>

#include "protocol/depth_rule.h"
#include "protocol/positions.h"
#include "review/worker_pool.h"

namespace kelvo {

namespace {

// A solved position with this many empty squares or more is asked for
// move by move: every move's position, solved for its best value alone,
// is a request of its own. Solving every move of a position at 20 empty
// squares takes one worker some 40 s; its moves, spread over the workers,
// take a few seconds each.
constexpr int SPLIT_EMPTIES = 17;

// How a position of a game is valued: by one request for all its moves,
// or move by move (a move that ends the game needs no request).
struct Plan {
    size_t whole = 0;
    bool split = false;
    struct Child {
        int square = 0;
        bool local = false; // the game is over after it: its value is known
        double discs = 0;
        size_t job = 0;
    };
    std::vector<Child> children;
};

// Roughly how long a request takes, so that the longest are begun first
// and no worker is left with a long one at the end: a solve costs about
// three times more with every empty square, a midgame search much the same
// at every stage (at depth 12 about as long as a solve at 17 empty squares).
double cost(const PositionJob& job, const ReviewSettings& settings) {
    const int empties = emptySquares(finalPosition(job.game).board);
    const bool solved = empties < RANKING_EMPTIES || empties <= settings.exactFrom;
    const int like = solved ? empties - (job.moves == 1 ? 2 : 0) : 11 + settings.depth / 2;
    double value = 1;
    for (int i = 0; i < like; ++i) value *= 2.7;
    return value;
}

bool solves(const Position& position, const ReviewSettings& settings) {
    const int empties = emptySquares(position.board);
    return empties < RANKING_EMPTIES || empties <= settings.exactFrom;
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
    // Step 1. Every game's positions, each as one request or one a move.
    std::vector<PositionJob> jobs;
    std::vector<std::vector<Plan>> plans(games.size());
    for (size_t g = 0; g < games.size(); ++g) {
        std::vector<size_t> plyOf;
        for (PortableGame& cut : positionsToValue(games[g], plyOf)) {
            const Position position = finalPosition(cut);
            Plan plan;
            plan.split =
                solves(position, settings) && emptySquares(position.board) >= SPLIT_EMPTIES;
            if (!plan.split) {
                plan.whole = jobs.size();
                jobs.push_back({std::move(cut), ALL_MOVES_WANTED});
            }
            for (const int square : plan.split ? legalSquares(position) : std::vector<int>{}) {
                Plan::Child child;
                child.square = square;
                const Position after = playedPosition(position, square);
                if (isOver(after)) {
                    child.local = true;
                    child.discs = -discLead(after);
                } else {
                    child.job = jobs.size();
                    PositionJob job{cut, 1};
                    job.game.plies.push_back(static_cast<uint8_t>(square));
                    jobs.push_back(std::move(job));
                }
                plan.children.push_back(child);
            }
            plans[g].push_back(std::move(plan));
        }
    }
    // Step 2. The workers take them, most costly first.
    std::vector<double> costs;
    for (const PositionJob& job : jobs) costs.push_back(cost(job, settings));
    std::vector<size_t> order(jobs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return costs[a] > costs[b]; });
    std::vector<PositionJob> ordered;
    for (const size_t index : order) ordered.push_back(jobs[index]);
    WorkerPool pool({engineCommand(settings), settings.workers, settings.answerSeconds});
    std::vector<std::optional<PositionValues>> valuedInOrder;
    ReviewOutcome outcome;
    outcome.problem = pool.run(ordered, valuedInOrder, [&](size_t done) {
        if (poll(done, ordered.size())) return true;
        outcome.stopped = true;
        return false;
    });
    std::vector<std::optional<PositionValues>> valued(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) valued[order[i]] = std::move(valuedInOrder[i]);
    // Step 3. Each position's values, a split one's from its moves'
    // positions (their best value, for the other side, turned round), best
    // first and among equals in board order; then each game's rows.
    for (size_t g = 0; g < games.size(); ++g) {
        std::vector<std::optional<PositionValues>> own;
        for (const Plan& plan : plans[g]) {
            if (!plan.split) {
                own.push_back(valued[plan.whole]);
                continue;
            }
            PositionValues values;
            values.exact = true;
            bool complete = true;
            for (const Plan::Child& child : plan.children) {
                if (child.local) {
                    values.moves.push_back({child.square, child.discs});
                    continue;
                }
                const std::optional<PositionValues>& after = valued[child.job];
                if (!after || after->moves.empty() || !after->exact) {
                    complete = false;
                    continue;
                }
                values.moves.push_back({child.square, -after->moves.front().discs});
            }
            std::sort(values.moves.begin(), values.moves.end(),
                      [](const MoveValue& a, const MoveValue& b) {
                          return a.discs != b.discs ? a.discs > b.discs : a.square < b.square;
                      });
            own.push_back(complete ? std::optional<PositionValues>(values) : std::nullopt);
        }
        GameReview review;
        const std::string problem = reviewGame(games[g], own, settings.threshold, review);
        if (!problem.empty() && outcome.problem.empty()) outcome.problem = problem;
        outcome.reviews.push_back(std::move(review));
    }
    return outcome;
}

} // namespace kelvo
