// The user's settings, their 14-byte file SOLK.CFG and the language switch.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvo {

struct Settings {
    int16_t level = 0;         // 0..9
    int16_t playMode = 0;      // 0 one player against the program, 1 two players
    int16_t discType = 0;      // 0 normal, 1 inverse
    int16_t beepOn = 0;        // 0, 1
    int16_t silentMode = 0;    // 0, 1
    int16_t language = 0;      // 0 French, 1 English
    int16_t coefPosition = 10; // 5..20
    int16_t coefMobility = 10; // 5..20
    int16_t coefDiscs = 10;    // 5..20
};

extern Settings settings;

constexpr int SETTINGS_RECORD_SIZE = 14;

// The settings a start without SOLK.CFG begins with: the defaults, unless
// set here (an installed kelvo in a folder of the user's own begins as a
// first start in the data folder does, in the locale's language).
void setSettingsWithoutFile(const Settings& first);
// Defaults, then SOLK.CFG when it holds 14 bytes (without the file, the
// settings of setSettingsWithoutFile). Returns whether the file
// asks for the console (byte 7 is 0); the screen is the caller's to switch
// (readSettings, shell/settings_start.h).
bool loadSettings();
// SOLK.CFG saved in place with the current settings and the screen mode to
// save (screenModeToSave); created when missing.
void writeSettings();
// Back to the start-up values: the defaults of a start without SOLK.CFG,
// an empty games-file buffer, the bare data-file name and no stand-in
// files (tests).
void resetSettings();
// Decodes a 14-byte record into the settings; every field out of its range
// keeps its default. Returns whether byte 7 asks for the console.
bool decodeSettingsRecord(const uint8_t record[SETTINGS_RECORD_SIZE]);
void encodeSettingsRecord(uint8_t record[SETTINGS_RECORD_SIZE], int screenModeNow);

// Stores the language setting and makes its message table current.
void selectLanguage(int value);

} // namespace kelvo
