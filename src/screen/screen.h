// The text-cell screen: an 80 x 25 grid of cells, (column, row) from (1,1)
// at the top left, drawn either on the character console or on a pixel
// surface where every cell is a rectangle of cellWidth x cellHeight pixels,
// board lines are pixel lines and discs filled ellipses. Callers never need
// to know which renderer is active, except that lines exist only in graphics.
#pragma once

#include <cstdint>

namespace kelvo {

enum ScreenMode : int16_t { SCREEN_TEXT = 0, SCREEN_640x200 = 1, SCREEN_640x350 = 2 };

enum DiscStyle : int16_t { DISC_NONE = 0, DISC_DARK = 1, DISC_LIGHT = 2 };

// Palette colours the program uses.
constexpr uint8_t COLOUR_BLACK = 0;
constexpr uint8_t COLOUR_GREEN = 2;
constexpr uint8_t COLOUR_LIGHT_GREY = 7;

extern int16_t screenMode;
extern int16_t savedScreenMode; // graphics mode to return to; 0 when none
extern int16_t chosenAdapter;   // the graphics mode chosen at start-up (0 none)
extern int16_t cellWidth, cellHeight;
extern int16_t normalVideo; // 1 normal video, 0 inverse
extern int16_t mouseState;  // -1 no mouse, 0 pointer hidden, 1 shown
// Whether the console is in use by the user's choice: switched to in the
// configuration menu, or asked for by SOLK.CFG at start-up (chooseConsole).
extern bool consoleChosen;

// 0 on success, 1 when the graphics support cannot be made available.
int16_t initScreen();
// The configuration menu's switch between graphics and the console; the
// console it switches to counts as chosen, graphics it switches back to
// end the choice.
void toggleGraphics();
// The console as the user's choice read from SOLK.CFG: graphics switched
// off when they are on; chosen even where there are no graphics now.
void chooseConsole();
// The screen mode SOLK.CFG records: the graphics mode in use; 0 when the
// console is the user's choice; and when the console is in use only
// because graphics could not be had in this run, 1 where a later run may
// have them (so the next start tries), 0 where none ever comes.
int16_t screenModeToSave();
// Closes the graphics surface or clears the console (shut-down).
void closeScreen();

void printAt(int column, int row, const char* text);
// Formats into a 100-byte buffer (at most 99 characters), then printAt.
void printfAt(int column, int row, const char* format, ...) __attribute__((format(printf, 3, 4)));
void setNormalVideo(int flag);
void clearArea(int column1, int row1, int column2, int row2);
void drawCellLine(int column1, int row1, int column2, int row2);
void drawDisc(int square, int style);
void showMouse(int on);
// Brings what was drawn onto the user's screen now (the search panel,
// which changes while no key is awaited).
void updateScreen();

// Back to the start-up values (tests).
void resetScreenState();

} // namespace kelvo
