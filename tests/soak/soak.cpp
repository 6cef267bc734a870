// kelvo-soak: the real program on the headless backend, played by a long
// seeded stream of random keys and clicks, with its state checked after
// every one of them.
//
//   kelvo-soak [--keys N] [--seed S] [--nodes-per-second N]
//              [--adapter none|cga|vga] [--no-mouse] [--trace]
//
// The program runs in a fresh folder holding the shipped SOLK.BIB and
// SOLK.OVR and a SOLK.PAR whose first 40 slots hold strange but loadable
// games (any start position, plies, passes, level, clock and expected
// reply), with a VGA adapter (or the one asked for) and a mouse, on the
// deterministic clock (one second per N nodes searched), so that every
// search is short and a run is the same on every machine. When the user
// quits, the program is started again in the same folder, as a user would.
//
// After each key or click, once the program waits again, its board, game,
// settings, files and main screen are checked (soak_checks.cpp); the keys
// and clicks come from a random user (soak_user.cpp).
// A failure prints the seed, the key number and the last events, and
// exits 1. A run that stops taking keys for two minutes is a failure too.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "database/database.h"
#include "engine/driver.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "library/opening_library.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/input.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "soak.h"
#include "ui/main_screen.h"

namespace kelvo {

namespace soak {

Options options;
std::mt19937 randomUser;
long long keysPlayed = 0;
int restarts = 0;

Bytes shippedLibrary, shippedDatabase, savedSettings, savedGames;
bool settingsFileExists = false;
int settingsWrites = 0, gameWrites = 0;
std::vector<std::string> previousScreen;

namespace {

std::deque<std::string> lastEvents; // for the failure report

} // namespace

Bytes fileBytes(const char* name, bool* exists) {
    std::ifstream in(name, std::ios::binary);
    if (exists != nullptr) *exists = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const char* name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void note(const std::string& event) {
    if (options.trace) std::printf("%lld %s\n", keysPlayed, event.c_str());
    lastEvents.push_back(event);
    if (lastEvents.size() > 40) lastEvents.pop_front();
}

namespace {

// The run's folder (its current directory) and all it holds; the run
// ends through _Exit, which calls nothing registered with atexit.
void removeRunFolder() {
    std::error_code ignored;
    const std::filesystem::path here = std::filesystem::current_path(ignored);
    if (here.filename().string().rfind("kelvo-soak-", 0) != 0) return;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(here, ignored);
}

} // namespace

[[noreturn]] void failure(const std::string& what) {
    std::printf("kelvo-soak: FAILED after %lld keys (seed %u, %d restarts): %s\n", keysPlayed,
                options.seed, restarts, what.c_str());
    std::printf("last events:");
    for (const std::string& event : lastEvents) std::printf(" %s", event.c_str());
    std::printf("\nscreen:\n");
    for (int row = 1; row <= CellGrid::ROWS; ++row)
        std::printf("|%s\n", consoleGrid().rowText(row).c_str());
    std::printf("previous screen:\n");
    for (const std::string& row : previousScreen) {
        std::string shown = row;
        for (char& c : shown) c = static_cast<unsigned char>(c) < 128 ? c : '?';
        std::printf("|%s\n", shown.c_str());
    }
    std::fflush(stdout);
    removeRunFolder();
    std::_Exit(1);
}

namespace {

void report() {
    std::printf("kelvo-soak: %lld keys and clicks (seed %u), %d restarts, %d configuration "
                "saves, %d games written, %d switches of the screen mode and %d of the language "
                "(%lld of the states checked in graphics, %lld in English); nothing broke\n",
                keysPlayed, options.seed, restarts, settingsWrites, gameWrites, graphicsSwitches,
                languageSwitches, graphicsChecks, englishChecks);
    std::printf("screens seen (states checked):");
    for (const Landmark& landmark : landmarks)
        std::printf(" %s %lld;", landmark.name, landmark.seen);
    std::printf("\n");
    std::fflush(stdout);
}

void onQueueEmpty() {
    if (keysPlayed >= options.keys) {
        report();
        removeRunFolder();
        std::_Exit(0);
    }
    pushRandomEvent();
}

void onWatchdog(int) {
    static const char text[] = "kelvo-soak: FAILED: no key taken for 120 s\n";
    [[maybe_unused]] ssize_t written = write(1, text, sizeof text - 1);
    std::_Exit(1);
}

// What a fresh process would start with.
void resetProgramState() {
    resetScreenState();
    resetInputState();
    resetSettings();
    useMessageTable(LANGUAGE_FRENCH);
    resetGameState();
    resetOpeningLibrary();
    resetEngineState();
    resetDatabase();
    resetMainScreenState();
    quitRequested = 0;
}

bool parseOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--keys" && hasValue) {
            options.keys = std::atoll(argv[++i]);
        } else if (option == "--seed" && hasValue) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (option == "--nodes-per-second" && hasValue) {
            options.nodesPerSecond = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--adapter" && hasValue) {
            const std::string name = argv[++i];
            if (name == "none")
                options.adapter = Adapter::NONE;
            else if (name == "cga")
                options.adapter = Adapter::CGA;
            else if (name == "vga")
                options.adapter = Adapter::VGA;
            else
                return false;
        } else if (option == "--no-mouse") {
            options.mouse = false;
        } else if (option == "--trace") {
            options.trace = true;
        } else {
            return false;
        }
    }
    return options.keys > 0 && options.nodesPerSecond > 0;
}

} // namespace

} // namespace soak

} // namespace kelvo

using namespace kelvo;

int main(int argc, char** argv) {
    using namespace soak;
    if (!parseOptions(argc, argv)) {
        std::fputs("usage: kelvo-soak [--keys N] [--seed S] [--nodes-per-second N]\n"
                   "                  [--adapter none|cga|vga] [--no-mouse] [--trace]\n",
                   stderr);
        return 2;
    }
    randomUser.seed(options.seed);

    // A fresh folder with the shipped data and an empty games file.
    std::string folder = (std::filesystem::temp_directory_path() / "kelvo-soak-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        std::perror("kelvo-soak");
        return 2;
    }
    const std::string data = std::string(KELVO_SOURCE_DIR) + "/data/";
    bool found = false;
    shippedLibrary = fileBytes((data + "SOLK.BIB").c_str(), &found);
    if (!found) std::fprintf(stderr, "kelvo-soak: no data/SOLK.BIB; playing without a library\n");
    shippedDatabase = fileBytes((data + "SOLK.OVR").c_str(), &found);
    if (!found) std::fprintf(stderr, "kelvo-soak: no data/SOLK.OVR; playing without a database\n");
    writeBytes("SOLK.BIB", shippedLibrary);
    writeBytes("SOLK.OVR", shippedDatabase);
    savedGames = startingGamesFile();
    writeBytes("SOLK.PAR", savedGames);
    std::atexit(removeRunFolder);

    HeadlessOptions headless;
    headless.adapter = options.adapter;
    headless.mouse = options.mouse;
    startHeadlessPlatform(headless);
    setHeadlessWorkCounter(&totalNodeCount, options.nodesPerSecond);
    setEndOfInput(onQueueEmpty);
    std::signal(SIGALRM, onWatchdog);
    alarm(120);

    // The user quits now and then; the program is started again.
    for (;;) {
        resetProgramState();
        const int status = runProgram();
        if (status != 0) failure("the program ended with status " + std::to_string(status));
        ++restarts;
        note("(restart)");
    }
}
