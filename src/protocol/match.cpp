// Running a match.
#include "protocol/match.h"

#include "platform/user_folder.h"
#include "protocol/match_engine.h"
#include "protocol/match_openings.h"
#include "protocol/match_record.h"

namespace kelvo {

namespace {

constexpr int EXIT_IO = 1;
constexpr int EXIT_BAD_INPUT = 2;

} // namespace

MatchOutcome runMatch(const MatchOptions& options,
                      const std::function<void(int, bool, const MatchGame&)>& onGame) {
    MatchOutcome outcome;
    // Step 1. The openings.
    std::vector<PortableGame> openings;
    outcome.problem = readOpenings(options.openingsPath, openings);
    if (!outcome.problem.empty()) {
        outcome.exitStatus = EXIT_BAD_INPUT;
        return outcome;
    }
    // Step 2. Both engines, started once before the first game so that a
    // command that cannot run ends the match at once.
    MatchEngine a(options.engineA, options.depth), b(options.engineB, options.depth);
    outcome.nameA = a.name();
    outcome.nameB = b.name();
    for (MatchEngine* engine : {&a, &b}) {
        const std::string problem = engine->start();
        if (!problem.empty()) {
            outcome.problem = "cannot start " + engine->name() + ": " + problem;
            outcome.exitStatus = EXIT_IO;
            return outcome;
        }
    }
    // Step 3. The games: opening i / 2, A with Black in the even games.
    const int games = options.games > 0 ? options.games : 2 * static_cast<int>(openings.size());
    std::string record;
    for (int i = 0; i < games; ++i) {
        const bool aBlack = i % 2 == 0;
        const PortableGame& opening = openings[static_cast<size_t>(i / 2) % openings.size()];
        MatchEngine& black = aBlack ? a : b;
        MatchEngine& white = aBlack ? b : a;
        const MatchGame game = playMatchGame(opening, black, white, options.moveSeconds * 1000);
        tallyGame(game, aBlack, outcome.a, outcome.b);
        if (game.forfeited != EMPTY)
            outcome.forfeits.push_back("game " + std::to_string(i + 1) + ": " + game.reason);
        if (onGame) onGame(i + 1, aBlack, game);
        // Step 4. The file, replaced whole after every game: an interrupted
        // match keeps the games it played.
        if (!options.outputPath.empty()) {
            record += matchGameText(game, black.name(), white.name(), options.date);
            const std::string problem =
                replaceFileWhole(options.outputPath, record.data(), record.size());
            if (!problem.empty()) {
                outcome.problem = options.outputPath + ": " + problem;
                outcome.exitStatus = EXIT_IO;
                return outcome;
            }
        }
    }
    return outcome;
}

} // namespace kelvo
