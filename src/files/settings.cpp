// The user's settings, their defaults, and SOLK.CFG: one record of 14 bytes
// read at start-up and written on request. A byte out of its field's range
// gives that field its default, so every setting stays within its values.
//
// SOLK.CFG layout:
//   0  beep            '0' + value
//   1  disc type       'A' + value
//   2  level           '0' + value
//   3  play mode       '0' + value
//   4  coefficient position  raw byte (signed)
//   5  coefficient mobility  raw byte (signed)
//   6  coefficient discs     raw byte (signed)
//   7  screen mode when written; 0 asks for the character console (see
//      screenModeToSave: 0 only when the console was the user's choice)
//   8  silent mode     raw byte
//   9  language        raw byte
//  10  four '.' fillers, never read
#include "files/settings.h"

#include <cstdio>
#include <cstring>

#include "files/data_file.h"
#include "files/game_file.h"
#include "files/in_place_save.h"
#include "platform/disk_file.h"
#include "screen/screen.h"

namespace kelvo {

Settings settings;

namespace {

Settings settingsWithoutFile;

int16_t inRange(int value, int lowest, int highest, int16_t fallback) {
    return value >= lowest && value <= highest ? static_cast<int16_t>(value) : fallback;
}

} // namespace

void resetSettings() {
    settings = Settings{};
    settingsWithoutFile = Settings{};
    std::memset(gameRecordBuffer, 0, sizeof gameRecordBuffer);
    std::snprintf(dataFileName, sizeof dataFileName, "SOLK.");
    clearStandInFiles();
}

void setSettingsWithoutFile(const Settings& first) {
    settingsWithoutFile = first;
}

bool decodeSettingsRecord(const uint8_t record[SETTINGS_RECORD_SIZE]) {
    const Settings defaults;
    settings.beepOn = inRange(record[0] - '0', 0, 1, defaults.beepOn);
    settings.discType = inRange(record[1] - 'A', 0, 1, defaults.discType);
    settings.level = inRange(record[2] - '0', 0, 9, defaults.level);
    settings.playMode = inRange(record[3] - '0', 0, 1, defaults.playMode);
    settings.coefPosition = inRange(static_cast<int8_t>(record[4]), 5, 20, defaults.coefPosition);
    settings.coefMobility = inRange(static_cast<int8_t>(record[5]), 5, 20, defaults.coefMobility);
    settings.coefDiscs = inRange(static_cast<int8_t>(record[6]), 5, 20, defaults.coefDiscs);
    settings.silentMode = inRange(record[8], 0, 1, defaults.silentMode);
    settings.language = inRange(record[9], 0, 1, defaults.language);
    return record[7] == 0;
}

void encodeSettingsRecord(uint8_t record[SETTINGS_RECORD_SIZE], int screenModeNow) {
    std::memset(record, '.', SETTINGS_RECORD_SIZE);
    record[0] = static_cast<uint8_t>('0' + settings.beepOn);
    record[1] = static_cast<uint8_t>('A' + settings.discType);
    record[2] = static_cast<uint8_t>('0' + settings.level);
    record[3] = static_cast<uint8_t>('0' + settings.playMode);
    record[4] = static_cast<uint8_t>(settings.coefPosition);
    record[5] = static_cast<uint8_t>(settings.coefMobility);
    record[6] = static_cast<uint8_t>(settings.coefDiscs);
    record[7] = static_cast<uint8_t>(screenModeNow);
    record[8] = static_cast<uint8_t>(settings.silentMode);
    record[9] = static_cast<uint8_t>(settings.language);
}

bool loadSettings() {
    settings = Settings{};
    FILE* file = openDataFile("CFG", FileAccess::READ_BYTES);
    if (file == nullptr) {
        settings = settingsWithoutFile;
        return false;
    }
    // A save of another process is waited for, so the record is read whole.
    const bool locked = lockStream(file, FileLock::SHARED, SAVE_LOCK_WAIT_MILLISECONDS);
    uint8_t record[SETTINGS_RECORD_SIZE];
    const bool whole = std::fread(record, 1, sizeof record, file) == sizeof record;
    if (locked) unlockStream(file);
    std::fclose(file);
    if (!whole) return false; // a short file changes nothing
    // The file can only turn graphics off, never on.
    return decodeSettingsRecord(record);
}

void writeSettings() {
    uint8_t record[SETTINGS_RECORD_SIZE];
    encodeSettingsRecord(record, screenModeToSave());
    replaceDataFile("CFG", record, sizeof record);
}

} // namespace kelvo
