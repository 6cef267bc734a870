// The small modal choosers of the right-hand panel: yes or no, the level,
// the minutes of the level-9 clock, the language, and the press-a-key
// prompt. Each draws, loops on keys and returns; none keeps state.
#include "ui/dialogs.h"

#include "files/settings.h"
#include "screen/hot_zones.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"

namespace kelvo {

namespace {

// Both labels are drawn on each call, so the highlight leaves the old answer as it reaches the new
// one. Normal video is restored last, or later prints would come out highlighted.
void showYesNo(int row, int answer) {
    setNormalVideo(answer == 1 ? 0 : 1);
    printAt(46, row, yesLabel);
    setNormalVideo(answer == 0 ? 0 : 1);
    printAt(52, row, noLabel);
    setNormalVideo(1);
}

void showLevelDigit(int level, bool selected) {
    setNormalVideo(selected ? 0 : 1);
    printfAt(45 + 3 * level, 20, "%c", '0' + level);
    setNormalVideo(1);
}

// The name is padded to 15 characters, so the highlight covers columns 49 to 63, the same span
// chooseLanguage accepts for a click.
void showLanguageName(int language, bool selected) {
    setNormalVideo(selected ? 0 : 1);
    printfAt(49, 19 + language, "%-15s", languageNames[language]);
    setNormalVideo(1);
}

} // namespace

int16_t askYesNo(int row, const char* question) {
    printfAt(45, row, "%s ?", question);
    hotZoneCount = 0;
    int answer = 0; // no unless the user says otherwise
    const int buttonRow = row + 2;
    for (;;) {
        showYesNo(buttonRow, answer);
        // The answer of matchKey counts from the list's first entry: MATCHED_KEY + 1 is the no
        // letter, MATCHED_KEY + 2 the yes letter. Changing the order here swaps the two tests
        // below.
        const KeyCode key = matchKey(readKey(), {noLetter, yesLetter, 0});
        if (key == KEY_ENTER) return static_cast<int16_t>(answer);
        if (key == KEY_ESCAPE || key == MATCHED_KEY + 1) {
            // The answer given is drawn before returning, since the highlight may still be on yes.
            showYesNo(buttonRow, 0);
            return 0;
        }
        if (key == MATCHED_KEY + 2) {
            showYesNo(buttonRow, 1);
            return 1;
        }
        if (key == KEY_SPACE || key == KEY_LEFT || key == KEY_RIGHT) {
            answer = 1 - answer;
        } else if (key == CLICK_LEFT && mouseRow == buttonRow) {
            // A click on the other label only selects it; a click on the highlighted one confirms.
            // Outside both labels, as on column 51, clicked stays -1, which equals neither answer,
            // and nothing changes.
            int clicked = -1;
            if (mouseColumn >= 46 && mouseColumn <= 50) clicked = 1;
            if (mouseColumn >= 52 && mouseColumn <= 56) clicked = 0;
            if (clicked == answer) return static_cast<int16_t>(answer);
            if (clicked >= 0) answer = clicked;
        }
    }
}

// Stores the chosen level in the settings itself and also returns it; Escape returns the stored
// level unchanged.
int16_t chooseLevel() {
    printAt(45, 18, msg(MSG_LEVEL_FOR_GAME));
    hotZoneCount = 0;
    addHotZone(65, 18, 0, KEY_ESCAPE);
    for (int i = 0; i <= 9; ++i) printfAt(44 + 3 * i, 20, " %d ", i);

    int selected = settings.level >= 0 && settings.level <= 9 ? settings.level : 0;
    int previous = selected;
    for (;;) {
        // The old digit is drawn plain before the new one is highlighted. In the other order, a
        // pass where both are the same would leave no highlight.
        showLevelDigit(previous, false);
        showLevelDigit(selected, true);
        previous = selected;

        const KeyCode key = readKey();
        bool confirmed = false;
        if (key == KEY_LEFT) {
            // Adding 9 modulo 10 steps back without going negative: 0 becomes 9, and 5 becomes 14
            // % 10 = 4.
            selected = (selected + 9) % 10;
        } else if (key == KEY_RIGHT || key == KEY_SPACE) {
            selected = (selected + 1) % 10;
        } else if (key >= '0' && key <= '9') {
            selected = key - '0';
            confirmed = true;
        } else if (key == KEY_ENTER) {
            confirmed = true;
        } else if (key == KEY_ESCAPE) {
            return settings.level;
        } else if (key == CLICK_LEFT && mouseRow == 20 && mouseColumn % 3 != 2) {
            // Digit d stands at column 45 + 3d; the cell after it is its own,
            // the cell before it is dead.
            const int digit = mouseColumn / 3 - 15;
            // Columns 51 and 52 both give 17 - 15 = 2. Clicks left of the row give a negative
            // number and those right of it 10 or more, so both are dropped here.
            if (digit >= 0 && digit <= 9) {
                // The comparison must come before selected is overwritten; afterwards the two
                // would be equal and the first click would already confirm.
                confirmed = digit == selected;
                selected = digit;
            }
        }
        if (confirmed) {
            // Returning skips the redraw at the top of the loop, so a level typed as a digit gets
            // its highlight here.
            showLevelDigit(previous, false);
            showLevelDigit(selected, true);
            settings.level = static_cast<int16_t>(selected);
            return settings.level;
        }
    }
}

int16_t chooseClockMinutes(int minutes) {
    drawPanelBox(17, 24);
    printAt(45, 18, msg(MSG_LEVEL_9_TIME_LEFT));
    hotZoneCount = 0;
    addHotZone(46, 22, 1, KEY_ENTER);
    addHotZone(-1, 22, 0, KEY_ESCAPE);
    // The arrow prompts send the same codes as the arrow keys, so mouse and keyboard share the
    // tests in the loop.
    addHotZone(46, 20, 8, KEY_LEFT);
    addHotZone(58, 20, 9, KEY_RIGHT);

    // Deliberate (docs/behaviour.md): Escape gives back the minutes handed in.
    // Less than a minute left gives 0, a full clock 30: start at the nearest
    // value of 1..30 so that Enter always answers within that range.
    int value = minutes < 1 ? 1 : minutes > 30 ? 30 : minutes;
    for (;;) {
        // The message is itself the format, so its text in each language must hold one conversion
        // that takes an int.
        printfAt(51, 20, msg(MSG_MINUTES), value);
        const KeyCode key = readKey();
        if (key == KEY_LEFT && value > 1) --value;
        if (key == KEY_RIGHT && value < 30) ++value;
        if (key == KEY_ENTER) return static_cast<int16_t>(value);
        if (key == KEY_ESCAPE) return static_cast<int16_t>(minutes);
    }
}

// Returns the choice without storing it; putting it into the settings is left to the caller.
int16_t chooseLanguage() {
    drawPanelBox(16, 24);
    printAt(45, 17, msg(MSG_CHOOSE_LANGUAGE));
    printAt(49, 19, languageNames[0]);
    printAt(49, 20, languageNames[1]);
    hotZoneCount = 0;

    // Any stored value other than English counts as French. Both constants must be 0 and 1, as
    // they index languageNames and are swapped by 1 - selected.
    const int current = settings.language == LANGUAGE_ENGLISH ? LANGUAGE_ENGLISH : LANGUAGE_FRENCH;
    int selected = current;
    for (;;) {
        showLanguageName(selected, true);
        const KeyCode key = readKey();
        // The highlight is removed before the key is acted on, so the next pass marks one name
        // only.
        showLanguageName(selected, false);
        if (key == KEY_UP || key == KEY_DOWN) {
            selected = 1 - selected;
        } else if (key == KEY_ENTER) {
            return static_cast<int16_t>(selected);
        } else if (key == KEY_ESCAPE) {
            return static_cast<int16_t>(current);
        } else if (key == CLICK_LEFT && mouseColumn > 48 && mouseColumn < 64 &&
                   (mouseRow == 19 || mouseRow == 20)) {
            const int clicked = mouseRow - 19;
            if (clicked == selected) return static_cast<int16_t>(selected);
            selected = clicked;
        }
    }
}

// The key read is dropped, so a caller cannot tell which one it was. Only columns 45 to 62 are
// cleared: a prompt longer than 18 characters would leave its end on the screen.
void pressAKey() {
    printAt(45, 23, msg(MSG_PRESS_A_KEY));
    readKey();
    clearArea(45, 23, 62, 23);
}

} // namespace kelvo
