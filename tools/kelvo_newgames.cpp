// kelvo-newgames FILE: makes an empty games file -- 500 never-written slots
// of 112 zero bytes -- for a run folder. The game itself never creates
// SOLK.PAR, and this tool never overwrites one that exists.
#include <cstdio>
#include <cstring>

#include "files/game_file.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

const ToolHelp HELP = {"kelvo-newgames", "usage: kelvo-newgames FILE\n",
                       "\n"
                       "Makes FILE an empty games file (500 never-written slots); a file\n"
                       "that exists is never touched.\n"
                       "\n"
                       "  --help     show this text and exit\n"
                       "  --version  show the name and version and exit\n"};

} // namespace

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    if (argc != 2 || isOption(argv[1])) usageError(HELP);
    const char* name = argv[1];
    const int error = makeEmptyGamesFile(name);
    if (error != 0) {
        std::fprintf(stderr, "kelvo-newgames: %s: %s\n", name, std::strerror(error));
        return 1;
    }
    return 0;
}
