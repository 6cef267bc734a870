// kelvo's command line: the folder to play in, which screen to use, and
// the --help and --version every program of Kelvo answers.
#pragma once

#include <string>

#include "platform/platform.h"

namespace kelvo {

struct KelvoOptions {
    enum Action { PLAY, HELP, VERSION, USAGE_ERROR } action = PLAY;
    std::string dataFolder; // --data-dir DIR; "" when not given
    ScreenChoice screen = ScreenChoice::EITHER;
    std::string error; // what is wrong, for USAGE_ERROR
};

// Reads the arguments after the program's name. --help and --version win
// over everything after them; the first thing wrong ends the reading.
KelvoOptions parseKelvoOptions(int argc, const char* const* argv);

// The usage line, and the text of --help: the usage line, then one line
// per option.
extern const char* const KELVO_USAGE;
extern const char* const KELVO_HELP;

} // namespace kelvo
