// The main screen: frame, discs and status panel in both renderers, the
// redraw of changed squares only, and the board cursor.
#include <array>
#include <cstring>
#include <vector>

#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "screen/messages.h"
#include "screen/screen.h"
#include "ui/main_screen.h"
#include "ui_test.h"

namespace kelvo {

namespace {

// Sets global game state and settings, calls refreshMainScreen with a mask of the parts to draw,
// and reads the result back as character cells or, in the graphics fixture, as pixels. Squares are
// drawn by comparing the board with shownBoard, the record of what is already on screen, so the
// order of refreshes matters: a frame refresh makes the squares appear again, a clear alone does
// not. On the console, the square in board row R and column C starts at text column 4C + 1 of text
// row 2R + 5, which puts D4, number 44, at column 17 of row 13.
class MainScreen : public ScreenTest {};

// The whole console screen of a new game, French texts.
const std::array<const char*, 24> FRENCH_START_SCREEN = {
    "",
    "  KELVO  version 2,0",
    "",
    "",
    "     A   B   C   D   E   F   G   H          Niveau=0",
    "   ┌───┬───┬───┬───┬───┬───┬───┬───┐        Joueur=Noir",
    " 1 │   │   │   │   │   │   │   │   │ 1      Mode=Joueur/Kelvo    0 coups",
    "   ├───┼───┼───┼───┼───┼───┼───┼───┤",
    " 2 │   │   │   │   │   │   │   │   │ 2              Pions    Libertés",
    "   ├───┼───┼───┼───┼───┼───┼───┼───┤        Noir       2         4",
    " 3 │   │   │   │   │   │   │   │   │ 3      Blanc      2         4",
    "   ├───┼───┼───┼───┼───┼───┼───┼───┤",
    " 4 │   │   │   │███│░░░│   │   │   │ 4      Derniers coups :",
    "   ├───┼───┼───┼───┼───┼───┼───┼───┤",
    " 5 │   │   │   │░░░│███│   │   │   │ 5      Votre coup :",
    "   ├───┼───┼───┼───┼───┼───┼───┼───┤",
    " 6 │   │   │   │   │   │   │   │   │ 6",
    "   ├───┼───┼───┼───┼───┼───┼───┼───┤",
    " 7 │   │   │   │   │   │   │   │   │ 7",
    "   ├───┼───┼───┼───┼───┼───┼───┼───┤",
    " 8 │   │   │   │   │   │   │   │   │ 8",
    "   └───┴───┴───┴───┴───┴───┴───┴───┘",
    "     A   B   C   D   E   F   G   H",
    "",
};

TEST_F(MainScreen, NewGameInFrenchCellByCell) {
    refreshMainScreen(15);
    // The array counts from 0 and screen rows from 1. The expected lines carry no trailing blanks,
    // as row() returns none.
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), FRENCH_START_SCREEN[r - 1]) << "row " << r;
    // Checks the video attribute across the full width, which the text comparison can't see.
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(video(1, r, 80), std::string(80, '.')) << "row " << r;
}

TEST_F(MainScreen, StatusTextsInEnglish) {
    selectLanguage(LANGUAGE_ENGLISH);
    refreshMainScreen(15);
    const struct {
        int row;
        const char* text;
    } expected[] = {
        {5, "Level=0"},
        {6, "Player=Black"},
        {7, "Mode=Player/Kelvo    0 moves"},
        {9, "        Discs     Moves"},
        {10, "Black      2         4"},
        {11, "White      2         4"},
        {13, "Last moves     :"},
        {15, "Your move  :"},
    };
    for (const auto& line : expected) {
        EXPECT_EQ(rowFrom(45, line.row), line.text) << "row " << line.row;
    }
    EXPECT_EQ(row(2), "  KELVO  version 2,0");
}

TEST_F(MainScreen, StatusFollowsSettingsAndSide) {
    settings.beepOn = 1;
    settings.playMode = 1;
    settings.level = 4;
    sideToMove = WHITE;
    refreshMainScreen(15);
    EXPECT_EQ(cells(75, 2, 3), "Bip");
    EXPECT_EQ(cells(45, 5, 10), "Niveau=4  ");
    EXPECT_EQ(cells(45, 6, 13), "Joueur=Blanc ");
    EXPECT_EQ(cells(45, 7, 18), "Mode=Joueur/Joueur");

    settings.beepOn = 0;
    // Without a clear, the status refresh itself has to overwrite "Bip" with blanks. cells() keeps
    // blanks, so leftover letters would be noticed.
    refreshMainScreen(REFRESH_STATUS);
    EXPECT_EQ(cells(75, 2, 3), "   ");
}

