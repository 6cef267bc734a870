// kelvo-games' part of a sharded OBF --solve: the games of one part
// solved, each game's line kept in the part file with its index.
#include <sstream>

#include "batch/merge_files.h"
#include "batch/part_kinds.h"
#include "batch/run_id.h"
#include "batch/work_estimate.h"
#include "kelvo_games.h"

namespace kelvo::games_tool {

void writeSolvedShard(const std::vector<std::pair<PortableGame, std::string>>& games,
                      const WriteOptions& options, const Shard& shard, const std::string& path,
                      const std::string& command) {
    // Step 1. Every game checked, and what makes the run.
    const std::string place = checkPartFilePlace(path);
    if (!place.empty()) fail(EXIT_USAGE_OR_IO, place);
    std::ostringstream unused;
    GameWriter checker(unused, GameFormat::OBF, options);
    RunId run;
    run.add("kelvo-games --solve").add(KELVO_VERSION);
    run.add(static_cast<long long>(options.maxEmpties))
        .add(static_cast<long long>(options.classic));
    std::vector<double> estimates;
    for (const auto& [game, name] : games) {
        checker.checkSolvable(game, name);
        addGame(run, game);
        // Every move solved: about one empty square more than the position.
        estimates.push_back(solveEstimate(emptySquaresOf(finalPosition(game).board) + 1));
    }
    // Step 2. This part's games, each line as the whole output has it.
    PartFile part{GAMES_OBF_KIND, run.text(), command, shard, games.size(), {}};
    for (const size_t index : itemsOfShard(estimates, shard)) {
        std::ostringstream line;
        GameWriter writer(line, GameFormat::OBF, options);
        writer.write(games[index].first, games[index].second);
        part.entries.push_back(gamesObfItem(index, line.str()));
    }
    OutputFile file(path);
    file.stream() << partFileText(part);
    file.commit();
}

} // namespace kelvo::games_tool
