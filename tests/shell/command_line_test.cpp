// kelvo's options: where to play, which screen, --help and --version, and
// the mistakes that end in the usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace kelvo {

namespace {

// parseKelvoOptions takes a count and an array as main does, so the program's name goes in front
// and an empty list becomes a count of 1. No null follows the last word, so the count is the only
// end the parser gets. The list comes in by value: the insert leaves the case's own words as they
// were for the failure messages.
KelvoOptions parse(std::vector<const char*> words) {
    words.insert(words.begin(), "kelvo");
    return parseKelvoOptions(static_cast<int>(words.size()), words.data());
}

// A repeated --window is accepted, and of two --data-dir options the last one wins: "a" then "b"
// gives "b".
TEST(KelvoOptions, ReadsWhereAndOnWhichScreenToPlay) {
    struct {
        std::vector<const char*> words;
        std::string folder;
        ScreenChoice screen;
    } cases[] = {
        {{}, "", ScreenChoice::EITHER},
        {{"--terminal"}, "", ScreenChoice::TERMINAL},
        {{"--window"}, "", ScreenChoice::WINDOW},
        {{"--window", "--window"}, "", ScreenChoice::WINDOW},
        {{"--data-dir", "games"}, "games", ScreenChoice::EITHER},
        {{"--data-dir=/tmp/k"}, "/tmp/k", ScreenChoice::EITHER},
        // A folder whose name looks like an option is still the folder.
        {{"--data-dir", "--terminal"}, "--terminal", ScreenChoice::EITHER},
        {{"--terminal", "--data-dir", "a", "--data-dir", "b"}, "b", ScreenChoice::TERMINAL},
    };
    for (const auto& c : cases) {
        const KelvoOptions options = parse(c.words);
        // The first case has no words, so words[0] may only be read after the check.
        const std::string shown = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(options.action, KelvoOptions::PLAY) << shown << ": " << options.error;
        EXPECT_EQ(options.dataFolder, c.folder) << shown;
        EXPECT_EQ(options.screen, c.screen) << shown;
    }
}

// Reading stops at --help or --version, so the --bogus after --version raises no error. In the
// last case "x" is taken as the folder before --help is reached.
TEST(KelvoOptions, HelpAndVersionAnswerWithoutPlaying) {
    struct {
        std::vector<const char*> words;
        KelvoOptions::Action action;
    } cases[] = {
        {{"--help"}, KelvoOptions::HELP},
        {{"--version"}, KelvoOptions::VERSION},
        {{"--terminal", "--version", "--bogus"}, KelvoOptions::VERSION},
        {{"--data-dir", "x", "--help"}, KelvoOptions::HELP},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.words).action, c.action) << c.words[0];
}

// A folder counts as missing both when --data-dir is the last word and when nothing follows its
// equals sign.
TEST(KelvoOptions, MistakesAreUsageErrorsSayingWhatIsWrong) {
    struct {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-h"}, "unknown option -h"},
        {{"SOLK.PAR"}, "unexpected argument SOLK.PAR"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--terminal", "--window"}, "--terminal and --window exclude each other"},
        // The first mistake ends the reading: a later --help is not seen.
        {{"--bogus", "--help"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const KelvoOptions options = parse(c.words);
        EXPECT_EQ(options.action, KelvoOptions::USAGE_ERROR) << c.words[0];
        EXPECT_EQ(options.error, c.error) << c.words[0];
    }
}

TEST(KelvoOptions, HelpHasTheUsageAndALineForEveryOption) {
    const std::string help = KELVO_HELP;
    // With a start of 0, rfind can match only at the very beginning, so this checks that the help
    // opens with the usage.
    EXPECT_EQ(help.rfind(KELVO_USAGE, 0), 0u);
    // The line break and two spaces demand a line of its own for each option, so a mention inside
    // the usage is not enough.
    for (const char* option : {"--data-dir DIR", "--terminal", "--window", "--help", "--version"})
        EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
}

} // namespace

} // namespace kelvo