TEST_F(MainScreen, LevelNineClockPaddedToTwoCharacters) {
    settings.level = 9;
    // The clock is in seconds: 245 gives 4 minutes and 5 seconds, each padded with a blank to two
    // characters.
    level9Clock = 4 * 60 + 5;
    refreshMainScreen(15);
    EXPECT_EQ(rowFrom(45, 5), "Niveau=9     Temps= 4mn 5s");

    selectLanguage(LANGUAGE_ENGLISH);
    refreshMainScreen(REFRESH_CLEAR_PANEL | REFRESH_STATUS);
    EXPECT_EQ(rowFrom(45, 5), "Level=9      Time= 4mn 5s");

    // The clock still holds 245, but level 8 doesn't show it, and clearing the panel removes the
    // text drawn for level 9.
    settings.level = 8;
    refreshMainScreen(REFRESH_CLEAR_PANEL | REFRESH_STATUS);
    EXPECT_EQ(rowFrom(45, 5), "Level=8");
}

TEST_F(MainScreen, LastMovesFromColumn62WithPasses) {
    // A ply is a square number, row in the tens and column in the units, so 56 is F5; 0 is a pass,
    // shown as "--". Twelve cells hold the last four plies at three cells each. In the longest
    // case F5 drops out of the list, and the five plies count as 4 moves because the pass isn't
    // counted.
    const struct {
        std::vector<uint8_t> plies;
        const char* lastMoves; // columns 62..73
        const char* moveCount; // columns 65..72 of row 7
    } cases[] = {
        {{}, "            ", " 0 coups"},
        {{56}, "F5          ", " 1 coups"},
        {{56, 0, 64}, "F5 -- D6    ", " 2 coups"},
        {{56, 46, 0, 35, 64}, "F4 -- E3 D6 ", " 4 coups"},
    };
    refreshMainScreen(15);
    for (const auto& c : cases) {
        gameRecord.moveCount = static_cast<int16_t>(c.plies.size());
        // Plies are stored from index 1, so the first one goes into moves[1].
        for (size_t i = 0; i < c.plies.size(); ++i) gameRecord.moves[i + 1] = c.plies[i];
        refreshMainScreen(REFRESH_STATUS);
        EXPECT_EQ(cells(62, 13, 12), c.lastMoves) << c.plies.size() << " plies";
        EXPECT_EQ(cells(65, 7, 8), c.moveCount) << c.plies.size() << " plies";
    }
}

TEST_F(MainScreen, StatusRefreshDropsThePendingColumn) {
    // Stands for a move of which just the column letter has been entered. Redrawing squares keeps
    // it, while a status refresh cancels it.
    pendingColumn = 'C';
    columnPending = 1;
    refreshMainScreen(REFRESH_SQUARES);
    EXPECT_EQ(columnPending, 1);
    refreshMainScreen(REFRESH_STATUS);
    EXPECT_EQ(columnPending, 0);
}

TEST_F(MainScreen, ClearAloneKeepsWhatWasDrawn) {
    refreshMainScreen(15);
    refreshMainScreen(REFRESH_CLEAR);
    // The clear has left shownBoard as it was, so the squares count as already drawn and the
    // screen stays empty. Adding the frame flag brings the discs back.
    refreshMainScreen(REFRESH_SQUARES);
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
    refreshMainScreen(REFRESH_FRAME | REFRESH_SQUARES);
    EXPECT_EQ(cells(17, 13, 7), "███│░░░");
}

TEST_F(MainScreen, OnlyChangedSquaresAreRedrawn) {
    refreshMainScreen(15);
    printAt(5, 7, "xyz");              // A1 is empty and stays so: must not be repainted
    ASSERT_EQ(playMove(56, BLACK), 1); // F5 flips E5
    refreshMainScreen(REFRESH_SQUARES);
    EXPECT_EQ(cells(5, 7, 3), "xyz");
    EXPECT_EQ(cells(25, 15, 3), "░░░"); // F5
    EXPECT_EQ(cells(21, 15, 3), "░░░"); // E5
    // F5 adds one black disc and turns E5: black goes from 2 to 4, white from 2 to 1.
    EXPECT_EQ(blackDiscCount, 4);
    EXPECT_EQ(whiteDiscCount, 1);

    // A value that doesn't match the empty A1 makes the comparison fail, so the square is painted
    // again and the "xyz" marker disappears.
    shownBoard[11] = 48; // forced: redrawn although unchanged
    refreshMainScreen(REFRESH_SQUARES);
    EXPECT_EQ(cells(5, 7, 3), "   ");
}

TEST_F(MainScreen, InverseDiscTypeSwapsTheLooks) {
    refreshMainScreen(15);
    settings.discType = 1;
    // The disc type changes no square on the board, so the frame flag is needed to have the same
    // discs drawn with their new looks.
    refreshMainScreen(REFRESH_FRAME | REFRESH_SQUARES);
    EXPECT_EQ(cells(17, 13, 7), "░░░│███"); // D4 white, E4 black
    EXPECT_EQ(cells(17, 15, 7), "███│░░░");
}

