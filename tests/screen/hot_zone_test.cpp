// Clickable prompts: placement, the inverse label, which cells a click
// maps, and the limit of ten.
#include <gtest/gtest.h>

#include <string>

#include "screen/hot_zones.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen_fixture.h"

namespace kelvo {

namespace {

class HotZones : public testing::Test {
  protected:
    void SetUp() override {
        startScreen(Adapter::NONE);
        // The column numbers in these tests rest on the French labels, for example the nine
        // characters of "<P=passe>". A test that starts the screen anew loads the table again for
        // that reason.
        useMessageTable(LANGUAGE_FRENCH);
    }
};

// Queues a click and returns what the waiting reader makes of it: the key of the prompt under the
// pointer, or the plain click code.
KeyCode clickAt(int column, int row, int buttons = 1) {
    pushClick(column, row, buttons);
    return readKey();
}

TEST_F(HotZones, PromptsArePrintedInverseAndPlacedAfterEachOther) {
    addHotZone(45, 2, 11, 'P');    // "<P=passe>", 9 long: ends at 54
    // Column -1 places the prompt two columns behind the previous one: 54 + 2 = 56, and 14
    // characters on, its end is 70.
    addHotZone(-1, 2, 12, KEY_F1); // "<F1>=Fonctions"
    ASSERT_EQ(hotZoneCount, 2);
    EXPECT_EQ(hotZones[0].firstColumn, 45);
    // The end is the first column behind the label: 45 + 9 = 54.
    EXPECT_EQ(hotZones[0].endColumn, 54);
    EXPECT_EQ(hotZones[1].firstColumn, 56);
    EXPECT_EQ(hotZones[1].endColumn, 70);
    EXPECT_EQ(hotZones[1].row, 2);
    EXPECT_EQ(hotZones[1].key, KEY_F1);
    EXPECT_EQ(consoleRow(2), std::string(44, ' ') + "<P=passe>  <F1>=Fonctions");
    // '#' marks an inverse cell and '.' a normal one: 44 + 9 + 2 + 14 + 11 = 80 columns. The gap
    // between the prompts stays normal.
    EXPECT_EQ(consoleAttributes(2), std::string(44, '.') + std::string(9, '#') + ".." +
                                        std::string(14, '#') + std::string(11, '.'));
    // addHotZone must leave normal video on, or the next text printed would come out inverse.
    EXPECT_EQ(normalVideo, 1);
}

TEST_F(HotZones, FirstPromptWithoutColumnStartsAtColumnOne) {
    // With an empty table there is no previous prompt to follow, so -1 falls back to column 1.
    addHotZone(-1, 24, 0, KEY_ESCAPE);
    EXPECT_EQ(hotZones[0].firstColumn, 1);
    EXPECT_EQ(consoleRow(24), "<échap>");
}

TEST_F(HotZones, LabelWidthCountsCp437Bytes) {
    // In UTF-8 each guillemet takes two bytes and the label seven. Counted in CP437 it is five, so
    // the zone ends at 10 + 5 = 15.
    addHotZone(10, 5, 3, 769); // "«-5-«"
    EXPECT_EQ(hotZones[0].endColumn, 15);
}

TEST_F(HotZones, LeftClickOnAPromptGivesItsKey) {
    addHotZone(45, 2, 11, 'P');
    addHotZone(-1, 2, 12, KEY_F1);
    // Probes both edges of both zones, the two-column gap between them and the row below.
    struct Case {
        int column, row;
        KeyCode key;
    } cases[] = {
        {45, 2, 'P'},        {53, 2, 'P'},        {54, 2, CLICK_LEFT}, // end column exclusive
        {55, 2, CLICK_LEFT}, {56, 2, KEY_F1},     {69, 2, KEY_F1},
        {70, 2, CLICK_LEFT}, {45, 3, CLICK_LEFT}, {44, 2, CLICK_LEFT},
    };
    for (const Case& c : cases) EXPECT_EQ(clickAt(c.column, c.row), c.key) << c.column;
}

TEST_F(HotZones, GraphicsCellsMapTheSameWay) {
    // The cells are 14 pixels high in this mode instead of 8, so the row of the click is found by
    // another division.
    startScreen(Adapter::VGA);
    useMessageTable(LANGUAGE_FRENCH);
    addHotZone(45, 2, 11, 'P');
    EXPECT_EQ(clickAt(45, 2), 'P');
    EXPECT_EQ(clickAt(45, 3), CLICK_LEFT);
}

TEST_F(HotZones, RightClickAndEmptiedTableAreNotMapped) {
    addHotZone(45, 2, 11, 'P');
    // Button 2 reports a right click even on top of a prompt; only left clicks are translated into
    // keys.
    EXPECT_EQ(clickAt(46, 2, 2), CLICK_RIGHT);
    // Resetting the count is enough to empty the table, since entries at or beyond it are not
    // looked at.
    hotZoneCount = 0;
    EXPECT_EQ(clickAt(46, 2), CLICK_LEFT);
}

TEST_F(HotZones, FirstMatchingZoneWins) {
    addHotZone(10, 4, 11, 'P');
    addHotZone(10, 4, 12, KEY_F1); // same place, registered later
    EXPECT_EQ(clickAt(11, 4), 'P');
}

TEST_F(HotZones, EleventhPromptIsIgnoredEntirely) {
    // Fills rows 1 to 10 with the keys 768 to 777, one prompt in each row.
    for (int i = 0; i < MAX_HOT_ZONES; ++i) addHotZone(1, i + 1, 0, 768 + i);
    // One prompt too many is neither stored nor printed, so no label appears that a click could
    // not reach.
    addHotZone(1, 20, 0, 800);
    EXPECT_EQ(hotZoneCount, MAX_HOT_ZONES);
    EXPECT_EQ(consoleRow(20), "");
    EXPECT_EQ(clickAt(2, 20), CLICK_LEFT);
    // Row 10 holds the last accepted prompt, i = 9, hence the key 768 + 9 = 777.
    EXPECT_EQ(clickAt(2, 10), 777);
}

TEST_F(HotZones, LabelsShowEvenWithoutMouse) {
    startScreen(Adapter::NONE, false);
    useMessageTable(LANGUAGE_FRENCH);
    addHotZone(45, 2, 11, 'P');
    EXPECT_EQ(consoleRow(2), std::string(44, ' ') + "<P=passe>");
}

TEST_F(HotZones, UnknownSlotIsIgnored) {
    // Slots just outside the label table, one past each end: nothing may be read, printed or
    // registered.
    addHotZone(1, 1, 24, 'X');
    addHotZone(1, 1, -1, 'X');
    EXPECT_EQ(hotZoneCount, 0);
    EXPECT_EQ(consoleRow(1), "");
}

} // namespace

} // namespace kelvo
