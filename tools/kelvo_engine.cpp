// kelvo-engine [--depth N] [--no-book] [--classic] [--solve-from E] [--log FILE]
//
// Kelvo's engine for other programs: the NBoard protocol on standard input
// and output (src/protocol). This file reads the options and starts it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "protocol/depth_rule.h"
#include "protocol/engine_process.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

// Builds the help text when the program starts, because the sentence on the exact solver comes
// from DepthRule::text(), once for the analysis rule and once for the default rule that --classic
// keeps. The help therefore follows a change of those rules. The limits and the default in the
// option list are typed in and must be changed along with DEEPEST_DEPTH and DEFAULT_DEPTH.
std::string details() {
    DepthRule analysis;
    analysis.kind = SolverKind::ANALYSIS;
    const DepthRule classic;
    return "\n"
           "Kelvo's engine for Othello GUIs such as NBoard: the NBoard protocol (versions\n"
           "1 and 2) on standard input and output, one command a line: nboard, set depth,\n"
           "set game, set contempt, move, hint, go, ping, learn, analyze, quit. The end\n"
           "of the input ends it as quit does. Diagnostics go to standard error.\n"
           "\n"
           "Depth: set depth N (or --depth) is the deepest midgame iteration (the engine\n"
           "searches 2 to 20 plies). The exact solver takes over from\n" +
           analysis.text() + ",\nwith --classic from " + classic.text() +
           ";\n"
           "a hint solves every position below 20 empty squares. Evaluations are in\n"
           "discs for the side to move; 100% marks an exact score, 100%W a proven win\n"
           "(+1), draw (0) or loss (-1).\n"
           "\n"
           "  --depth N        the depth until the GUI sets one (1 to 60, default 10)\n"
           "  --no-book        no moves from the opening library\n"
           "  --classic        the game engine's own endgame solvers (else the analysis\n"
           "                   solver's: the same values, found far sooner)\n"
           "  --solve-from E   solve from E empty squares on, whatever the depth\n"
           "  --log FILE       write the whole exchange to FILE, with timestamps\n"
           "  --help           show this text and exit\n"
           "  --version        show the name and version and exit\n";
}

// HELP holds a bare pointer into this string, so the string must be defined before HELP and live
// as long as the program.
const std::string DETAILS = details();
const ToolHelp HELP = {"kelvo-engine",
                       "usage: kelvo-engine [--depth N] [--no-book] [--classic] [--solve-from E] "
                       "[--log FILE]\n",
                       DETAILS.c_str()};

} // namespace

int main(int argc, char** argv) {
    // This has to come before the loop, which has no branch for --help or --version and would
    // refuse them as unknown options.
    answerHelpOrVersion(argc, argv, HELP);
    EngineProcessOptions options;
    options.session.depth = DEFAULT_DEPTH;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--depth") {
            options.session.depth =
                static_cast<int>(numberAfter(HELP, argc, argv, i, 1, DEEPEST_DEPTH));
        } else if (argument == "--no-book") {
            options.session.book = false;
        } else if (argument == "--classic") {
            options.classic = true;
        } else if (argument == "--solve-from") {
            options.session.rule.solveFrom =
                static_cast<int>(numberAfter(HELP, argc, argv, i, 0, 60));
        } else if (argument == "--log") {
            // Without this test a --log at the end would build a string from argv[argc], which is
            // a null pointer.
            if (i + 1 == argc) usageError(HELP, "--log needs a file");
            options.logPath = argv[++i];
        } else {
            usageError(HELP, isOption(argv[i]) ? "unknown option " + argument
                                               : "no arguments besides the options");
        }
    }
    // Done after the loop, so --classic works wherever it stands among the options. A solveFrom
    // set by --solve-from is a separate field of the rule and stays as it is.
    if (!options.classic) options.session.rule.kind = SolverKind::ANALYSIS;
    return runEngineProcess(options);
}
