// kelvo-match [--games N] [--openings FILE] [--depth D] [--time SECONDS]
//             [-o GAMES.ggf] -- ENGINE_A_COMMAND -- ENGINE_B_COMMAND
//
// Plays two engines against each other over the NBoard protocol
// (src/protocol/match.h): each opening twice with colours swapped, a line
// per game, then the result table. This file reads the options and prints.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/output_file.h"
#include "protocol/match.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

// Turns the command line into one MatchOptions, hands it to runMatch and prints what comes back.
// main reads the options up to the first "--", splits the rest into the word lists of the two
// engine commands and stamps the date from today. runMatch calls back with a game's number,
// colours and result, which become one line of output, and its outcome supplies the table and the
// exit status. A usage error ends the program before runMatch is called.
const ToolHelp HELP = {
    "kelvo-match",
    "usage: kelvo-match [--games N] [--openings FILE] [--depth D] [--time SECONDS] [-o FILE]\n"
    "                   -- ENGINE_A_COMMAND -- ENGINE_B_COMMAND\n",
    "\n"
    "Plays two engines that speak the NBoard protocol against each other, as a\n"
    "GUI would: each opening twice, the engines swapping colours. Prints a line\n"
    "per game and the result table: wins, draws, losses, the sum of the disc\n"
    "differences, the average time per move and the Elo difference with its\n"
    "95 % interval. An illegal move, a move missing after the time allowed or an\n"
    "engine that ends loses that game, with the reason in the table and in RE\n"
    "and CO of the GGF; the match goes on.\n"
    "\n"
    "  --games N        the number of games (default: every opening twice)\n"
    "  --openings FILE  move lists or GGF games, one opening each (default: the\n"
    "                   balanced named openings shipped with Kelvo)\n"
    "  --depth D        send set depth D to both engines (default: each keeps\n"
    "                   its own)\n"
    "  --time SECONDS   the time a move may take (default 60)\n"
    "  -o FILE          write the games to FILE in GGF\n"
    "  --help           show this text and exit\n"
    "  --version        show the name and version and exit\n"
    "\n"
    "Example: kelvo-match --games 16 -- kelvo-engine --depth 2 -- kelvo-engine --depth 6\n"};

// The time of the match for the games' DT, in UTC; SOURCE_DATE_EPOCH fixes
// it, as it does for kelvo-games.
std::string today() {
    // The current time is the fallback: it stays when the variable is unset or its text is
    // rejected below.
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        // The whole text must be a decimal number from 0 up. An empty value leaves end at epoch
        // and "12x" leaves it at the x, so both keep the current time.
        if (end != epoch && *end == 0 && seconds >= 0) now = static_cast<std::time_t>(seconds);
    }
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[40];
    // A value of 1000000000 gives "2001-09-09 01:46:40 GMT", 23 characters, which fits in text.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S GMT", &parts);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    // A match ended by a signal takes its engines' process groups with it.
    endChildGroupsOnSignals();
    // Step 1. The options, then the two engines' commands after "--".
    MatchOptions options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string argument = argv[i];
        if (argument == "--games") {
            options.games = static_cast<int>(numberAfter(HELP, argc, argv, i, 1, 100000));
        } else if (argument == "--openings") {
            if (i + 1 == argc) usageError(HELP, "--openings needs a file");
            options.openingsPath = argv[++i];
        } else if (argument == "--depth") {
            options.depth = static_cast<int>(numberAfter(HELP, argc, argv, i, 1, 60));
        } else if (argument == "--time") {
            options.moveSeconds = static_cast<int>(numberAfter(HELP, argc, argv, i, 1, 86400));
        } else if (argument == "-o") {
            if (i + 1 == argc) usageError(HELP, "-o needs a file");
            options.outputPath = argv[++i];
        } else {
            usageError(HELP, isOption(argv[i]) ? "unknown option " + argument
                                               : "the engines' commands come after --");
        }
    }
    std::vector<std::string>* engine = nullptr;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && engine != &options.engineB) {
            engine = engine == nullptr ? &options.engineA : &options.engineB;
            continue;
        }
        engine->push_back(argv[i]);
    }
    if (options.engineA.empty() || options.engineB.empty())
        usageError(HELP, "two engine commands are needed: -- ENGINE_A_COMMAND -- ENGINE_B_COMMAND");
    options.date = today();
    // The output may be written (the rule of every output), before any game.
    if (!options.outputPath.empty()) {
        const std::string problem = checkOutputPath(options.outputPath);
        if (!problem.empty()) {
            std::fprintf(stderr, "kelvo-match: cannot write %s: %s\n", options.outputPath.c_str(),
                         problem.c_str());
            return 1;
        }
    }

    // Step 2. The games, a line each as they end.
    MatchOutcome outcome = runMatch(options, [](int number, bool aBlack, const MatchGame& game) {
        const int forA = aBlack ? game.result : -game.result;
        std::string line =
            "game " + std::to_string(number) + ": A " + (aBlack ? "Black" : "White") + ", ";
        if (forA == 0)
            line += "a draw";
        else
            line +=
                std::string(forA > 0 ? "A" : "B") + " wins by " + std::to_string(std::abs(forA));
        if (game.forfeited != EMPTY) line += " (" + game.reason + ")";
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!outcome.problem.empty()) {
        std::fprintf(stderr, "kelvo-match: %s\n", outcome.problem.c_str());
        if (outcome.a.games == 0) return outcome.exitStatus;
    }

    // Step 3. The table.
    std::printf(
        "\n%s",
        matchTable(outcome.nameA, outcome.a, outcome.nameB, outcome.b, outcome.forfeits).c_str());
    return outcome.exitStatus;
}
