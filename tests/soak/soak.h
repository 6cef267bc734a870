// What the parts of kelvo-soak share: the options of the run, the log of
// the last events and the failure report, the files as the program must
// have left them, what the checks saw, and the helpers that read the
// screen.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kelvo {

namespace soak {

struct Options {
    long long keys = 20000;
    uint32_t seed = 1;
    uint64_t nodesPerSecond = 2000;
    Adapter adapter = Adapter::VGA;
    bool mouse = true;
    bool trace = false;
};

extern Options options;
extern std::mt19937 randomUser;
extern long long keysPlayed;
extern int restarts;

// --- the event log and the failure report -----------------------------------

// Logs a key, click or other event: printed at once with --trace, and kept
// among the last ones for the failure report.
void note(const std::string& event);

// Prints the seed, the key number, the last events and the screen, and
// exits 1.
[[noreturn]] void failure(const std::string& what);

#define SOAK_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) soak::failure(what);                                                     \
    } while (0)

// --- the files ----------------------------------------------------------------

using Bytes = std::vector<uint8_t>;
extern Bytes shippedLibrary, shippedDatabase, savedSettings, savedGames;
extern bool settingsFileExists;
extern int settingsWrites, gameWrites;

Bytes fileBytes(const char* name, bool* exists = nullptr);
void writeBytes(const char* name, const Bytes& bytes);

// SOLK.PAR as the soak starts it (soak_games.cpp).
Bytes startingGamesFile();

// --- the screen ---------------------------------------------------------------

// The screen as it was settled before the last key, as CP437 rows.
extern std::vector<std::string> previousScreen;

std::vector<std::string> screenRows();
std::string landmarkText(int language, int message);
bool screenShows(const std::vector<std::string>& rows, const std::string& text);
bool screenShowsMessage(const std::vector<std::string>& rows, int message);
bool screenShowsQuestion(const std::vector<std::string>& rows, int message);

// --- what the checks saw ------------------------------------------------------

// Screens and dialogs met, by a text that only they show: a message (as a
// question when it is asked with yes and no), or a fixed text.
struct Landmark {
    const char* name;
    int message; // MessageId; -1 for the fixed text
    bool question;
    const char* fixed;
    long long seen;
};
extern std::span<Landmark> landmarks;
extern long long graphicsChecks, englishChecks;
extern int graphicsSwitches, languageSwitches;

// The checks once the program waits again after a key (soak_checks.cpp).
void checkAfterKey();

// --- the random user ----------------------------------------------------------

// Queues one random key or click and the checks after it (soak_user.cpp).
void pushRandomEvent();

} // namespace soak

} // namespace kelvo
