// kelvo-newgames FILE: makes an empty games file -- 500 never-written slots
// of 112 zero bytes -- for a run folder. The game itself never creates
// SOLK.PAR, and this tool never overwrites one that exists.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
    const int descriptor = open(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) {
        std::fprintf(stderr, "kelvo-newgames: %s: %s\n", name, std::strerror(errno));
        return 1;
    }
    static const uint8_t zeros[GAME_SLOT_COUNT * GAME_RECORD_SIZE] = {};
    size_t done = 0;
    bool ok = true;
    while (done < sizeof zeros) {
        const ssize_t n = write(descriptor, zeros + done, sizeof zeros - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = fsync(descriptor) == 0 && ok;
    ok = close(descriptor) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "kelvo-newgames: %s: %s\n", name, std::strerror(errno));
        unlink(name);
        return 1;
    }
    return 0;
}
