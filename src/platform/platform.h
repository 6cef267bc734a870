// The only door to the machine. Everything the game needs from the computer
// it runs on -- a text console of 80 x 25 cells, a pixel surface, the
// keyboard, the mouse, a calendar clock, the free memory and a way to sleep
// until input may be pending -- is offered here in the game's own terms.
//
// The console and the pixel surface are in-memory models (CellGrid and
// PixelSurface) shared by all backends; a backend only decides how they are
// shown to the user and where input comes from:
//   - the machine backend: the ncurses terminal for the console, an SDL2
//     window for the graphics surface when a real display is reachable;
//   - the headless backend: both models in memory, a scripted event queue
//     and a scripted clock (tests and kelvo-script).
#pragma once

#include <cstdint>

#include "platform/cell_grid.h"
#include "platform/pixel_surface.h"

namespace kelvo {

// Which graphics adapter the machine offers. VGA means the 640 x 350
// 16-colour surface, CGA the 640 x 200 two-colour surface.
enum class Adapter : int { NONE = 0, CGA = 1, VGA = 2 };

// Attributes of console cells.
constexpr uint8_t ATTRIBUTE_NORMAL = 0x07;
constexpr uint8_t ATTRIBUTE_INVERSE = 0x70;

// Which of the machine's screens the program may use: the window where a
// display is reachable and the terminal otherwise, the terminal alone, or
// the window alone.
enum class ScreenChoice : int { EITHER = 0, TERMINAL = 1, WINDOW = 2 };

// Starts the machine backend: probes the display (only a real x11 or wayland
// video driver counts) and the terminal on standard input/output, as far as
// the choice lets it use them. Returns false when none of them can be used.
bool startMachinePlatform(ScreenChoice choice = ScreenChoice::EITHER);

// Why the machine backend has nowhere to draw (startMachinePlatform
// failed, or the window would not open and there is no terminal): one plain
// line for the user saying what is missing and what to do; "" otherwise.
const char* machineProblem();

// Ends whichever backend is active: the terminal is restored, the window
// closed. Safe to call more than once, and from a signal handler's path.
void stopPlatform();

// --- console ---------------------------------------------------------------
// Whether a text console exists (a terminal, or the headless console).
bool consoleAvailable();
CellGrid& consoleGrid();
// Writes bytes (CP437) from (column, row), 1-based, with one attribute.
// Cells past column 80 are dropped.
void consoleWrite(int column, int row, const uint8_t* bytes, int count, uint8_t attribute);
// Blanks the cells of the rectangle (both corners included) with attribute 0x07.
void consoleClear(int column1, int row1, int column2, int row2);
void consoleBell();

// --- graphics --------------------------------------------------------------
Adapter graphicsAdapter();
// Whether a later run may have graphics that this one lacks: on a desktop
// machine the display may be reachable another time (this run came through
// a terminal session without one, or its window would not open); the
// headless machine keeps the adapter it was given.
bool graphicsMayComeLater();
// Opens the surface for the adapter's mode (640x350 for VGA, 640x200 for CGA),
// cleared to colour 0. Returns false when it cannot be opened.
bool openGraphics(Adapter mode);
void closeGraphics();
bool graphicsOpen();
PixelSurface& graphicsSurface();

// --- keyboard --------------------------------------------------------------
// One pending key, never waiting: true and (ascii, scan) when a key was
// waiting. A key with a character has ascii != 0; cursor keys, function keys
// and Alt+letter have ascii 0 and the PC scan code.
bool pollKey(uint8_t& ascii, uint8_t& scan);

// --- mouse -----------------------------------------------------------------
// Resets the mouse; true when one is present (its pointer is then hidden).
bool resetMouse();
void showMousePointer(bool on);
// Pointer position in pixels of the current mode (8 x 8 pixels per cell on
// the console) and the button bits (1 left, 2 right, 4 middle).
void readMouse(int& x, int& y, int& buttons);

// --- clock and memory ------------------------------------------------------
int32_t calendarSeconds();
int64_t freeMemoryBytes();

// Sleeps until input may be pending, at most the given milliseconds. Every
// loop that waits for a key calls it between polls, so that an idle program
// uses no CPU. It also brings what was drawn onto the user's screen.
void waitForInput(int milliseconds);

// Brings what was drawn so far onto the user's screen (the search calls it
// about once a second so that its display stays live).
void presentScreen();

// --- orderly end -----------------------------------------------------------
// The handler runs in normal context (from the next pollKey, waitForInput or
// presentScreen) after SIGINT, SIGTERM or SIGHUP, or when the user closes
// the window; it is expected to shut the program down and exit. Crash
// signals only restore the terminal and end the process.
void setQuitRequestHandler(void (*handler)());

} // namespace kelvo
