// The editor of the three evaluation coefficients, counted in tenths and
// kept within 5..20 (50 % to 200 %). It works on a copy; the settings
// change only on Enter.
#include "ui/coefficient_editor.h"

#include "files/settings.h"
#include "screen/hot_zones.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"

namespace kelvo {

int16_t coefficientWorkingCopy[3];

namespace {

// Codes of the arrow prompts: 768 + 2 x line lowers that line, 769 + 2 x
// line raises it.
constexpr KeyCode FIRST_ARROW_CODE = 768;
constexpr KeyCode LAST_ARROW_CODE = 773;

} // namespace

void showCoefficientNames(int selected) {
    for (int i = 0; i < 3; ++i) {
        setNormalVideo(i == selected ? 0 : 1);
        printAt(45, 17 + 2 * i, coefficientNames[i]);
        setNormalVideo(1);
    }
}

void showCoefficientValues() {
    for (int i = 0; i < 3; ++i) {
        int16_t& value = coefficientWorkingCopy[i];
        if (value < 5) value = 5;
        if (value > 20) value = 20;
        printfAt(63, 17 + 2 * i, "%3d %%", value * 10);
    }
}

void editCoefficients() {
    coefficientWorkingCopy[0] = settings.coefPosition;
    coefficientWorkingCopy[1] = settings.coefMobility;
    coefficientWorkingCopy[2] = settings.coefDiscs;

    drawPanelBox(14, 24);
    printAt(45, 15, msg(MSG_UPDATE_COEFFICIENTS));
    drawPanelRule(16);
    showCoefficientValues();

    hotZoneCount = 0;
    addHotZone(45, 23, 1, KEY_ENTER);
    addHotZone(-1, 23, 0, KEY_ESCAPE);
    for (int line = 0; line < 3; ++line) {
        addHotZone(58, 17 + 2 * line, 8, static_cast<KeyCode>(FIRST_ARROW_CODE + 2 * line));
        addHotZone(70, 17 + 2 * line, 9, static_cast<KeyCode>(FIRST_ARROW_CODE + 2 * line + 1));
    }

    int selected = 0;
    showCoefficientNames(selected);
    for (;;) {
        const KeyCode key = readKey();
        if (key == KEY_LEFT || key == KEY_RIGHT) {
            coefficientWorkingCopy[selected] += key == KEY_LEFT ? -1 : 1;
            showCoefficientValues();
        } else if (key == KEY_UP || key == KEY_DOWN) {
            selected = (selected + (key == KEY_UP ? 2 : 1)) % 3;
            showCoefficientNames(selected);
        } else if (key >= FIRST_ARROW_CODE && key <= LAST_ARROW_CODE) {
            // An arrow acts on its own line, whichever line is selected.
            const int line = (key - FIRST_ARROW_CODE) / 2;
            coefficientWorkingCopy[line] += (key - FIRST_ARROW_CODE) % 2 == 0 ? -1 : 1;
            showCoefficientValues();
        } else if (key == KEY_ENTER) {
            settings.coefPosition = coefficientWorkingCopy[0];
            settings.coefMobility = coefficientWorkingCopy[1];
            settings.coefDiscs = coefficientWorkingCopy[2];
            return;
        } else if (key == KEY_ESCAPE) {
            return;
        }
    }
}

} // namespace kelvo
