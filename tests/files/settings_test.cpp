// The settings and SOLK.CFG: the 14 bytes, the per-field fallback to the
// defaults, short files, graphics off, and the atomic rewrite.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "screen/messages.h"
#include "screen/screen.h"
#include "shell/settings_start.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// Flattens the settings into one vector so that a single EXPECT_EQ compares them all and prints
// both sides. A field added to Settings goes unchecked here until it is listed too.
std::vector<int> fields(const Settings& s) {
    return {s.level,    s.playMode,     s.discType,     s.beepOn,   s.silentMode,
            s.language, s.coefPosition, s.coefMobility, s.coefDiscs};
}

// Every field away from its default.
Settings unusual() {
    Settings s;
    s.level = 7;
    s.playMode = 1;
    s.discType = 1;
    s.beepOn = 1;
    s.silentMode = 1;
    s.language = 1;
    // The coefficients 5 and 20 are the two ends of the accepted range, so the round trips also
    // cover its limits.
    s.coefPosition = 5;
    s.coefMobility = 20;
    s.coefDiscs = 13;
    return s;
}

// The stream is a temporary: it truncates any old file, and it is flushed and closed when the
// statement ends, so a read that follows sees all the bytes.
void writeFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes through the global settings, which keep the value of s afterwards. A test that then reads
// or decodes must reset them first if it is to prove that the fields came from the record.
std::vector<uint8_t> encoded(const Settings& s, int mode) {
    settings = s;
    std::vector<uint8_t> record(SETTINGS_RECORD_SIZE);
    encodeSettingsRecord(record.data(), mode);
    return record;
}

} // namespace

TEST(Settings, DefaultsInTheVgaModeGiveTheDocumentedBytes) {
    EXPECT_EQ(encoded(Settings{}, SCREEN_640x350),
              (std::vector<uint8_t>{0x30, 0x41, 0x30, 0x30, 0x0A, 0x0A, 0x0A, 0x02, 0x00, 0x00,
                                    0x2E, 0x2E, 0x2E, 0x2E}));
}

TEST(Settings, EncodeThenDecodeKeepsEveryField) {
    for (int mode : {0, 1, 2}) {
        const std::vector<uint8_t> record = encoded(unusual(), mode);
        // encoded() has left the unusual values in the global settings; without this reset the
        // comparison below would hold even if decoding stored nothing.
        resetSettings();
        // The result tells whether the graphics byte is 0, apart from the fields, which must come
        // back the same for each mode.
        EXPECT_EQ(decodeSettingsRecord(record.data()), mode == 0) << mode;
        EXPECT_EQ(fields(settings), fields(unusual())) << mode;
    }
}

TEST(Settings, AFieldOutOfRangeFallsBackAloneToItsDefault) {
    const Settings defaults;
    // Mostly values just outside a range: '/' and '2' around '0'..'1', '@' and 'C' around
    // 'A'..'B', 4 and 21 around 5..20. 0x85 would pass as 5 if its high bit were dropped.
    struct Case {
        int offset;
        uint8_t byte;
        int16_t Settings::*field;
    } cases[] = {
        {0, '2', &Settings::beepOn},      {0, '/', &Settings::beepOn},
        {1, 'C', &Settings::discType},    {1, '@', &Settings::discType},
        {2, 'A', &Settings::level},       {2, '/', &Settings::level},
        {3, '2', &Settings::playMode},    {4, 4, &Settings::coefPosition},
        {4, 21, &Settings::coefPosition}, {4, 0x85, &Settings::coefPosition},
        {5, 0, &Settings::coefMobility},  {6, 0xFF, &Settings::coefDiscs},
        {8, 2, &Settings::silentMode},    {9, 2, &Settings::language},
        {9, 0xFF, &Settings::language},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> record = encoded(unusual(), SCREEN_640x350);
        record[c.offset] = c.byte;
        decodeSettingsRecord(record.data());
        Settings expected = unusual();
        // Only the damaged field changes: with byte 4 set to 21, coefPosition is expected to be 10
        // again while coefMobility stays 20 and level stays 7.
        expected.*c.field = defaults.*c.field;
        EXPECT_EQ(fields(settings), fields(expected))
            << "byte " << c.offset << " = " << int(c.byte);
    }
}

TEST(Settings, AMissingOrShortFileLeavesTheDefaults) {
    startHeadlessScreen(2);
    resetSettings();
    enterScratchFolder();
    // Starts away from the defaults, so that reading a missing file has to restore them.
    settings = unusual();
    readSettings();
    EXPECT_EQ(fields(settings), fields(Settings{}));

    std::vector<uint8_t> record = encoded(unusual(), 0);
    // Leaves 13 of the 14 bytes. Byte 7 is still there and is 0, which in a full record would
    // select the console.
    record.pop_back();
    writeFile("SOLK.CFG", record);
    readSettings();
    EXPECT_EQ(fields(settings), fields(Settings{}));
    EXPECT_EQ(screenMode, SCREEN_640x350); // byte 7 of a short file is not used
}

TEST(Settings, AZeroGraphicsByteStartsInTheConsole) {
    for (int byte7 : {0, 1, 2, 0x2E}) {
        // Set up afresh on each pass, since the pass with byte 0 leaves the screen in text mode.
        startHeadlessScreen(2);
        resetSettings();
        enterScratchFolder();
        ASSERT_EQ(screenMode, SCREEN_640x350);
        writeFile("SOLK.CFG", encoded(unusual(), byte7));
        readSettings();
        EXPECT_EQ(fields(settings), fields(unusual()));
        EXPECT_EQ(screenMode, byte7 == 0 ? SCREEN_TEXT : SCREEN_640x350) << byte7;
    }
}

TEST(Settings, WritingReplacesTheFileAndLeavesNothingElse) {
    startHeadlessScreen(0);
    resetSettings();
    const std::string folder = enterScratchFolder();
    // Longer than a record, so old bytes left after the first 14 would show in the comparison.
    writeFile("SOLK.CFG", std::vector<uint8_t>(40, 'x'));
    settings = unusual();
    writeSettings();
    EXPECT_EQ(readFile("SOLK.CFG"), encoded(unusual(), 0)); // console: byte 7 is 0
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"SOLK.CFG"});
    // Clears the unusual values still in memory, so that they can only come back from the file.
    resetSettings();
    readSettings();
    EXPECT_EQ(fields(settings), fields(unusual()));
}

TEST(Settings, SelectingALanguageStoresItAndSwitchesTheTexts) {
    startHeadlessScreen();
    resetSettings();
    selectLanguage(LANGUAGE_ENGLISH);
    EXPECT_EQ(settings.language, 1);
    EXPECT_STREQ(msg(10), messageText(LANGUAGE_ENGLISH, 80));
    selectLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(settings.language, 0);
    EXPECT_STREQ(msg(10), messageText(LANGUAGE_FRENCH, 80));
}

} // namespace kelvo
