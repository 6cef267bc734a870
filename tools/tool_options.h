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

// Whether an argument is an option rather than a file name ("-" alone is
// the usual name of standard input, and not an option).
inline bool isOption(const char* argument) {
    return argument[0] == '-' && argument[1] != 0;
}

} // namespace kelvo
