// Fuzzes the reader of SOLK.CFG: arbitrary bytes as the file, read at
// start-up on a machine with graphics. Whatever the bytes, every setting
// ends within its range, a short file changes nothing, only byte 7 may
// switch graphics off, and what is decoded survives being saved and read
// back unchanged.
#include <cstring>

#include "fuzz_support.h"
#include "platform/headless.h"
#include "screen/screen.h"
#include "shell/settings_start.h"

namespace kelvo {

namespace {

bool within(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

void checkRanges(const Settings& s) {
    FUZZ_CHECK(within(s.level, 0, 9));
    FUZZ_CHECK(within(s.playMode, 0, 1));
    FUZZ_CHECK(within(s.discType, 0, 1));
    FUZZ_CHECK(within(s.beepOn, 0, 1));
    FUZZ_CHECK(within(s.silentMode, 0, 1));
    FUZZ_CHECK(within(s.language, 0, 1));
    FUZZ_CHECK(within(s.coefPosition, 5, 20));
    FUZZ_CHECK(within(s.coefMobility, 5, 20));
    FUZZ_CHECK(within(s.coefDiscs, 5, 20));
}

bool sameSettings(const Settings& a, const Settings& b) {
    return a.level == b.level && a.playMode == b.playMode && a.discType == b.discType &&
           a.beepOn == b.beepOn && a.silentMode == b.silentMode && a.language == b.language &&
           a.coefPosition == b.coefPosition && a.coefMobility == b.coefMobility &&
           a.coefDiscs == b.coefDiscs;
}

// Graphics on, as start-up leaves a machine with a VGA adapter.
void graphicsOn() {
    if (screenMode == SCREEN_TEXT) toggleGraphics();
    FUZZ_CHECK(screenMode == SCREEN_640x350 && graphicsOpen());
}

} // namespace

} // namespace kelvo

using namespace kelvo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    HeadlessOptions options;
    options.adapter = Adapter::VGA;
    startHeadlessPlatform(options);
    resetScreenState();
    initScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder alone, on the first 14 bytes (zero-padded).
    uint8_t record[SETTINGS_RECORD_SIZE] = {};
    std::memcpy(record, data, size < sizeof record ? size : sizeof record);
    resetSettings();
    const bool console = decodeSettingsRecord(record);
    FUZZ_CHECK(console == (record[7] == 0));
    checkRanges(settings);
    const Settings decoded = settings;

    // Saved and decoded again: the same settings, the same screen choice.
    for (const int mode : {0, 1, 2}) {
        uint8_t saved[SETTINGS_RECORD_SIZE];
        encodeSettingsRecord(saved, mode);
        for (int i = 10; i < SETTINGS_RECORD_SIZE; ++i) FUZZ_CHECK(saved[i] == '.');
        resetSettings();
        FUZZ_CHECK(decodeSettingsRecord(saved) == (mode == 0));
        FUZZ_CHECK(sameSettings(settings, decoded));
    }

    // The whole input as SOLK.CFG, read at start-up.
    graphicsOn();
    writeFuzzFile("SOLK.CFG", data, size);
    settings.level = 7; // readSettings must start from the defaults
    readSettings();
    checkRanges(settings);
    if (size < SETTINGS_RECORD_SIZE) {
        FUZZ_CHECK(sameSettings(settings, Settings{}));
        FUZZ_CHECK(screenMode == SCREEN_640x350);
    } else {
        FUZZ_CHECK(sameSettings(settings, decoded));
        FUZZ_CHECK((screenMode == SCREEN_TEXT) == (data[7] == 0));
        FUZZ_CHECK(graphicsOpen() == (screenMode != SCREEN_TEXT));
    }
    return 0;
}
