// Kelvo, the game: its options, the folder it plays in, the machine's
// terminal or window, then the program. The SOLK.* files are read and
// written in the current directory: the one it was started in when that
// holds any of them, else the user's data folder (shell/data_home.h).
#include <cstdio>

#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/data_home.h"
#include "shell/program.h"

using namespace kelvo;

int main(int argc, char** argv) {
    // Step 1. The options; --help and --version answer without starting.
    const KelvoOptions options = parseKelvoOptions(argc, argv);
    switch (options.action) {
    case KelvoOptions::HELP: std::fputs(KELVO_HELP, stdout); return 0;
    case KelvoOptions::VERSION: std::printf("kelvo %s\n", KELVO_VERSION); return 0;
    case KelvoOptions::USAGE_ERROR:
        std::fprintf(stderr, "kelvo: %s\n%s", options.error.c_str(), KELVO_USAGE);
        return 2;
    case KelvoOptions::PLAY: break;
    }

    // Step 2. The screens the machine offers. Neither a display nor a
    // terminal: the system error, as at start-up.
    // Deliberate (docs/behaviour.md): neither a display nor a terminal is error 1.
    if (!startMachinePlatform(options.screen)) {
        reportStartUpError(1);
        return 1;
    }

    // Step 3. The folder to play in, ready before the screen starts.
    const std::string problem = enterDataFolder(options.dataFolder);
    if (!problem.empty()) {
        stopPlatform();
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    // Step 4. The program. Ctrl-C, a hang-up or a closed window end it in
    // order.
    setQuitRequestHandler(quitAtOnce);
    int status = runProgram();
    stopPlatform();
    return status;
}
