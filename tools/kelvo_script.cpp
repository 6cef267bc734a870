// kelvo-script: the real program on the headless backend, driven by a
// script on standard input. Every scenario test runs through it, so its
// options, commands and output formats stay as they are.
//
//   kelvo-script [--adapter none|cga|vga] [--no-mouse] [--free-memory BYTES]
//                [--nodes-per-second N] [--start-second T]
//
// One command a line; a line whose first non-blank character is '#' is a
// comment, and so is everything from a word starting with '#' on, except
// in `type`, whose text is the rest of the line exactly as written.
//   type TEXT          each character of TEXT as its key (UTF-8 as CP437)
//   key NAME [COUNT]   Enter Esc Space Backspace Tab F1..F10 Up Down Left
//                      Right Home End PgUp PgDn Alt+A..Alt+Z
//   click COL ROW      left button pressed and released over a text cell
//   rclick COL ROW     the same with the right button
//   advance SECONDS    the clock moves forward
//   screen             the 25 rows as UTF-8, trailing blanks removed, ----
//   attrs              the 25 rows, '#' inverse and '.' normal cells, ----
//   state              the game as key: value lines, the board, ----
//   png FILE           the pixel surface as a PNG file
//   quit               end at once
// Keys and clicks reach the program one per wait for input; output commands
// act when the program next waits, so they show the settled screen. When
// the script is used up the program stops.
//
// The clock is deterministic: it starts at second T and moves only with
// `advance` and with the engine's work, one second per N nodes searched.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/search_state.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/keys.h"
#include "shell/program.h"
#include "shell/state_text.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

struct NamedKey {
    const char* name;
    uint8_t ascii;
    uint8_t scan;
};

// The keys by name, as the PC keyboard delivers them (ASCII, scan code).
constexpr NamedKey NAMED_KEYS[] = {
    {"Enter", 13, 0x1C}, {"Esc", 27, 0x01}, {"Space", 32, 0x39}, {"Backspace", 8, 0x0E},
    {"Tab", 9, 0x0F},    {"F1", 0, 0x3B},   {"F2", 0, 0x3C},     {"F3", 0, 0x3D},
    {"F4", 0, 0x3E},     {"F5", 0, 0x3F},   {"F6", 0, 0x40},     {"F7", 0, 0x41},
    {"F8", 0, 0x42},     {"F9", 0, 0x43},   {"F10", 0, 0x44},    {"Up", 0, 0x48},
    {"Down", 0, 0x50},   {"Left", 0, 0x4B}, {"Right", 0, 0x4D},  {"Home", 0, 0x47},
    {"End", 0, 0x4F},    {"PgUp", 0, 0x49}, {"PgDn", 0, 0x51},
};

const ToolHelp HELP = {
    "kelvo-script",
    "usage: kelvo-script [--adapter none|cga|vga] [--no-mouse] [--free-memory BYTES]\n"
    "                    [--nodes-per-second N] [--start-second T] < SCRIPT\n",
    "\n"
    "The real program on an in-memory screen, driven by the script on standard\n"
    "input, in the current directory.\n"
    "\n"
    "  --adapter none|cga|vga  the graphics adapter the program finds (none)\n"
    "  --no-mouse              no mouse\n"
    "  --free-memory BYTES     the free memory the program is told of (8388608)\n"
    "  --nodes-per-second N    one second of the clock per N nodes searched (1000000)\n"
    "  --start-second T        the clock's first second (1000000000)\n"
    "  --help                  show this text and exit\n"
    "  --version               show the name and version and exit\n"
    "\n"
    "Script commands, one a line ('#' starts a comment): type TEXT, key NAME [COUNT],\n"
    "click COL ROW, rclick COL ROW, advance SECONDS, screen, attrs, state,\n"
    "png FILE, quit.\n"};

[[noreturn]] void usage(const std::string& what) {
    usageError(HELP, what);
}

[[noreturn]] void scriptError(int line, const std::string& what) {
    std::fprintf(stderr, "kelvo-script: line %d: %s\n", line, what.c_str());
    std::exit(2);
}

// A whole decimal number within [low, high], or false.
bool parseNumber(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == 0 && value >= low && value <= high;
}

bool findKey(const std::string& name, uint8_t& ascii, uint8_t& scan) {
    for (const NamedKey& key : NAMED_KEYS) {
        if (name == key.name) {
            ascii = key.ascii;
            scan = key.scan;
            return true;
        }
    }
    if (name.size() == 5 && name.compare(0, 4, "Alt+") == 0 && name[4] >= 'A' && name[4] <= 'Z') {
        ascii = 0;
        scan = LETTER_SCAN_CODES[name[4] - 'A'];
        return true;
    }
    return false;
}

// --- output commands ----------------------------------------------------

void printScreen() {
    CellGrid& grid = consoleGrid();
    for (int row = 1; row <= CellGrid::ROWS; ++row) std::printf("%s\n", grid.rowText(row).c_str());
    std::puts("----");
}

