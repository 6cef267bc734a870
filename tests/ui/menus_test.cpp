// The list chooser and the configuration menu.
#include <filesystem>

#include "files/settings.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "ui/main_screen.h"
#include "ui/menus.h"
#include "ui_test.h"

namespace kelvo {

namespace {

// Runs the list chooser and the configuration menu on queued keys and clicks, then checks the
// returned entry, the settings and the screen. The chooser puts entry n in row ROW + n, moves a
// highlight over the entries and returns the chosen index, where 0 also means cancelled. A call of
// configurationMenu carries out one choice and returns, so a test queues the menu letter together
// with the answers to the questions that follow, and calls again for the next choice.
class ListChooser : public ScreenTest {
  protected:
    static constexpr int ROW = 4;
    int16_t choose() { return chooseFromList(ROW, configLetters, configMenuItems); }
};

TEST_F(ListChooser, EnterAtOnceCancelsWithTheFirstEntryHighlighted) {
    key(KEY_ENTER);
    EXPECT_EQ(choose(), 0);
    EXPECT_EQ(rowFrom(45, ROW), "  : Abandon");
    EXPECT_EQ(rowFrom(45, ROW + 1), "B : Bip (O/N)");
    EXPECT_EQ(rowFrom(45, ROW + 8), "T : Type des pions");
    // The highlight covers columns 49 to 75, the text of the entry without its letter; column 76
    // is already normal.
    EXPECT_EQ(video(49, ROW, 28), std::string(27, '#') + ".");
    EXPECT_EQ(video(45, ROW + 1, 32), std::string(32, '.'));
}

TEST_F(ListChooser, CursorKeysWrapAndEnterReturnsTheSelection) {
    // There are nine entries, 0 to 8, so Up from the first goes to 8. Escape returns 0 even though
    // entry 2 is highlighted by then.
    const struct {
        std::vector<KeyCode> keys;
        int16_t entry;
    } cases[] = {
        {{KEY_UP, KEY_ENTER}, 8},
        {{KEY_DOWN, KEY_DOWN, KEY_UP, KEY_ENTER}, 1},
        {{KEY_UP, KEY_DOWN, KEY_ENTER}, 0},
        {{KEY_DOWN, KEY_DOWN, KEY_ESCAPE}, 0},
        {{'Z', '-', KEY_SPACE, KEY_ENTER}, 0}, // no entry's letter
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.keys) key(k);
        EXPECT_EQ(choose(), c.entry) << c.keys.size() << " keys";
        // Shows that the ignored keys didn't end the call early: had Space picked the entry with
        // the blank letter, the result would still be 0 but Enter would be left over.
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(ListChooser, ALetterPicksItsEntryAtOnce) {
    selectLanguage(LANGUAGE_ENGLISH);
    type("w");
    const int16_t entry = chooseFromList(2, commandLetters, commandMenuItems);
    EXPECT_EQ(entry, 4);
    // The typed letter depends on the language, the index doesn't. English W is entry 4, which
    // maps to the same canonical letter E in either language.
    EXPECT_EQ(canonicalCommandLetters[entry], 'E');
    EXPECT_EQ(rowFrom(49, 6), "Write game to disk");
    EXPECT_EQ(video(49, 6, 27), std::string(27, '#'));
    // The highlight has moved from entry 0 in row 2 to the picked entry in row 6, although no
    // Enter was pressed.
    EXPECT_EQ(video(49, 2, 27), std::string(27, '.'));
}

TEST_F(ListChooser, ClicksSelectThenChoose) {
    // A click on another entry selects it, and a click on the selected entry chooses it. The
    // clickable columns run from 48 to 76, one more on each side than the highlight.
    const struct {
        std::vector<std::pair<int, int>> clicks; // column, entry
        bool thenEnter;
        int16_t entry;
    } cases[] = {
        {{{50, 3}, {50, 3}}, false, 3}, {{{76, 3}, {48, 3}}, false, 3},
        {{{50, 0}}, false, 0}, // the selected entry: chosen at once
        {{{47, 3}}, true, 0},  // column 47 is left of the entries
        {{{77, 3}}, true, 0},  // column 77 is right of them
        {{{50, 9}}, true, 0},  // below the last entry
        {{{50, 5}, {50, 2}}, true, 2},
    };
    for (const auto& c : cases) {
        for (const auto& [column, entry] : c.clicks) click(column, ROW + entry);
        // Clicks that choose nothing leave the chooser waiting, so Enter has to end it; it returns
        // the entry selected so far.
        if (c.thenEnter) key(KEY_ENTER);
        EXPECT_EQ(choose(), c.entry) << "first click at " << c.clicks[0].first;
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

class ConfigurationMenu : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Puts a complete main screen behind the menu, so the tests can check what is drawn again
        // once the menu has closed.
        refreshMainScreen(15);
    }
};

TEST_F(ConfigurationMenu, ShowsItsTitleAndEntriesInABox) {
    key(KEY_ESCAPE);
    configurationMenu();
    std::string rule;
    // The line character takes several bytes in UTF-8, so it is appended 33 times as a string;
    // with the two corners the box is 35 cells wide.
    for (int i = 0; i < 33; ++i) rule += "─";
    EXPECT_EQ(cells(43, 1, 35), "┌" + rule + "┐");
    EXPECT_EQ(cells(43, 2, 35), "│     Kelvo - Configuration       │");
    EXPECT_EQ(cells(43, 13, 35), "└" + rule + "┘");
    EXPECT_EQ(cells(45, 12, 18), "T : Type des pions");
}

TEST_F(ConfigurationMenu, TogglesOfBeepAndSilentMode) {
    // Lower and upper case pick the same entry, and picking it again switches the setting back.
    type("b");
    configurationMenu();
    EXPECT_EQ(settings.beepOn, 1);
    type("B");
    configurationMenu();
    EXPECT_EQ(settings.beepOn, 0);
    type("M");
    configurationMenu();
    EXPECT_EQ(settings.silentMode, 1);
    key(KEY_ESCAPE);
    configurationMenu();
    EXPECT_EQ(settings.silentMode, 1);
    EXPECT_EQ(settings.beepOn, 0);
}

TEST_F(ConfigurationMenu, DiscTypeQuestionAndSwap) {
    type("T");
    // Enter alone declines the change, so discType stays 0. Below, the O after T is the yes that
    // makes the change.
    key(KEY_ENTER);
    configurationMenu();
    EXPECT_EQ(cells(45, 18, 24), "Les pions sont affichés ");
    EXPECT_EQ(cells(45, 19, 15), "en mode Normal ");
    EXPECT_EQ(cells(45, 20, 22), "Voulez-vous changer ? ");
    EXPECT_EQ(settings.discType, 0);

    type("TO");
    configurationMenu();
    EXPECT_EQ(settings.discType, 1);
    EXPECT_EQ(cells(17, 13, 7), "░░░│███"); // white D4 now dark
    type("T");
    key(KEY_ENTER);
    configurationMenu();
    EXPECT_EQ(cells(45, 19, 16), "en mode Inverse ");
}

TEST_F(ConfigurationMenu, LanguageChangeRedrawsTheScreen) {
    type("L");
    // The second list starts on French, so one Down reaches English.
    keys({KEY_DOWN, KEY_ENTER});
    configurationMenu();
    EXPECT_EQ(settings.language, LANGUAGE_ENGLISH);
    EXPECT_STREQ(msg(0), "Press a key");
    EXPECT_EQ(row(2), "  KELVO  version 2,0");
    EXPECT_EQ(rowFrom(42, 18), ""); // the chooser is gone
    EXPECT_EQ(cells(17, 13, 3), "███");
}

TEST_F(ConfigurationMenu, GraphicsEntryWithoutAnAdapterKeepsTheConsole) {
    type("G");
    configurationMenu();
    EXPECT_EQ(screenMode, SCREEN_TEXT);
    // The menu's first entry was in this row; the switch fails, but the box is still removed.
    EXPECT_EQ(rowFrom(42, 4), "");
    EXPECT_EQ(cells(4, 6, 1), "┌");
}

TEST_F(ConfigurationMenu, SavingAsksFirst) {
    // The configuration is written to the current folder, so the test moves to a scratch one
    // before it checks for the file.
    enterScratchFolder();
    type("S");
    key(KEY_ENTER);
    configurationMenu();
    EXPECT_EQ(cells(45, 18, 25), "Sauve la configuration ? ");
    // Enter declined the question, so no file may exist yet; the later O confirms and creates it.
    EXPECT_FALSE(std::filesystem::exists("SOLK.CFG"));
    type("SO");
    configurationMenu();
    ASSERT_TRUE(std::filesystem::exists("SOLK.CFG"));
    EXPECT_EQ(std::filesystem::file_size("SOLK.CFG"), 14u);
}

class ConfigurationMenuGraphics : public ScreenTest {
  protected:
    int adapter() const override { return 2; }
};

TEST_F(ConfigurationMenuGraphics, GraphicsEntrySwitchesToTheConsoleAndBack) {
    refreshMainScreen(15);
    type("G");
    configurationMenu();
    EXPECT_EQ(screenMode, SCREEN_TEXT);
    EXPECT_EQ(cells(4, 6, 1), "┌"); // the console frame drawn again
    type("G");
    configurationMenu();
    EXPECT_EQ(screenMode, SCREEN_640x350);
    // A1 is empty and therefore green at its centre, which shows that returning to graphics also
    // redraws the board.
    EXPECT_EQ(graphicsSurface().pixel(44, 91), COLOUR_GREEN); // A1 redrawn
}

} // namespace

} // namespace kelvo