TEST_F(MainScreen, CursorMarkInTheMiddleCell) {
    refreshMainScreen(15);
    // The two opposite corners check the position formula: A1 gives column 5, row 7 and H8 gives
    // column 33, row 21.
    drawCursorMark(11);
    drawCursorMark(88);
    EXPECT_EQ(cells(5, 7, 3), " * ");
    EXPECT_EQ(cells(33, 21, 3), " * ");
    // Draws the square directly, without the comparison with shownBoard, and so wipes the mark
    // although the board hasn't changed.
    drawSquare(11);
    EXPECT_EQ(cells(5, 7, 3), "   ");
}

TEST_F(MainScreen, CursorKeysWrapAround) {
    // Left and Right run through the board in reading order, from 18 to 21 and from 88 back to 11.
    // Up and Down stay in their column, so 13 goes up to 83. The result is 1 for a key that moves
    // the cursor and 0 for one that leaves it alone, such as Enter.
    const struct {
        int from;
        KeyCode key;
        int to;
        int result;
    } cases[] = {
        {88, KEY_RIGHT, 11, 1}, {11, KEY_LEFT, 88, 1}, {51, KEY_UP, 41, 1},
        {13, KEY_UP, 83, 1},    {84, KEY_DOWN, 14, 1}, {18, KEY_RIGHT, 21, 1},
        {21, KEY_LEFT, 18, 1},  {55, KEY_HOME, 11, 1}, {55, KEY_ENTER, 55, 0},
        {55, KEY_PGUP, 55, 0},
    };
    for (const auto& c : cases) {
        cursorSquare = c.from;
        EXPECT_EQ(moveCursor(c.key), c.result) << c.from << " key " << c.key;
        EXPECT_EQ(cursorSquare, c.to) << c.from << " key " << c.key;
    }
}

class MainScreenGraphics : public ScreenTest {
  protected:
    // With this adapter the tests start in 640x350 graphics instead of on the console.
    int adapter() const override { return 2; }
};

TEST_F(MainScreenGraphics, GreenSquaresAndDiscsAtTheirGeometry) {
    // The coordinates below hold for this mode, where a text cell is 8 pixels wide and 14 high.
    // Squares are four columns and two rows apart, hence 32 and 28 pixels.
    ASSERT_EQ(screenMode, SCREEN_640x350);
    refreshMainScreen(15);
    const PixelSurface& surface = graphicsSurface();
    // A1, empty: green from (30, 79) to (58, 103), black just outside.
    EXPECT_EQ(surface.pixel(30, 79), COLOUR_GREEN);
    EXPECT_EQ(surface.pixel(58, 103), COLOUR_GREEN);
    EXPECT_EQ(surface.pixel(44, 91), COLOUR_GREEN);
    EXPECT_EQ(surface.pixel(29, 79), COLOUR_BLACK);
    EXPECT_EQ(surface.pixel(59, 103), COLOUR_BLACK);
    // Grid lines through the cell centres: x = 28 (column 4), y = 77 (row 6).
    EXPECT_EQ(surface.pixel(28, 150), COLOUR_LIGHT_GREY);
    EXPECT_EQ(surface.pixel(150, 77), COLOUR_LIGHT_GREY);
    // D4 white: a light disc around (44 + 3 x 32, 91 + 3 x 28).
    EXPECT_EQ(surface.pixel(140, 175), COLOUR_LIGHT_GREY);
    // E4 black: a dark disc with a light-grey outline 12 pixels left of its
    // centre, on a green square.
    EXPECT_EQ(surface.pixel(172, 175), COLOUR_BLACK);
    EXPECT_EQ(surface.pixel(160, 175), COLOUR_LIGHT_GREY);
    // The top left pixel of E4's green area: 30 + 4 x 32 and 79 + 3 x 28. The disc doesn't reach
    // into the corner.
    EXPECT_EQ(surface.pixel(158, 163), COLOUR_GREEN);
}

TEST_F(MainScreenGraphics, CursorMarkIsABlackCellWithAnAsterisk) {
    refreshMainScreen(15);
    drawCursorMark(11);
    const PixelSurface& surface = graphicsSurface();
    // Cell (6, 7) spans x 40..47, y 84..97: its background is black now,
    // and the asterisk puts some light-grey pixels into it.
    int grey = 0, green = 0;
    for (int y = 84; y <= 97; ++y) {
        for (int x = 40; x <= 47; ++x) {
            if (surface.pixel(x, y) == COLOUR_LIGHT_GREY) ++grey;
            if (surface.pixel(x, y) == COLOUR_GREEN) ++green;
        }
    }
    EXPECT_GT(grey, 0);
    // No green may be left, so the mark has to fill its whole cell and not just draw the asterisk
    // over the square.
    EXPECT_EQ(green, 0);
    drawSquare(11);
    // The centre of A1 lies inside the marked cell, so green here shows that the mark is gone.
    EXPECT_EQ(surface.pixel(44, 91), COLOUR_GREEN);
}

} // namespace

} // namespace kelvo
