// The panel helpers: square names, rule text, and the framed box with its
// divider in both renderers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/panel.h"
#include "screen_fixture.h"

namespace kelvo {

namespace {

// The line character takes three bytes in UTF-8, so it cannot be repeated by the string
// constructor that takes a count and a char. The result is n columns wide but 3n bytes long.
std::string rule(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "─";
    return text;
}

TEST(PrintSquareName, LetterOfTheColumnDigitOfTheRow) {
    startScreen(Adapter::NONE);
    struct Case {
        // The tens digit is the row and the units digit the column: 56 is row 5, column 6, so
        // "F5". Square 0 stands for no square and prints as two dashes.
        int square;
        const char* name;
    } cases[] = {{56, "F5"}, {11, "A1"}, {18, "H1"}, {81, "A8"}, {88, "H8"}, {0, "--"}};
    for (const Case& c : cases) {
        printSquareName(62, 13, c.square);
        EXPECT_EQ(consoleRow(13), std::string(61, ' ') + c.name);
    }
}

TEST(RuleText, RunsOfTheHorizontalLineInOneBuffer) {
    // Copied into a string at once, since the next call of ruleText overwrites the buffer.
    EXPECT_EQ(std::string(ruleText(33)), std::string(33, '\xC4'));
    const char* first = ruleText(5);
    // The same address comes back, and the text seen through the older pointer has now become
    // empty. A caller needing two rules at a time must copy the first.
    EXPECT_EQ(ruleText(0), first);
    EXPECT_STREQ(first, "");
    EXPECT_EQ(strlen(ruleText(99)), 99u);
    // Lengths are limited to 0 to 99: longer ones are cut and negative ones give an empty text.
    EXPECT_EQ(strlen(ruleText(1000)), 99u);
    EXPECT_EQ(strlen(ruleText(-4)), 0u);
}

TEST(PanelBox, ConsoleFrameOfBoxDrawingCharacters) {
    startScreen(Adapter::NONE);
    // A background of x in columns 40 to 79 shows both what the box clears and what it leaves
    // alone.
    for (int row = 16; row <= 25; ++row) printAt(40, row, std::string(40, 'x').c_str());
    drawPanelBox(17, 20);
    drawPanelRule(19);
    std::string left(39, ' ');
    EXPECT_EQ(consoleRow(16), left + std::string(40, 'x'));
    // 39 blanks and three x put the corner in column 43; 33 line characters later the other corner
    // is in column 77, with two x untouched behind it.
    EXPECT_EQ(consoleRow(17), left + "xxx┌" + rule(33) + "┐xx");
    EXPECT_EQ(consoleRow(18), left + "xxx│" + std::string(33, ' ') + "│xx");
    EXPECT_EQ(consoleRow(19), left + "xxx├" + rule(33) + "┤xx");
    EXPECT_EQ(consoleRow(20), left + "xxx└" + rule(33) + "┘xx");
    EXPECT_EQ(consoleRow(21), left + std::string(40, 'x'));
}

TEST(PanelBox, GraphicsFrameOfLines) {
    startScreen(Adapter::VGA);
    // This text lies inside the box to come, which must wipe it before the frame is drawn.
    printAt(50, 18, "inside");
    drawPanelBox(17, 20);
    drawPanelRule(19);
    // Cell centres: x = 43 * 8 - 4 and 77 * 8 - 4; y = row * 14 - 7.
    const int left = 340, right = 612, top = 231, divider = 259, bottom = 273;
    for (int x : {left, 400, right}) {
        EXPECT_EQ(surfacePixel(x, top), COLOUR_LIGHT_GREY) << x;
        EXPECT_EQ(surfacePixel(x, divider), COLOUR_LIGHT_GREY) << x;
        EXPECT_EQ(surfacePixel(x, bottom), COLOUR_LIGHT_GREY) << x;
    }
    // 250 lies between the top and the divider, so only the vertical sides can colour it.
    for (int y : {top, 250, bottom}) {
        EXPECT_EQ(surfacePixel(left, y), COLOUR_LIGHT_GREY) << y;
        EXPECT_EQ(surfacePixel(right, y), COLOUR_LIGHT_GREY) << y;
    }
    // One pixel outside the left side and above the top: the lines are a single pixel wide on
    // these sides.
    EXPECT_EQ(surfacePixel(left - 1, 250), COLOUR_BLACK);
    EXPECT_EQ(surfacePixel(400, top - 1), COLOUR_BLACK);
    // The console holds the cleared box and no frame characters.
    EXPECT_EQ(consoleRow(17), "");
    EXPECT_EQ(consoleRow(18), "");
}

} // namespace

} // namespace kelvo
