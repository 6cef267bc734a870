// The two renderers: how the adapter picks the mode, where texts, clears,
// discs and lines land in pixels, and the console grid that mirrors every
// text in every mode.
#include <gtest/gtest.h>

#include <string>

#include "screen/screen.h"
#include "screen_fixture.h"

namespace kelvo {

namespace {

// A surface height of 0 marks the case in which no graphics surface may be open; it is not read as
// a size.
TEST(InitScreen, AdapterChoosesModeAndCellSize) {
    struct Case {
        Adapter adapter;
        int mode, width, height, surfaceHeight;
    } cases[] = {
        {Adapter::NONE, SCREEN_TEXT, 8, 8, 0},
        {Adapter::CGA, SCREEN_640x200, 8, 8, 200},
        {Adapter::VGA, SCREEN_640x350, 8, 14, 350},
    };
    for (const Case& c : cases) {
        startScreen(c.adapter);
        EXPECT_EQ(screenMode, c.mode);
        EXPECT_EQ(chosenAdapter, c.mode);
        // 0 means that graphics have not been switched off; toggleGraphics keeps the mode to
        // return to here.
        EXPECT_EQ(savedScreenMode, 0);
        EXPECT_EQ(cellWidth, c.width);
        EXPECT_EQ(cellHeight, c.height);
        EXPECT_EQ(normalVideo, 1);
        EXPECT_EQ(mouseState, 1);
        EXPECT_EQ(graphicsOpen(), c.surfaceHeight != 0);
        if (c.surfaceHeight != 0) {
            EXPECT_EQ(graphicsSurface().width(), 640);
            EXPECT_EQ(graphicsSurface().height(), c.surfaceHeight);
        }
    }
}

TEST(InitScreen, FailsOnlyWithNeitherConsoleNorDisplay) {
    HeadlessOptions options;
    // Started by hand and not through startScreen, because the result of initScreen is what is
    // tested: 1 reports the failure.
    options.console = false;
    ASSERT_TRUE(startHeadlessPlatform(options));
    resetScreenState();
    EXPECT_EQ(initScreen(), 1);

    // The last argument takes the console away. A display alone is enough to start.
    startScreen(Adapter::VGA, true, false);
    EXPECT_EQ(screenMode, SCREEN_640x350);
    EXPECT_TRUE(graphicsOpen());
}

TEST(InitScreen, WithoutMouseThePointerStaysAbsent) {
    startScreen(Adapter::VGA, false);
    // -1 means that there is no mouse, 0 a hidden pointer and 1 a shown one.
    EXPECT_EQ(mouseState, -1);
    printAt(1, 1, "x");
    // Neither drawing nor an explicit request may turn -1 into 1, or a pointer would be handled
    // that does not exist.
    showMouse(1);
    EXPECT_EQ(mouseState, -1);
}

TEST(Pointer, EveryDrawingLeavesItShown) {
    startScreen(Adapter::VGA);
    // Each lambda has a type of its own. The plus sign turns them into plain function pointers,
    // which gives the list one common element type.
    auto drawings = {+[] { printAt(1, 1, "x"); }, +[] { clearArea(1, 1, 2, 2); },
                     +[] { drawCellLine(1, 1, 5, 5); }, +[] { drawDisc(11, DISC_DARK); },
                     +[] { toggleGraphics(); }};
    for (auto draw : drawings) {
        // Hidden first, so that the 1 afterwards can only come from the drawing. Code that wants
        // the pointer hidden must hide it again after drawing.
        showMouse(0);
        ASSERT_EQ(mouseState, 0);
        draw();
        EXPECT_EQ(mouseState, 1);
    }
}

// A square is 29 pixels wide and spans 14 to each side of the centre of its middle cell: for A1
// that is column 6, 6 * 8 - 4 = 44, so 30 to 58. The next square lies four cells (32 pixels) to
// the right or two rows down, which is 28 pixels with cells 14 high and 16 with cells 8 high.
TEST(DrawDisc, SquareBackgroundGeometry) {
    struct Case {
        Adapter adapter;
        int square, left, top, right, bottom;
    } cases[] = {
        {Adapter::VGA, 11, 30, 79, 58, 103},
        {Adapter::VGA, 12, 30 + 32, 79, 58 + 32, 103},
        {Adapter::VGA, 21, 30, 79 + 28, 58, 103 + 28},
        {Adapter::VGA, 88, 30 + 7 * 32, 79 + 7 * 28, 58 + 7 * 32, 103 + 7 * 28},
        {Adapter::CGA, 11, 30, 46, 58, 58},
        {Adapter::CGA, 12, 30 + 32, 46, 58 + 32, 58},
        {Adapter::CGA, 21, 30, 46 + 16, 58, 58 + 16},
    };
    for (const Case& c : cases) {
        startScreen(c.adapter);
        // Light grey all over, so that the black CGA square shows too.
        graphicsSurface().fillRectangle(0, 0, 639, 349, COLOUR_LIGHT_GREY);
        drawDisc(c.square, DISC_NONE);
        int colour = c.adapter == Adapter::VGA ? COLOUR_GREEN : COLOUR_BLACK;
        SCOPED_TRACE(c.square);
        // Two opposite corners carry the square's colour and the pixel beyond each of the four
        // sides does not, which fixes all four edges.
        EXPECT_EQ(surfacePixel(c.left, c.top), colour);
        EXPECT_EQ(surfacePixel(c.right, c.bottom), colour);
        EXPECT_EQ(surfacePixel(c.left - 1, c.top), COLOUR_LIGHT_GREY);
        EXPECT_EQ(surfacePixel(c.left, c.top - 1), COLOUR_LIGHT_GREY);
        EXPECT_EQ(surfacePixel(c.right + 1, c.bottom), COLOUR_LIGHT_GREY);
        EXPECT_EQ(surfacePixel(c.right, c.bottom + 1), COLOUR_LIGHT_GREY);
    }
}

// The centre is that of the middle cell of A1: y is 7 * 14 - 7 = 91 in the tall mode and 7 * 8 - 4
// = 52 in the short one. The radii shrink with the cell height only vertically, from 10 to 6.
TEST(DrawDisc, EllipseCentreRadiiAndFill) {
    struct Case {
        Adapter adapter;
        int style, centreX, centreY, radiusX, radiusY, fill;
    } cases[] = {
        {Adapter::VGA, DISC_DARK, 44, 91, 12, 10, COLOUR_BLACK},
        {Adapter::VGA, DISC_LIGHT, 44, 91, 12, 10, COLOUR_LIGHT_GREY},
        // On the black square of this mode a dark disc is only its outline.
        {Adapter::CGA, DISC_DARK, 44, 52, 12, 6, COLOUR_BLACK},
        {Adapter::CGA, DISC_LIGHT, 44, 52, 12, 6, COLOUR_LIGHT_GREY},
    };
    for (const Case& c : cases) {
        startScreen(c.adapter);
        drawDisc(11, c.style);
        int background = c.adapter == Adapter::VGA ? COLOUR_GREEN : COLOUR_BLACK;
        int x = c.centreX, y = c.centreY, rx = c.radiusX, ry = c.radiusY;
        SCOPED_TRACE(testing::Message() << "style " << c.style << " height " << cellHeight);
        // The centre shows the fill, which tells a filled ellipse from a mere outline.
        EXPECT_EQ(surfacePixel(x, y), c.fill);
        // The four ends of the axes lie on the outline, which is light grey for both styles.
        // Naming std::pair once fixes the element type of the whole list.
        for (auto [px, py] : {std::pair{x - rx, y}, {x + rx, y}, {x, y - ry}, {x, y + ry}}) {
            EXPECT_EQ(surfacePixel(px, py), COLOUR_LIGHT_GREY) << px << "," << py;
        }
        // One pixel further out the background must show, so the radii are not too large.
        for (auto [px, py] : {std::pair{x - rx - 1, y}, {x + rx + 1, y}, {x, y - ry - 1}}) {
            EXPECT_EQ(surfacePixel(px, py), background) << px << "," << py;
        }
    }
}

TEST(DrawDisc, StyleNoneErasesTheDisc) {
    startScreen(Adapter::VGA);
    drawDisc(45, DISC_LIGHT);
    drawDisc(45, DISC_NONE);
    // E4: column 21, row 13 -> x 160, y 168; centre (172, 175).
    EXPECT_EQ(surfacePixel(172, 175), COLOUR_GREEN);
    // The leftmost point of the outline, 172 - 12 = 160: erasing must remove the edge as well as
    // the fill.
    EXPECT_EQ(surfacePixel(160, 175), COLOUR_GREEN);
}

TEST(DrawDisc, ConsoleCharactersInEveryMode) {
    for (Adapter adapter : {Adapter::NONE, Adapter::VGA}) {
        startScreen(adapter);
        drawDisc(11, DISC_DARK);
        drawDisc(12, DISC_LIGHT);
        drawDisc(13, DISC_LIGHT);
        drawDisc(13, DISC_NONE);
        // A disc fills the three cells of its square: A1 starts in column 5 and B1 in column 9,
        // with the grid column between them left blank. The erased C1 leaves only blanks, which do
        // not show at the end of the row.
        EXPECT_EQ(consoleRow(7), "    ░░░ ███");
        setNormalVideo(0);
        drawDisc(88, DISC_NONE);
        setNormalVideo(1);
        // The six characters are columns 32 to 37, and H8 covers 33 to 35. Erasing a disc follows
        // the current video setting, so its blanks come out inverse here.
        EXPECT_EQ(consoleAttributes(21).substr(31, 6), ".###..");
    }
}

TEST(DrawDisc, SquaresOffTheBoardAreIgnored) {
    startScreen(Adapter::NONE);
    // 10, 19, 90 and 99 look like squares but have a row or column of 0 or 9; the others lie far
    // outside the numbering.
    for (int square : {0, 10, 19, 90, 99, -11, 1000}) drawDisc(square, DISC_LIGHT);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(consoleRow(row), "") << row;
}

// A full block (0xDB) shows exactly where the glyph rows land.
TEST(PrintAt, GlyphsCentredInTallCellsBackgroundExactlyTextWide) {
    startScreen(Adapter::VGA);
    graphicsSurface().fillRectangle(0, 0, 639, 349, COLOUR_GREEN);
    // Inverse swaps the colours: the glyph comes out black on a light grey background.
    setNormalVideo(0);
    printAt(2, 2, "\xDB\xDB\xDB");
    setNormalVideo(1);
    // Cell (2, 2) starts at (8, 14); the text is 24 pixels wide, 14 high.
    for (int y = 14; y < 28; ++y) {
        // The glyph has 8 rows in a cell of 14, which leaves (14 - 8) / 2 = 3 above and below:
        // rows 17 to 24 of the cell that starts at 14.
        int expected = y >= 17 && y <= 24 ? COLOUR_BLACK : COLOUR_LIGHT_GREY;
        EXPECT_EQ(surfacePixel(8, y), expected) << y;
        EXPECT_EQ(surfacePixel(31, y), expected) << y;
        EXPECT_EQ(surfacePixel(7, y), COLOUR_GREEN) << y;
        EXPECT_EQ(surfacePixel(32, y), COLOUR_GREEN) << y;
    }
    EXPECT_EQ(surfacePixel(8, 13), COLOUR_GREEN);
    EXPECT_EQ(surfacePixel(8, 28), COLOUR_GREEN);

    // One normal character over the first of the three inverse ones: its background must be
    // repainted black over the full cell height, and only 8 pixels wide.
    printAt(2, 2, "\xDB");
    EXPECT_EQ(surfacePixel(8, 16), COLOUR_BLACK);
    EXPECT_EQ(surfacePixel(8, 17), COLOUR_LIGHT_GREY);
    EXPECT_EQ(surfacePixel(8, 24), COLOUR_LIGHT_GREY);
    EXPECT_EQ(surfacePixel(8, 25), COLOUR_BLACK);
    EXPECT_EQ(surfacePixel(16, 15), COLOUR_LIGHT_GREY); // the rest of the inverse run stays
}

TEST(PrintAt, GlyphsFillShortCells) {
    startScreen(Adapter::CGA);
    printAt(1, 2, "\xDB");
    // Cell and glyph are both 8 pixels high in this mode, so there is no margin: row 2 covers y 8
    // to 15 entirely.
    for (int y = 8; y < 16; ++y) EXPECT_EQ(surfacePixel(0, y), COLOUR_LIGHT_GREY) << y;
    EXPECT_EQ(surfacePixel(0, 16), COLOUR_BLACK);
    EXPECT_EQ(surfacePixel(8, 8), COLOUR_BLACK);
}

TEST(PrintAt, ConsoleGridHoldsTheTextInEveryMode) {
    for (Adapter adapter : {Adapter::NONE, Adapter::CGA, Adapter::VGA}) {
        startScreen(adapter);
        printAt(3, 4, "Noir  ");
        setNormalVideo(0);
        printAt(45, 2, "<P=passe>");
        setNormalVideo(1);
        // Two CP437 bytes that consoleRow gives back as UTF-8. They start in column 10, behind the
        // six columns of the padded name and one blank.
        printAt(10, 4, "\x82\x85");
        EXPECT_EQ(consoleRow(4), "  Noir   éà");
        EXPECT_EQ(consoleRow(2), std::string(44, ' ') + "<P=passe>");
        // Only the nine inverse cells differ: 44 + 9 + 27 = 80 columns.
        EXPECT_EQ(consoleAttributes(2),
                  std::string(44, '.') + std::string(9, '#') + std::string(27, '.'));
    }
}

TEST(PrintAt, TextsAreClippedToTheScreen) {
    for (Adapter adapter : {Adapter::NONE, Adapter::VGA}) {
        startScreen(adapter);
        // Columns 78, 79 and 80 take "ABC"; the rest is cut off and does not wrap into the next
        // row.
        printAt(78, 1, "ABCDE");
        // A falls on column -1 and B on 0, so "CD" begins in column 1. Clipping on the left drops
        // characters instead of shifting the text.
        printAt(-1, 2, "ABCD");
        printAt(81, 3, "X");
        printAt(1, 0, "X");
        printAt(1, 26, "X");
        // The text ends at column -8, so nothing of it reaches the screen.
        printAt(-10, 3, "ABC");
        EXPECT_EQ(consoleRow(1), std::string(77, ' ') + "ABC");
        EXPECT_EQ(consoleRow(2), "CD");
        EXPECT_EQ(consoleRow(3), "");
        EXPECT_EQ(consoleRow(25), "");
    }
}

TEST(PrintfAt, FormatsAndBoundsItsBuffer) {
    startScreen(Adapter::NONE);
    printfAt(45, 3, "Niveau=%d", 5);
    EXPECT_EQ(consoleRow(3), std::string(44, ' ') + "Niveau=5");
    std::string longText(500, 'x');
    // A thousand characters are asked for. The buffer cuts them to 99 and the screen to the 80
    // that show.
    printfAt(1, 5, "%s%s", longText.c_str(), longText.c_str());
    EXPECT_EQ(consoleRow(5), std::string(80, 'x'));
    printfAt(-40, 6, "%s", longText.c_str());
    // 99 characters formatted, the first 41 of them left of column 1.
    EXPECT_EQ(consoleRow(6), std::string(99 - 41, 'x'));
}

TEST(ClearArea, BlanksTheRectangleInTheConsole) {
    for (Adapter adapter : {Adapter::NONE, Adapter::VGA}) {
        startScreen(adapter);
        for (int row = 1; row <= 5; ++row) printAt(1, row, "abcdefg");
        setNormalVideo(0);
        // An inverse cell inside the area: clearing must reset its attribute along with its
        // character.
        printAt(3, 3, "C");
        setNormalVideo(1);
        // Left, top, right, bottom, with both corners included: columns 3 to 5 and rows 2 to 4.
        clearArea(3, 2, 5, 4);
        EXPECT_EQ(consoleRow(1), "abcdefg");
        EXPECT_EQ(consoleRow(2), "ab   fg");
        EXPECT_EQ(consoleRow(3), "ab   fg");
        EXPECT_EQ(consoleRow(4), "ab   fg");
        EXPECT_EQ(consoleRow(5), "abcdefg");
        EXPECT_EQ(consoleAttributes(3).substr(0, 7), ".......");
    }
}

TEST(ClearArea, FillsTheCellRectangleWithBlack) {
    struct Case {
        Adapter adapter;
        int height;
    } cases[] = {{Adapter::VGA, 14}, {Adapter::CGA, 8}};
    for (const Case& c : cases) {
        startScreen(c.adapter);
        // 349 is the last row of the taller surface and lies beyond the 200 rows of the other one,
        // where the fill has to be clipped.
        graphicsSurface().fillRectangle(0, 0, 639, 349, COLOUR_LIGHT_GREY);
        clearArea(3, 2, 5, 4);
        // Rows 2 to 4 are y 14 to 55 with the tall cells and 8 to 31 with the short ones; columns
        // 3 to 5 are x 16 to 39 in both modes.
        int top = c.height, bottom = 4 * c.height - 1;
        EXPECT_EQ(surfacePixel(16, top), COLOUR_BLACK);
        EXPECT_EQ(surfacePixel(39, bottom), COLOUR_BLACK);
        EXPECT_EQ(surfacePixel(15, top), COLOUR_LIGHT_GREY);
        EXPECT_EQ(surfacePixel(16, top - 1), COLOUR_LIGHT_GREY);
        EXPECT_EQ(surfacePixel(40, bottom), COLOUR_LIGHT_GREY);
        EXPECT_EQ(surfacePixel(39, bottom + 1), COLOUR_LIGHT_GREY);
    }
}

TEST(ClearArea, OutOfRangeCornersAreClipped) {
    startScreen(Adapter::NONE);
    for (int row = 1; row <= 25; ++row) printAt(1, row, "x");
    // Clipped to the whole width of rows 1 and 2, so row 3 must keep its x.
    clearArea(0, -5, 200, 2);
    clearArea(5, 9, 2, 9); // reversed corners: nothing
    EXPECT_EQ(consoleRow(1), "");
    EXPECT_EQ(consoleRow(2), "");
    EXPECT_EQ(consoleRow(3), "x");
}

TEST(DrawCellLine, JoinsCellCentresOnlyInGraphics) {
    startScreen(Adapter::VGA);
    drawCellLine(43, 1, 43, 5);
    // Centre of (43, r): x = 43 * 8 - 4, y = r * 14 - 7.
    for (int y = 7; y <= 63; y += 8) EXPECT_EQ(surfacePixel(340, y), COLOUR_LIGHT_GREY) << y;
    EXPECT_EQ(surfacePixel(340, 6), COLOUR_BLACK);
    EXPECT_EQ(surfacePixel(340, 64), COLOUR_BLACK);
    EXPECT_EQ(surfacePixel(339, 30), COLOUR_BLACK);
    // Lines are the exception to the mirroring: they leave no trace in the console grid.
    EXPECT_EQ(consoleRow(3), "");

    startScreen(Adapter::NONE);
    // In text mode the call does nothing, so callers need not ask for the mode first.
    drawCellLine(1, 1, 80, 1);
    EXPECT_EQ(consoleRow(1), "");
}

TEST(ToggleGraphics, OffAndBackToTheStartUpMode) {
    struct Case {
        Adapter adapter;
        int mode, height;
    } cases[] = {{Adapter::VGA, SCREEN_640x350, 14}, {Adapter::CGA, SCREEN_640x200, 8}};
    for (const Case& c : cases) {
        startScreen(c.adapter);
        toggleGraphics();
        EXPECT_EQ(screenMode, SCREEN_TEXT);
        // The mode left behind is stored, and the second toggle takes it back from here and resets
        // it to 0.
        EXPECT_EQ(savedScreenMode, c.mode);
        // Text mode uses cells 8 high, so after a toggle positions in pixels have to be worked out
        // anew.
        EXPECT_EQ(cellHeight, 8);
        EXPECT_FALSE(graphicsOpen());
        toggleGraphics();
        EXPECT_EQ(screenMode, c.mode);
        EXPECT_EQ(savedScreenMode, 0);
        EXPECT_EQ(cellHeight, c.height);
        EXPECT_TRUE(graphicsOpen());
        // The surface was closed in between, so this one is newly opened and must have the height
        // of its own mode.
        EXPECT_EQ(graphicsSurface().height(), c.adapter == Adapter::VGA ? 350 : 200);
    }
}

TEST(ToggleGraphics, WithoutAdapterNothingChanges) {
    startScreen(Adapter::NONE);
    // Called twice, so that neither direction of the switch finds a mode to go to.
    toggleGraphics();
    toggleGraphics();
    EXPECT_EQ(screenMode, SCREEN_TEXT);
    EXPECT_EQ(savedScreenMode, 0);
    EXPECT_EQ(cellHeight, 8);
    EXPECT_FALSE(graphicsOpen());
}

// Started from the desktop there is no console to switch to: the window
// stays in use.
TEST(ToggleGraphics, WithoutConsoleNothingChanges) {
    startScreen(Adapter::VGA, true, false);
    toggleGraphics();
    EXPECT_EQ(screenMode, SCREEN_640x350);
    EXPECT_EQ(savedScreenMode, 0);
    EXPECT_EQ(cellHeight, 14);
    EXPECT_TRUE(graphicsOpen());
    // The refused switch still leaves the pointer shown.
    EXPECT_EQ(mouseState, 1);
}

TEST(CloseScreen, ClosesTheSurfaceOrClearsTheConsole) {
    startScreen(Adapter::VGA);
    // With graphics open it is the surface that goes; in text mode, below, the console is wiped
    // instead.
    closeScreen();
    EXPECT_FALSE(graphicsOpen());

    startScreen(Adapter::NONE);
    printAt(1, 1, "text");
    closeScreen();
    EXPECT_EQ(consoleRow(1), "");
}

} // namespace

} // namespace kelvo