void printAttributes() {
    CellGrid& grid = consoleGrid();
    for (int row = 1; row <= CellGrid::ROWS; ++row)
        std::printf("%s\n", grid.rowAttributes(row).c_str());
    std::puts("----");
}

void printState() {
    std::fputs(gameStateText().c_str(), stdout);
    std::puts("----");
}

void writePicture(const std::string& path) {
    if (!graphicsSurface().writePng(path))
        std::fprintf(stderr, "kelvo-script: cannot write %s\n", path.c_str());
}

[[noreturn]] void endOfScript() {
    std::fflush(stdout);
    std::exit(0);
}

// --- the script -----------------------------------------------------------

// The words of a line up to a comment.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word && word[0] != '#') words.push_back(word);
    return words;
}

// Queues the events and actions of the script; false after `quit`.
bool queueLine(const std::string& raw, int number) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return true;

    if (line.compare(start, 4, "type") == 0 &&
        (line.size() == start + 4 || line[start + 4] == ' ' || line[start + 4] == '\t')) {
        std::string text = line.size() > start + 5 ? line.substr(start + 5) : std::string();
        for (unsigned char byte : utf8ToCp437(text)) pushKey(byte, 0);
        return true;
    }

    std::vector<std::string> words = wordsOf(line);
    const std::string& command = words[0];
    size_t arguments = words.size() - 1;
    long long a = 0, b = 0;
    if (command == "key") {
        uint8_t ascii = 0, scan = 0;
        if (arguments < 1 || arguments > 2 || !findKey(words[1], ascii, scan))
            scriptError(number, "key NAME [COUNT] with a known key name");
        long long count = 1;
        if (arguments == 2 && !parseNumber(words[2], 1, 100000, count))
            scriptError(number, "key count must be 1..100000");
        for (long long i = 0; i < count; ++i) pushKey(ascii, scan);
    } else if (command == "click" || command == "rclick") {
        if (arguments != 2 || !parseNumber(words[1], 1, CellGrid::COLUMNS, a) ||
            !parseNumber(words[2], 1, CellGrid::ROWS, b))
            scriptError(number, command + " COL ROW with COL 1..80 and ROW 1..25");
        pushClick(static_cast<int>(a), static_cast<int>(b), command == "click" ? 1 : 2);
    } else if (command == "advance") {
        if (arguments != 1 || !parseNumber(words[1], 0, 1000000000, a))
            scriptError(number, "advance SECONDS with 0..1000000000 seconds");
        pushAdvance(static_cast<int>(a));
    } else if (command == "screen" && arguments == 0) {
        pushAction(printScreen);
    } else if (command == "attrs" && arguments == 0) {
        pushAction(printAttributes);
    } else if (command == "state" && arguments == 0) {
        pushAction(printState);
    } else if (command == "png" && arguments == 1) {
        std::string path = words[1];
        pushAction([path] { writePicture(path); });
    } else if (command == "quit" && arguments == 0) {
        pushAction(endOfScript);
        return false;
    } else {
        scriptError(number, "unknown command or wrong arguments: " + line.substr(start));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    HeadlessOptions options;
    long long nodesPerSecond = 1000000;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        long long value = 0;
        if (option == "--no-mouse") {
            options.mouse = false;
        } else if (option == "--adapter" && hasValue) {
            std::string name = argv[++i];
            if (name == "none")
                options.adapter = Adapter::NONE;
            else if (name == "cga")
                options.adapter = Adapter::CGA;
            else if (name == "vga")
                options.adapter = Adapter::VGA;
            else
                usage("--adapter takes none, cga or vga");
        } else if (option == "--free-memory" && hasValue) {
            if (!parseNumber(argv[++i], 0, INT64_MAX, value)) usage("--free-memory takes a number");
            options.freeMemory = value;
        } else if (option == "--nodes-per-second" && hasValue) {
            if (!parseNumber(argv[++i], 1, INT64_MAX, value))
                usage("--nodes-per-second takes a number from 1");
            nodesPerSecond = value;
        } else if (option == "--start-second" && hasValue) {
            if (!parseNumber(argv[++i], 0, INT32_MAX, value))
                usage("--start-second takes a number");
            options.startSecond = static_cast<int32_t>(value);
        } else {
            usage(hasValue || option.rfind("--", 0) != 0
                      ? "unknown option " + option
                      : "unknown option or missing value " + option);
        }
    }

    if (!startHeadlessPlatform(options)) {
        std::fputs("kelvo-script: the headless platform refused these options\n", stderr);
        return 2;
    }
    setHeadlessWorkCounter(&totalNodeCount, static_cast<uint64_t>(nodesPerSecond));

    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        if (!queueLine(line, ++number)) break;
    }
    setEndOfInput(endOfScript);

    int status = runProgram();
    std::fflush(stdout);
    stopPlatform();
    return status;
}
