// The coefficient editor: values kept within 50 % .. 200 %, the settings
// changed only on Enter, arrows acting on their own line.
#include <vector>

#include "files/settings.h"
#include "screen/hot_zones.h"
#include "ui/coefficient_editor.h"
#include "ui_test.h"

namespace kelvo {

namespace {

class CoefficientEditor : public ScreenTest {};

TEST_F(CoefficientEditor, KeysAndBounds) {
    const struct {
        int16_t start[3];
        std::vector<KeyCode> keys;
        int16_t stored[3];
    } cases[] = {
        {{10, 10, 10}, {KEY_RIGHT, KEY_ENTER}, {11, 10, 10}},
        {{10, 10, 10}, {KEY_RIGHT, KEY_ESCAPE}, {10, 10, 10}},
        {{5, 10, 10}, {KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_ENTER}, {5, 10, 10}},
        {{19, 10, 10}, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER}, {20, 10, 10}},
        // Down from the last line selects the first one.
        {{10, 10, 10}, {KEY_DOWN, KEY_LEFT, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_ENTER}, {11, 9, 10}},
        // Up from the first line selects the last one.
        {{10, 10, 10}, {KEY_UP, KEY_LEFT, KEY_ENTER}, {10, 10, 9}},
        // A stored 0 (or 99) opens clamped; Escape keeps what is stored.
        {{0, 99, 10}, {KEY_ESCAPE}, {0, 99, 10}},
        {{0, 99, 10}, {KEY_ENTER}, {5, 20, 10}},
        {{10, 10, 10}, {'x', KEY_SPACE, KEY_HOME, KEY_ENTER}, {10, 10, 10}},
    };
    for (const auto& c : cases) {
        settings.coefPosition = c.start[0];
        settings.coefMobility = c.start[1];
        settings.coefDiscs = c.start[2];
        for (KeyCode k : c.keys) key(k);
        editCoefficients();
        EXPECT_EQ(settings.coefPosition, c.stored[0]) << c.keys.size() << " keys";
        EXPECT_EQ(settings.coefMobility, c.stored[1]) << c.keys.size() << " keys";
        EXPECT_EQ(settings.coefDiscs, c.stored[2]) << c.keys.size() << " keys";
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(CoefficientEditor, LayoutAndAStoredZeroAtFiftyPercent) {
    settings.coefPosition = 0;
    settings.coefDiscs = 20;
    pushAction([] {
        EXPECT_EQ(cells(45, 15, 28), "mise à jour des Coefficients");
        EXPECT_EQ(cells(43, 16, 1), "├");
        EXPECT_EQ(cells(45, 17, 28), "position     <--   50 %  -->");
        EXPECT_EQ(cells(45, 19, 8), "mobilité");
        EXPECT_EQ(cells(63, 19, 5), "100 %");
        EXPECT_EQ(cells(45, 21, 5), "pions");
        EXPECT_EQ(cells(63, 21, 5), "200 %");
        EXPECT_EQ(cells(45, 23, 17), "<entrée>  <échap>");
        EXPECT_EQ(video(45, 17, 8), "########"); // line 0 selected
        EXPECT_EQ(video(45, 19, 8), "........");
        EXPECT_EQ(video(58, 21, 3), "###");
    });
    key(KEY_ESCAPE);
    editCoefficients();
    EXPECT_EQ(settings.coefPosition, 0);
}

TEST_F(CoefficientEditor, ArrowPromptsActOnTheirOwnLine) {
    ASSERT_EQ(settings.coefDiscs, 10);
    click(71, 21); // "-->" of line 2 while line 0 is selected
    pushAction([] {
        EXPECT_EQ(cells(63, 21, 5), "110 %");
        EXPECT_EQ(video(45, 17, 8), "########");
        EXPECT_EQ(video(45, 21, 5), ".....");
    });
    click(58, 19); // "<--" of line 1
    click(59, 17); // "<--" of line 0
    click(46, 23); // "<entrée>"
    editCoefficients();
    EXPECT_EQ(settings.coefPosition, 9);
    EXPECT_EQ(settings.coefMobility, 9);
    EXPECT_EQ(settings.coefDiscs, 11);

    ASSERT_EQ(hotZoneCount, 8);
    // Registration order: Enter, Escape, then each line's two arrows.
    const KeyCode expected[8] = {KEY_ENTER, KEY_ESCAPE, 768, 769, 770, 771, 772, 773};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(hotZones[i].key, expected[i]) << "prompt " << i;
}

} // namespace

} // namespace kelvo
