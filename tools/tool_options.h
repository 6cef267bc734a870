// What every tool's command line answers alike: --help prints the usage
// and one line per option on standard output, --version the tool's name
// and Kelvo's version (KELVO_VERSION, set by CMake), both with exit status
// 0; a usage error prints what is wrong and the usage on standard error,
// exit status 2.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef KELVO_VERSION
#error "KELVO_VERSION is set by CMake for every program"
#endif

namespace kelvo {

struct ToolHelp {
    const char* name;    // "kelvo-solve"
    const char* usage;   // "usage: kelvo-solve [--seconds S] FILE\n"
    const char* details; // what follows the usage line in --help
};

// Answers --help or --version when either comes before any "--".
inline void answerHelpOrVersion(int argc, char** argv, const ToolHelp& help) {
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(help.usage, stdout);
            std::fputs(help.details, stdout);
            std::exit(0);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", help.name, KELVO_VERSION);
            std::exit(0);
        }
    }
}

// Says what is wrong (when `what` is not empty) and how to call the tool.
[[noreturn]] inline void usageError(const ToolHelp& help, const std::string& what = "") {
    if (!what.empty()) std::fprintf(stderr, "%s: %s\n", help.name, what.c_str());
    std::fputs(help.usage, stderr);
    std::exit(2);
}

// The number after option argv[i], within [low, high]; i moves on to it.
// A missing or malformed value is a usage error naming the option.
inline long numberAfter(const ToolHelp& help, int argc, char** argv, int& i, long low, long high) {
    const std::string option = argv[i];
    if (i + 1 == argc) usageError(help, option + " needs a value");
    char* end = nullptr;
    const long value = std::strtol(argv[++i], &end, 10);
    if (*end != 0 || argv[i][0] == 0 || value < low || value > high)
        usageError(help, option + " takes a number from " + std::to_string(low) + " to " +
                             std::to_string(high));
    return value;
}

// Whether an argument is an option rather than a file name ("-" alone is
// the usual name of standard input, and not an option).
inline bool isOption(const char* argument) {
    return argument[0] == '-' && argument[1] != 0;
}

} // namespace kelvo
