// kelvo's options. The game itself takes none; these only say where it
// plays and on which screen, before it starts.
#include "shell/command_line.h"

#include <cstring>

namespace kelvo {

// Turns the argument list into one KelvoOptions value and holds the texts for usage and help. The
// parser walks the words once, left to right, and prints nothing itself: the outcome travels in
// action, with error filled for a bad word. An early return keeps whatever earlier words had
// already set.
const char* const KELVO_USAGE = "usage: kelvo [--data-dir DIR] [--terminal | --window]\n";

// The first line repeats KELVO_USAGE word for word, so a new option has to be added to both.
const char* const KELVO_HELP =
    "usage: kelvo [--data-dir DIR] [--terminal | --window]\n"
    "\n"
    "Kelvo plays Othello on an 80 x 25 screen: in a window where a display is\n"
    "reachable, otherwise in the terminal. It plays on the SOLK.* files of the\n"
    "current directory when it holds any; otherwise (once installed) in\n"
    "$XDG_DATA_HOME/kelvo, by default ~/.local/share/kelvo, made on first start.\n"
    "\n"
    "  --data-dir DIR   play on the SOLK.* files in DIR, made on first start\n"
    "  --terminal       play in the terminal, even where a window could open\n"
    "  --window         play in a window, or say why none can open\n"
    "  --help           show this text and exit\n"
    "  --version        show the name and version and exit\n";

KelvoOptions parseKelvoOptions(int argc, const char* const* argv) {
    KelvoOptions options;
    bool screenGiven = false;
    const auto wrong = [&options](const std::string& what) {
        options.action = KelvoOptions::USAGE_ERROR;
        options.error = what;
        return options;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help") {
            options.action = KelvoOptions::HELP;
            return options;
        }
        if (word == "--version") {
            options.action = KelvoOptions::VERSION;
            return options;
        }
        if (word == "--terminal" || word == "--window") {
            const ScreenChoice choice =
                word == "--terminal" ? ScreenChoice::TERMINAL : ScreenChoice::WINDOW;
            // screen starts as EITHER, which differs from both choices, so screenGiven is what
            // lets the first one through. Repeating the same option is accepted.
            if (screenGiven && choice != options.screen)
                return wrong("--terminal and --window exclude each other");
            options.screen = choice;
            // rfind with position 0 matches only at the start of the word, so this is a prefix
            // test.
            screenGiven = true;
        } else if (word == "--data-dir" || word.rfind("--data-dir=", 0) == 0) {
            std::string folder;
            if (word == "--data-dir") {
                if (i + 1 >= argc) return wrong("--data-dir needs a folder");
                // The next word is taken whatever it looks like: "--data-dir --help" names a
                // folder "--help".
                folder = argv[++i];
            } else {
                folder = word.substr(std::strlen("--data-dir="));
            }
            // Catches both "--data-dir=" and an empty separate word, since an empty dataFolder
            // means the option was not given.
            if (folder.empty()) return wrong("--data-dir needs a folder");
            options.dataFolder = folder;
        } else if (!word.empty() && word[0] == '-') {
            return wrong("unknown option " + word);
        } else {
            return wrong("unexpected argument " + word);
        }
    }
    return options;
}

} // namespace kelvo
