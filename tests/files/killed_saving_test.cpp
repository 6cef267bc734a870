// Saving survives a process killed at any moment. A child process loops
// writing random slots of SOLK.PAR through writeGameSlot and the settings
// through writeSettings, telling the parent over a pipe before and after
// each write; the parent kills it with SIGKILL after a random pause and
// then checks every slot and SOLK.CFG against what the child had finished:
// each slot holds its last finished content or, for the one write in
// flight, the new content -- never a mix -- and SOLK.CFG is always one
// whole record, old or new. KELVO_KILL_ROUNDS sets the number of kills
// (a longer run: make soak).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"
#include "files/settings.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

constexpr int CFG_TARGET = -1; // the target of a settings write in a note

// What the child tells the parent: a write begins or has ended.
struct Note {
    uint8_t ended = 0;
    int16_t target = 0; // slot 0..499, or CFG_TARGET
    uint32_t generation = 0;
};

// The content of a slot at a generation: the generation and the slot in
// bytes 0..5, the rest derived from both, so that a record mixed from two
// writes is always recognised.
std::array<uint8_t, GAME_RECORD_SIZE> slotContent(int slot, uint32_t generation) {
    std::array<uint8_t, GAME_RECORD_SIZE> record{};
    for (int i = 0; i < 4; ++i) record[i] = static_cast<uint8_t>(generation >> (8 * i));
    record[4] = static_cast<uint8_t>(slot);
    record[5] = static_cast<uint8_t>(slot >> 8);
    std::minstd_rand random(generation * 500u + static_cast<uint32_t>(slot) + 1u);
    for (int i = 6; i < GAME_RECORD_SIZE; ++i) record[i] = static_cast<uint8_t>(random());
    return record;
}

// The settings of a generation, each field within its range.
void setSettingsOf(uint32_t generation) {
    uint32_t g = generation;
    settings.level = static_cast<int16_t>(g % 10), g /= 10;
    settings.playMode = static_cast<int16_t>(g % 2), g /= 2;
    settings.discType = static_cast<int16_t>(g % 2), g /= 2;
    settings.beepOn = static_cast<int16_t>(g % 2), g /= 2;
    settings.silentMode = static_cast<int16_t>(g % 2), g /= 2;
    settings.language = static_cast<int16_t>(g % 2), g /= 2;
    settings.coefPosition = static_cast<int16_t>(5 + g % 16), g /= 16;
    settings.coefMobility = static_cast<int16_t>(5 + g % 16), g /= 16;
    settings.coefDiscs = static_cast<int16_t>(5 + g % 16);
}

std::vector<uint8_t> settingsContent(uint32_t generation) {
    setSettingsOf(generation);
    std::vector<uint8_t> record(SETTINGS_RECORD_SIZE);
    encodeSettingsRecord(record.data(), 0); // the console, as in this test
    return record;
}

std::vector<uint8_t> fileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void sendNote(int pipe, bool ended, int target, uint32_t generation) {
    Note note;
    note.ended = ended ? 1 : 0;
    note.target = static_cast<int16_t>(target);
    note.generation = generation;
    if (write(pipe, &note, sizeof note) != sizeof note) _exit(3);
}

// The child: writes until it is killed. Generations are unique per round.
[[noreturn]] void writeForever(int pipe, uint32_t firstGeneration, uint32_t seed) {
    std::minstd_rand random(seed);
    for (uint32_t generation = firstGeneration;; ++generation) {
        if (random() % 8 == 0) {
            sendNote(pipe, false, CFG_TARGET, generation);
            setSettingsOf(generation);
            writeSettings();
            sendNote(pipe, true, CFG_TARGET, generation);
        } else {
            const int slot = static_cast<int>(random() % GAME_SLOT_COUNT);
            sendNote(pipe, false, slot, generation);
            if (!writeGameSlot(slot, slotContent(slot, generation).data())) _exit(4);
            sendNote(pipe, true, slot, generation);
        }
    }
}

int killRounds() {
    const char* text = std::getenv("KELVO_KILL_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 150;
}

} // namespace

