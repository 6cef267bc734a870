// The random user of kelvo-soak: keys and clicks drawn from the seed of
// the run, weighted so that every command, dialog and screen is reached,
// with the menus and questions on the screen answered more often than
// chance would. Each key or click is followed by the checks.
#include <cstdint>
#include <string>

#include "platform/headless.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "soak.h"

namespace kelvo {

namespace soak {

namespace {

void key(uint8_t ascii, uint8_t scan, const std::string& name) {
    note(name);
    pushKey(ascii, scan);
}

void letterKey(char letter) {
    key(static_cast<uint8_t>(letter), 0, std::string(1, letter));
}

void extendedKey(uint8_t scan, const char* name) {
    key(0, scan, name);
}

// One random key or click, weighted so that every command, dialog and
// screen is reached often: the function menu, Alt letters, menu letters,
// Enter and Escape, the cursor keys, text for titles, and clicks on the
// board, the panel and anywhere.
//
// A user also answers what is asked more often than chance would: one of
// the entries of a menu, yes to a yes/no question, another line in the
// language chooser.
bool answerWhatIsAsked() {
    if (previousScreen.empty()) return false;
    const bool functionMenu = screenShowsMessage(previousScreen, 39);
    const bool configurationMenu = screenShowsMessage(previousScreen, 105);
    if ((functionMenu || configurationMenu) && randomUser() % 2 == 0) {
        // The letters of the menu on the screen (the first is its escape).
        const std::string letters = configurationMenu ? configLetters : commandLetters;
        if (letters.size() > 1) {
            letterKey(letters[1 + randomUser() % (letters.size() - 1)]);
            return true;
        }
    }
    if (randomUser() % 4 != 0) return false;
    const std::string yes = yesLabel, no = noLabel;
    for (const std::string& row : previousScreen) {
        if (row.compare(45, yes.size(), yes) == 0 && row.compare(51, no.size(), no) == 0) {
            letterKey(yesLetter);
            return true;
        }
    }
    if (screenShowsMessage(previousScreen, 82)) {
        extendedKey(0x50, "Down");
        return true;
    }
    return false;
}

} // namespace

void pushRandomEvent() {
    static constexpr uint8_t CURSOR_SCANS[8] = {0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x49, 0x51};
    static constexpr const char* CURSOR_NAMES[8] = {"Up",   "Down", "Left", "Right",
                                                    "Home", "End",  "PgUp", "PgDn"};
    const int r = static_cast<int>(randomUser() % 1000);
    if (answerWhatIsAsked()) {
    } else if (r < 50) {
        extendedKey(0x3B, "F1");
    } else if (r < 130) {
        const int letter = static_cast<int>(randomUser() % 26);
        key(0, LETTER_SCAN_CODES[letter], std::string("Alt+") + static_cast<char>('A' + letter));
    } else if (r < 400) {
        const char letter = static_cast<char>('A' + randomUser() % 26);
        letterKey(randomUser() % 4 == 0 ? static_cast<char>(letter - 'A' + 'a') : letter);
    } else if (r < 450) {
        letterKey(static_cast<char>('0' + randomUser() % 10));
    } else if (r < 560) {
        key(13, 0x1C, "Enter");
    } else if (r < 610) {
        key(27, 0x01, "Esc");
    } else if (r < 740) {
        const int i = static_cast<int>(randomUser() % 8);
        extendedKey(CURSOR_SCANS[i], CURSOR_NAMES[i]);
    } else if (r < 770) {
        static constexpr uint8_t ASCII[3] = {32, 8, 9};
        static constexpr uint8_t SCANS[3] = {0x39, 0x0E, 0x0F};
        static constexpr const char* NAMES[3] = {"Space", "Backspace", "Tab"};
        const int i = static_cast<int>(randomUser() % 3);
        key(ASCII[i], SCANS[i], NAMES[i]);
    } else if (r < 780) {
        const uint8_t scan = static_cast<uint8_t>(0x3C + randomUser() % 9); // F2..F10
        extendedKey(scan, scan == 0x44 ? "F10" : "F2..F9");
    } else if (r < 790) {
        // Accented letters and other CP437 bytes, and punctuation.
        static constexpr uint8_t BYTES[8] = {0x82, 0x8A, 0x85, 0x97, 0xAE, 0xAF, '-', '.'};
        const uint8_t byte = BYTES[randomUser() % 8];
        key(byte, 0, "byte " + std::to_string(byte));
    } else if (r < 800) {
        const int seconds = static_cast<int>(randomUser() % 400);
        note("advance " + std::to_string(seconds));
        pushAdvance(seconds);
        keysPlayed--; // not a key
    } else {
        int column, row;
        const int where = static_cast<int>(randomUser() % 10);
        if (where < 4) { // the board
            column = 5 + static_cast<int>(randomUser() % 32);
            row = 6 + static_cast<int>(randomUser() % 17);
        } else if (where < 8) { // the panel and the prompts
            column = 41 + static_cast<int>(randomUser() % 40);
            row = 1 + static_cast<int>(randomUser() % 25);
        } else {
            column = 1 + static_cast<int>(randomUser() % 80);
            row = 1 + static_cast<int>(randomUser() % 25);
        }
        const int buttons = randomUser() % 4 == 0 ? 2 : 1;
        note(std::string(buttons == 1 ? "click " : "rclick ") + std::to_string(column) + "," +
             std::to_string(row));
        pushClick(column, row, buttons);
    }
    ++keysPlayed;
    pushAction(checkAfterKey);
}

} // namespace soak

} // namespace kelvo
