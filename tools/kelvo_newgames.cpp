// kelvo-newgames FILE: makes an empty games file -- 500 never-written slots
// of 112 zero bytes -- for a run folder. The game itself never creates
// SOLK.PAR, and this tool never overwrites one that exists.
#include <cstdio>
#include <cstring>

#include "empty_games_file.h"

using namespace kelvo;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo-newgames FILE\n");
        return 2;
    }
    const char* name = argv[1];
    const int error = makeEmptyGamesFile(name);
    if (error != 0) {
        std::fprintf(stderr, "kelvo-newgames: %s: %s\n", name, std::strerror(error));
        return 1;
    }
    return 0;
}