TEST(KilledSaving, EverySlotIsOldOrNewAndTheConfigurationWhole) {
    const std::string folder = enterScratchFolder();
    resetSettings();

    // Generation 0 everywhere to begin with. What each slot holds: the
    // content of its last finished write, or of the write in flight when
    // that one landed.
    std::vector<std::array<uint8_t, GAME_RECORD_SIZE>> slotHolds;
    for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) slotHolds.push_back(slotContent(slot, 0));
    {
        std::ofstream out("SOLK.PAR", std::ios::binary);
        for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
            const auto record = slotContent(slot, 0);
            out.write(reinterpret_cast<const char*>(record.data()), record.size());
        }
    }
    setSettingsOf(0);
    writeSettings();
    uint32_t settingsGeneration = 0;

    std::mt19937 random(20240601);
    const int rounds = killRounds();
    int killedInFlight = 0, inFlightLanded = 0, writesFinished = 0, leftovers = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        const uint32_t firstGeneration = static_cast<uint32_t>(round + 1) * 1000000u;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            writeForever(pipes[1], firstGeneration, static_cast<uint32_t>(random()));
        }
        close(pipes[1]);
        usleep(static_cast<useconds_t>(random() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        // What had finished, and the one write in flight, if any.
        Note note, inFlight;
        bool flying = false;
        while (read(pipes[0], &note, sizeof note) == sizeof note) {
            if (note.ended == 0) {
                inFlight = note;
                flying = true;
                continue;
            }
            flying = false;
            ++writesFinished;
            if (note.target == CFG_TARGET)
                settingsGeneration = note.generation;
            else
                slotHolds[note.target] = slotContent(note.target, note.generation);
        }
        close(pipes[0]);
        if (flying) ++killedInFlight;

        const std::vector<uint8_t> games = fileBytes("SOLK.PAR");
        ASSERT_EQ(games.size(), size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE) << "round " << round;
        for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
            const uint8_t* bytes = games.data() + slot * GAME_RECORD_SIZE;
            const auto old = slotHolds[slot];
            if (std::memcmp(bytes, old.data(), GAME_RECORD_SIZE) == 0) continue;
            ASSERT_TRUE(flying && inFlight.target == slot)
                << "round " << round << ": slot " << slot << " changed without a write";
            const auto now = slotContent(slot, inFlight.generation);
            ASSERT_EQ(std::memcmp(bytes, now.data(), GAME_RECORD_SIZE), 0)
                << "round " << round << ": slot " << slot << " is neither old nor new";
            slotHolds[slot] = now;
            ++inFlightLanded;
        }

        const std::vector<uint8_t> configuration = fileBytes("SOLK.CFG");
        if (configuration != settingsContent(settingsGeneration)) {
            ASSERT_TRUE(flying && inFlight.target == CFG_TARGET)
                << "round " << round << ": SOLK.CFG changed without a write";
            ASSERT_EQ(configuration, settingsContent(inFlight.generation))
                << "round " << round << ": SOLK.CFG is not a whole record";
            settingsGeneration = inFlight.generation;
            ++inFlightLanded;
        }

        // A kill between creating the temporary file and renaming it
        // leaves that file behind, and the next save of the same file
        // removes it: at most one of each is ever there, nothing else.
        int temporaries[2] = {0, 0}; // beside SOLK.CFG, beside SOLK.PAR
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            const std::string name = entry.path().filename().string();
            if (name == "SOLK.PAR" || name == "SOLK.CFG") continue;
            const int beside = name.rfind("SOLK.CFG.", 0) == 0   ? 0
                               : name.rfind("SOLK.PAR.", 0) == 0 ? 1
                                                                 : -1;
            ASSERT_TRUE(beside >= 0 && name.size() > 13 &&
                        name.compare(name.size() - 4, 4, ".tmp") == 0)
                << "round " << round << ": " << name;
            ++temporaries[beside];
            if (name.find("." + std::to_string(child) + ".tmp") != std::string::npos) ++leftovers;
        }
        ASSERT_LE(temporaries[0], 1) << "round " << round;
        ASSERT_LE(temporaries[1], 1) << "round " << round;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    std::printf("%d kills, %d during a write (%d of those landed), %d writes "
                "finished, %d temporary files left behind\n",
                rounds, killedInFlight, inFlightLanded, writesFinished, leftovers);
}

} // namespace kelvo
