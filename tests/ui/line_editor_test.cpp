// The one-line editor of game titles.
#include <cstring>
#include <vector>

#include "screen/screen.h"
#include "ui/dialogs.h"
#include "ui_test.h"

namespace kelvo {

namespace {

class LineEditor : public ScreenTest {};

TEST_F(LineEditor, ThirtyFiveCharactersAtMost) {
    const std::string title = "Championnat de France 1987, ronde 3"; // 35 characters
    ASSERT_EQ(title.size(), 35u);
    type(title + "X");
    pushAction([] { EXPECT_EQ(cells(38, 24, 1), " "); }); // no cursor mark once full
    key(KEY_ENTER);
    char buffer[36];
    EXPECT_EQ(editLine(35, buffer, 3, 24), 35);
    EXPECT_EQ(std::string(buffer), title);
    EXPECT_EQ(rowFrom(3, 24), title);
}

TEST_F(LineEditor, EditingKeys) {
    const struct {
        std::vector<KeyCode> keys;
        int16_t result;
        const char* text;
    } cases[] = {
        {{KEY_BACKSPACE, 'a', 'B', KEY_ENTER}, 2, "aB"}, // Backspace at 0 does nothing
        {{'a', 'b', KEY_BACKSPACE, 'c', KEY_ENTER}, 2, "ac"},
        {{'x', KEY_LEFT, KEY_F1, 7, KEY_ENTER}, 1, "x"}, // extended keys and controls ignored
        {{0x82, 't', KEY_ENTER}, 2, "\x82t"},            // CP437 letters are kept
        {{'a', KEY_ESCAPE}, -1, ""},
        {{KEY_ENTER}, 0, ""},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.keys) key(k);
        char buffer[36];
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(editLine(35, buffer, 3, 24), c.result) << c.keys.size() << " keys";
        if (c.result >= 0) {
            EXPECT_EQ(std::string(buffer), c.text);
        }
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(LineEditor, CursorMarkFollowsTheText) {
    type("ab");
    pushAction([] { EXPECT_EQ(cells(3, 24, 4), "ab_ "); });
    key(KEY_BACKSPACE);
    pushAction([] { EXPECT_EQ(cells(3, 24, 4), "a_  "); });
    click(3, 24); // clicks are not keys here
    key(KEY_ENTER);
    char buffer[11];
    EXPECT_EQ(editLine(10, buffer, 3, 24), 1);
    EXPECT_EQ(cells(3, 24, 3), "a  "); // the mark is removed on leaving
}

} // namespace

} // namespace kelvo
