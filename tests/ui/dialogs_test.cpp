// The choosers of the panel: yes/no, level, level-9 minutes, language, and
// the press-a-key prompt.
#include <vector>

#include "files/settings.h"
#include "screen/hot_zones.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "ui/dialogs.h"
#include "ui_test.h"

namespace kelvo {

namespace {

// Drives the panel's dialogs without a user: a test first queues keys and clicks, then calls the
// dialog, which reads them until one of them ends it. The input has to be queued before the call,
// because the call returns only once the dialog is over. An action pushed between two inputs runs
// at that point of the queue, so it sees the screen as the earlier inputs left it. The checks
// compare the value returned, the settings stored and the text and highlight of cells, where '#'
// is a highlighted cell and '.' a normal one.
class Dialog : public ScreenTest {};

// No is selected at the start, so Enter alone gives 0. Space or an arrow moves to the other
// button, and Escape gives 0 even with Yes selected. A letter of the current language answers at
// once, without Enter.
TEST_F(Dialog, YesNoAnswersByKey) {
    const struct {
        int language;
        std::vector<KeyCode> keys;
        int16_t answer;
    } cases[] = {
        {LANGUAGE_FRENCH, {KEY_ENTER}, 0},
        {LANGUAGE_FRENCH, {'O'}, 1},
        {LANGUAGE_FRENCH, {'o'}, 1},
        {LANGUAGE_FRENCH, {'N'}, 0},
        {LANGUAGE_FRENCH, {'Y', KEY_ENTER}, 0}, // not a French answer
        {LANGUAGE_FRENCH, {KEY_SPACE, KEY_ENTER}, 1},
        {LANGUAGE_FRENCH, {KEY_RIGHT, KEY_LEFT, KEY_ENTER}, 0},
        {LANGUAGE_FRENCH, {KEY_LEFT, KEY_ESCAPE}, 0},
        {LANGUAGE_FRENCH, {KEY_SPACE, 'N'}, 0},
        {LANGUAGE_ENGLISH, {'y'}, 1},
        {LANGUAGE_ENGLISH, {'O', KEY_ENTER}, 0}, // not an English answer
        {LANGUAGE_ENGLISH, {'n'}, 0},
    };
    for (const auto& c : cases) {
        selectLanguage(c.language);
        for (KeyCode k : c.keys) key(k);
        EXPECT_EQ(askYesNo(18, "Question"), c.answer)
            << "language " << c.language << ", first key " << c.keys[0];
        // A leftover key means the dialog ended too early: if 'Y' answered in French, its Enter
        // would stay queued and end the next case's dialog.
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(Dialog, YesNoShowsTheQuestionAndTheCurrentAnswer) {
    drawPanelBox(17, 24);
    hotZoneCount = 3; // whatever was registered before is forgotten
    key(KEY_ESCAPE);
    EXPECT_EQ(askYesNo(18, "Fin de partie"), 0);
    EXPECT_EQ(hotZoneCount, 0);
    EXPECT_EQ(cells(45, 18, 16), "Fin de partie ? ");
    EXPECT_EQ(cells(46, 20, 11), " Oui   Non ");
    // Yes fills columns 46 to 50 and No 52 to 56, blanks included; column 51 between them belongs
    // to neither.
    EXPECT_EQ(video(46, 20, 11), "......#####");

    type("O");
    EXPECT_EQ(askYesNo(18, "Fin de partie"), 1);
    EXPECT_EQ(video(46, 20, 11), "#####......");
}

TEST_F(Dialog, YesNoClickSelectsThenAnswers) {
    // Columns 46 and 50 are the two ends of the Yes button: the first click selects it, the second
    // confirms it.
    click(46, 20);
    pushAction([] { EXPECT_EQ(video(46, 20, 11), "#####......"); });
    click(50, 20);
    EXPECT_EQ(askYesNo(18, "Question"), 1);

    click(51, 20); // between the buttons
    click(48, 19); // not the button row
    click(56, 20); // "Non", already the answer
    EXPECT_EQ(askYesNo(18, "Question"), 0);
    EXPECT_TRUE(headlessQueueEmpty());
}

// A digit chooses at once. The arrows wrap, so Left from 0 gives 9 and Right from 9 gives 0, and
// Space steps up like Right: 2 becomes 4 after two. Escape leaves the stored level as it was.
TEST_F(Dialog, LevelByKeys) {
    const struct {
        int level;
        std::vector<KeyCode> keys;
        int16_t result;
        int stored;
    } cases[] = {
        {3, {'7'}, 7, 7},
        {0, {KEY_LEFT, KEY_ENTER}, 9, 9},
        {9, {KEY_RIGHT, KEY_ENTER}, 0, 0},
        {2, {KEY_SPACE, KEY_SPACE, KEY_ENTER}, 4, 4},
        {3, {KEY_RIGHT, KEY_ESCAPE}, 3, 3},
        {5, {KEY_ENTER}, 5, 5},
    };
    for (const auto& c : cases) {
        settings.level = static_cast<int16_t>(c.level);
        for (KeyCode k : c.keys) key(k);
        EXPECT_EQ(chooseLevel(), c.result) << "from level " << c.level;
        EXPECT_EQ(settings.level, c.stored) << "from level " << c.level;
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(Dialog, LevelLayoutAndClicks) {
    settings.level = 2;
    click(47, 20); // the dead cell before digit 1
    click(43, 20); // left of digit 0
    pushAction([] {
        EXPECT_EQ(cells(45, 18, 19), "Niveau de jeu (0-9)");
        EXPECT_EQ(cells(65, 18, 7), "<échap>");
        EXPECT_EQ(cells(44, 20, 30), " 0  1  2  3  4  5  6  7  8  9 ");
        // Digit n stands at column 45 + 3n, so level 2 is highlighted at 51, the eighth cell from
        // 44. It is still selected here, which shows that the two clicks before had no effect.
        EXPECT_EQ(video(44, 20, 30), ".......#......................");
    });
    click(61, 20); // the cell after digit 5 selects 5
    click(60, 20); // digit 5 itself, now selected: confirms
    EXPECT_EQ(chooseLevel(), 5);
    EXPECT_EQ(settings.level, 5);

    click(66, 18); // the escape prompt
    EXPECT_EQ(chooseLevel(), 5);
}

// Unlike the levels, the minutes stop at their ends instead of wrapping: 29 goes to 30 and stays
// there. A given 45 opens at 30, so one Left makes it 29.
TEST_F(Dialog, ClockMinutesStayWithinOneToThirty) {
    const struct {
        int given;
        std::vector<KeyCode> keys;
        int16_t result;
    } cases[] = {
        {5, {KEY_ENTER}, 5},
        {1, {KEY_LEFT, KEY_LEFT, KEY_ENTER}, 1},
        {29, {KEY_RIGHT, KEY_RIGHT, KEY_ENTER}, 30},
        {7, {KEY_LEFT, KEY_ESCAPE}, 7},
        // A clock under a minute, or a full one, starts at the nearest
        // value of 1..30; Escape still gives back what was given.
        {0, {KEY_ENTER}, 1},
        {30, {KEY_ENTER}, 30},
        {45, {KEY_LEFT, KEY_ENTER}, 29},
        {0, {KEY_RIGHT, KEY_ESCAPE}, 0},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.keys) key(k);
        EXPECT_EQ(chooseClockMinutes(c.given), c.result) << "given " << c.given;
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(Dialog, ClockMinutesPrompts) {
    click(58, 20); // "-->"
    pushAction([] {
        EXPECT_EQ(cells(45, 18, 24), "Niveau 9 : Temps restant");
        // The click on the right arrow has already raised 12 to 13; the two left clicks that
        // follow bring it to 11.
        EXPECT_EQ(cells(46, 20, 15), "<--  13 mn  -->");
        EXPECT_EQ(cells(46, 22, 17), "<entrée>  <échap>");
        EXPECT_EQ(video(46, 22, 17), "########..#######");
    });
    click(46, 20); // "<--"
    click(46, 20);
    click(47, 22); // "<entrée>"
    EXPECT_EQ(chooseClockMinutes(12), 11);
    click(56, 22); // "<échap>"
    EXPECT_EQ(chooseClockMinutes(12), 12);
}

// Enter returns the highlighted language. Escape returns the current one, even after Up has moved
// the highlight.
TEST_F(Dialog, LanguageChooser) {
    const struct {
        int current;
        std::vector<KeyCode> keys;
        int16_t result;
    } cases[] = {
        {LANGUAGE_FRENCH, {KEY_ENTER}, LANGUAGE_FRENCH},
        {LANGUAGE_FRENCH, {KEY_DOWN, KEY_ENTER}, LANGUAGE_ENGLISH},
        {LANGUAGE_ENGLISH, {KEY_UP, KEY_ENTER}, LANGUAGE_FRENCH},
        {LANGUAGE_ENGLISH, {KEY_DOWN, KEY_DOWN, KEY_ENTER}, LANGUAGE_ENGLISH},
        {LANGUAGE_ENGLISH, {KEY_UP, KEY_ESCAPE}, LANGUAGE_ENGLISH},
    };
    for (const auto& c : cases) {
        selectLanguage(c.current);
        for (KeyCode k : c.keys) key(k);
        EXPECT_EQ(chooseLanguage(), c.result) << "from " << c.current;
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(Dialog, LanguageChooserLayoutAndClicks) {
    pushAction([] {
        EXPECT_EQ(cells(45, 17, 23), "Choisissez votre langue");
        EXPECT_EQ(cells(49, 19, 15), "Francais       ");
        EXPECT_EQ(video(49, 19, 16), "###############.");
        EXPECT_EQ(cells(49, 20, 7), "English");
        EXPECT_EQ(video(49, 20, 15), "...............");
    });
    click(48, 20); // left of the names
    // The clickable row is 15 cells wide, columns 49 to 63, wider than the names; 63 is its last
    // cell.
    click(63, 20); // selects English
    click(49, 20); // chooses it
    EXPECT_EQ(chooseLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(video(49, 20, 15), "..............."); // normal again after the key
}

TEST_F(Dialog, PressAKeyShowsThePromptWhileWaiting) {
    selectLanguage(LANGUAGE_ENGLISH);
    pushAction([] { EXPECT_EQ(cells(45, 23, 12), "Press a key "); });
    // A mouse click ends the wait as a key does, whichever cell it falls on.
    rightClick(10, 10);
    pressAKey();
    EXPECT_EQ(cells(45, 23, 18), std::string(18, ' '));
    EXPECT_TRUE(headlessQueueEmpty());
}

TEST_F(Dialog, WrappedTextAtWidthThirty) {
    const struct {
        const char* text;
        std::vector<const char*> rows; // from row 18, column 45 on
    } cases[] = {
        // The second word's last letter lands on offset 29; its blank would
        // make 31, so it goes to the next row.
        {"abcdefghij klmnopqrstuvwxyzABC next", {"abcdefghij", "klmnopqrstuvwxyzABC next"}},
        // The same word without a blank (the last one) fits exactly.
        {"abcdefghij klmnopqrstuvwxyzABC", {"abcdefghij klmnopqrstuvwxyzABC"}},
        // A first word longer than the width follows an empty row.
        {"0123456789012345678901234567890123 end",
         {"", "0123456789012345678901234567890123", "end"}},
    };
    for (const auto& c : cases) {
        // The cases share one screen. Without this, the second row of the first case would still
        // stand in row 19, which the second case expects to be empty.
        clearArea(1, 1, 80, 24);
        printWrapped(45, 18, 30, c.text);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rowFrom(45, 18 + static_cast<int>(i)), c.rows[i]) << c.text;
        }
        EXPECT_EQ(rowFrom(45, 18 + static_cast<int>(c.rows.size())), "") << c.text;
    }
}

TEST_F(Dialog, WrappedDatabaseMessage) {
    printWrapped(45, 18, 30, msg(41));
    EXPECT_EQ(rowFrom(45, 18), "La liaison avec la base de");
    // This row has 29 letters and blanks, and its last word's own blank makes exactly 30, so it
    // still fits.
    EXPECT_EQ(rowFrom(45, 19), "parties n'est possible que si");
    EXPECT_EQ(rowFrom(45, 20), "la position est issue de la");
    EXPECT_EQ(rowFrom(45, 21), "position initiale de jeu.");
}

TEST_F(Dialog, BrowserBarPromptsFollowEachOther) {
    printAt(10, 12, "old");
    drawBrowserBar();
    EXPECT_EQ(row(1), " <Lettre>   Début  «-5-«  «-1-«  »-1-»  »-5-»  <Fin>  <échap>");
    EXPECT_EQ(video(1, 1, 61), ".........."
                               "..#####..#####..#####..#####..#####..#####..#######");
    EXPECT_EQ(row(12), "");
    ASSERT_EQ(hotZoneCount, 7);
    // The zones are registered from left to right. The letter hint at the start of the bar is
    // plain text and has no zone, which leaves seven.
    const KeyCode expected[7] = {KEY_HOME, 769, KEY_LEFT, KEY_RIGHT, 770, KEY_END, KEY_ESCAPE};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(hotZones[i].key, expected[i]) << "prompt " << i;
    // Each prompt but the last is five cells wide with two blanks after it, so the starts are
    // seven apart: 13, 20, 27 and so on up to 55.
    EXPECT_EQ(hotZones[1].firstColumn, 20);
    EXPECT_EQ(hotZones[6].firstColumn, 55);
}

} // namespace

} // namespace kelvo
