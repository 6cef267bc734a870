// The list chooser shared by the function menu and the configuration menu,
// and the configuration menu with what each of its entries does.
#include "ui/menus.h"

#include <cstring>

#include "files/settings.h"
#include "screen/hot_zones.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "ui/coefficient_editor.h"
#include "ui/dialogs.h"
#include "ui/info_screens.h"
#include "ui/main_screen.h"

namespace kelvo {

namespace {

// The text of an entry over 27 columns from column 49, so that the
// highlight has the same width whatever the text.
void showEntry(int row, const char* const* texts, int entry, bool selected) {
    setNormalVideo(selected ? 0 : 1);
    printfAt(49, row + entry, "%-27s", texts[entry]);
    setNormalVideo(1);
}

} // namespace

int16_t chooseFromList(int row, const char* letters, const char* const* texts) {
    const int count = static_cast<int>(std::strlen(letters));
    if (count == 0) return 0;

    // Step 1. Layout: the cancel entry after ": " on the first row, then one
    // row per entry with its letter.
    printfAt(47, row, ": %s", texts[0]);
    for (int i = 1; i < count; ++i) {
        printfAt(45, row + i, "%c :", letters[i]);
        printAt(49, row + i, texts[i]);
    }

    // Step 2. The cancel entry is selected first; the first pass also
    // rewrites entry 1 in normal video.
    int selected = 0;
    int previous = count > 1 ? 1 : 0;
    for (;;) {
        showEntry(row, texts, previous, false);
        showEntry(row, texts, selected, true);
        previous = selected;

        hotZoneCount = 0;
        const KeyCode key = readKey();
        if (key == KEY_UP) {
            selected = (selected + count - 1) % count;
        } else if (key == KEY_DOWN) {
            selected = (selected + 1) % count;
        } else if (key == KEY_ENTER) {
            return static_cast<int16_t>(selected);
        } else if (key == KEY_ESCAPE) {
            return 0;
        } else if (key == CLICK_LEFT) {
            const int entry = mouseRow - row;
            if (mouseColumn > 47 && mouseColumn < 77 && entry >= 0 && entry < count) {
                if (entry == selected) return static_cast<int16_t>(entry);
                selected = entry;
            }
        } else if (key > KEY_SPACE) {
            KeyCode letter = key;
            if (letter >= 'a' && letter <= 'z') letter = static_cast<KeyCode>(letter - 'a' + 'A');
            for (int i = 1; i < count; ++i) {
                if (static_cast<uint8_t>(letters[i]) == letter) {
                    showEntry(row, texts, selected, false);
                    showEntry(row, texts, i, true);
                    return static_cast<int16_t>(i);
                }
            }
        }
    }
}

namespace {

void askDiscType() {
    drawPanelBox(17, 24);
    printAt(45, 18, msg(MSG_DISCS_ARE_SHOWN));
    printfAt(45, 19, msg(MSG_IN_MODE), settings.discType == 0 ? normalName : reversedName);
    if (askYesNo(20, msg(MSG_WOULD_YOU_CHANGE))) {
        settings.discType = settings.discType == 0 ? 1 : 0;
        refreshMainScreen(REFRESH_FRAME | REFRESH_SQUARES);
    }
}

} // namespace

void configurationMenu() {
    const int count = static_cast<int>(std::strlen(configLetters));
    drawPanelBox(1, count + 4);
    printAt(49, 2, msg(MSG_CONFIGURATION_TITLE));
    const int entry = chooseFromList(4, configLetters, configMenuItems);

    // The choice is decoded with the fixed letters, whatever the language.
    const char action = entry < static_cast<int>(std::strlen(configurationActionLetters))
                            ? configurationActionLetters[entry]
                            : '-';
    switch (action) {
    case 'B': settings.beepOn = settings.beepOn == 0 ? 1 : 0; break;
    case 'C': editCoefficients(); break;
    case 'G':
        toggleGraphics();
        refreshMainScreen(REFRESH_CLEAR | REFRESH_FRAME | REFRESH_SQUARES);
        break;
    case 'I': showInformation(); break;
    case 'L':
        selectLanguage(chooseLanguage());
        refreshMainScreen(REFRESH_CLEAR | REFRESH_FRAME | REFRESH_SQUARES);
        break;
    case 'M': settings.silentMode = settings.silentMode == 0 ? 1 : 0; break;
    case 'S':
        drawPanelBox(17, 24);
        if (askYesNo(18, msg(MSG_SAVE_CONFIGURATION))) writeSettings();
        break;
    case 'T': askDiscType(); break;
    default: break;
    }
}

} // namespace kelvo
