// The text-cell screen and its two renderers. In the console a cell is a
// CP437 character with an attribute; on the graphics surface a cell is a
// cellWidth x cellHeight rectangle of pixels, texts use the 8 x 8 font,
// lines are pixel lines and discs filled ellipses.
//
// While graphics are in use every text, clear and disc is also written to
// the console grid, so that the grid (which tests and kelvo-script read)
// always holds the texts of the screen; lines exist only on the surface.
#include "screen/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "screen/messages.h"

namespace kelvo {

int16_t screenMode = SCREEN_TEXT;
int16_t savedScreenMode = 0;
int16_t chosenAdapter = 0;
int16_t cellWidth = 8, cellHeight = 8;
int16_t normalVideo = 1;
int16_t mouseState = -1;
bool consoleChosen = false;

namespace {

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

// Cell sizes by ScreenMode.
constexpr int16_t CELL_WIDTHS[3] = {8, 8, 8};
constexpr int16_t CELL_HEIGHTS[3] = {8, 8, 14};

// The three console characters of each DiscStyle.
constexpr uint8_t SHADE_LIGHT = 0xB0; // ░
constexpr uint8_t FULL_BLOCK = 0xDB;  // █
constexpr uint8_t DISC_CHARACTERS[3] = {' ', SHADE_LIGHT, FULL_BLOCK};

bool graphicsMode() {
    return screenMode != SCREEN_TEXT;
}

void loadCellSize() {
    int mode = screenMode >= SCREEN_TEXT && screenMode <= SCREEN_640x350 ? screenMode : 0;
    cellWidth = CELL_WIDTHS[mode];
    cellHeight = CELL_HEIGHTS[mode];
}

Adapter adapterOfMode(int mode) {
    if (mode == SCREEN_640x350) return Adapter::VGA;
    if (mode == SCREEN_640x200) return Adapter::CGA;
    return Adapter::NONE;
}

uint8_t videoAttribute() {
    return normalVideo ? ATTRIBUTE_NORMAL : ATTRIBUTE_INVERSE;
}

// Hides the pointer for the lifetime of a drawing operation and shows it
// afterwards, whatever its state before.
struct PointerHidden {
    PointerHidden() { showMouse(0); }
    ~PointerHidden() { showMouse(1); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// Writes count bytes at (column, row) in the current video, in the active
// renderer and in the console grid. The caller has clipped the run to the
// screen.
void drawCells(int column, int row, const uint8_t* bytes, int count) {
    if (count <= 0) return;
    consoleWrite(column, row, bytes, count, videoAttribute());
    if (!graphicsMode()) return;
    int x = (column - 1) * cellWidth;
    int y = (row - 1) * cellHeight;
    uint8_t background = normalVideo ? COLOUR_BLACK : COLOUR_LIGHT_GREY;
    uint8_t text = normalVideo ? COLOUR_LIGHT_GREY : COLOUR_BLACK;
    PixelSurface& surface = graphicsSurface();
    surface.fillRectangle(x, y, x + count * cellWidth - 1, y + cellHeight - 1, background);
    surface.drawText(x, y + cellHeight / 2 - 4, bytes, count, text);
}

} // namespace

int16_t initScreen() {
    // Step 1. Nothing chosen yet.
    screenMode = SCREEN_TEXT;
    savedScreenMode = 0;
    chosenAdapter = 0;
    consoleChosen = false;

    // Step 2. Without a console and without a display there is nowhere to
    // draw: the graphics support cannot be made available.
    Adapter adapter = graphicsAdapter();
    bool console = consoleAvailable();
    if (!console && adapter == Adapter::NONE) return 1;

    // Steps 3 and 4. Clear the console and pick the mode of the adapter.
    consoleClear(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
    if (adapter == Adapter::VGA)
        screenMode = SCREEN_640x350;
    else if (adapter == Adapter::CGA)
        screenMode = SCREEN_640x200;

    // Steps 5 and 6. Open the surface. When it will not open the console is
    // used instead, if there is one.
    if (graphicsMode()) {
        if (openGraphics(adapter)) {
            chosenAdapter = screenMode;
        } else if (console) {
            screenMode = SCREEN_TEXT;
        } else {
            return 1;
        }
    }
    loadCellSize();

    // Steps 7 to 9. Normal video, the mouse, the pointer shown.
    setNormalVideo(1);
    mouseState = resetMouse() ? 0 : -1;
    showMouse(1);
    return 0;
}

void toggleGraphics() {
    PointerHidden hidden;
    if (graphicsMode()) {
        // Without a console (a program started from the desktop) there is
        // nothing to switch to: the window stays in use, as when there is
        // no graphics adapter at all.
        if (consoleAvailable()) {
            savedScreenMode = screenMode;
            screenMode = SCREEN_TEXT;
            closeGraphics();
            consoleChosen = true;
        }
    } else if (savedScreenMode != 0) {
        // The mode chosen at start-up, reopened cleared. Should the surface
        // refuse to open, the console stays and the next toggle tries again.
        if (openGraphics(adapterOfMode(chosenAdapter))) {
            screenMode = savedScreenMode;
            savedScreenMode = 0;
            consoleChosen = false;
        }
    }
    loadCellSize();
}

void chooseConsole() {
    if (graphicsMode()) toggleGraphics();
    consoleChosen = true;
}

int16_t screenModeToSave() {
    if (graphicsMode()) return screenMode;
    if (consoleChosen) return SCREEN_TEXT;
    // Any mode but 0 lets the next start choose by what it finds.
    return graphicsMayComeLater() ? SCREEN_640x200 : SCREEN_TEXT;
}

void closeScreen() {
    if (graphicsMode()) {
        closeGraphics();
    } else {
        consoleClear(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
    }
}

void printAt(int column, int row, const char* text) {
    PointerHidden hidden;
    if (text == nullptr || row < 1 || row > SCREEN_ROWS) return;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    int count = static_cast<int>(strlen(text));
    // Deliberate (docs/behaviour.md): texts are clipped to the screen.
    // Only the part that falls on columns 1..80 is drawn.
    if (column < 1) {
        int skipped = 1 - column;
        if (skipped >= count) return;
        bytes += skipped;
        count -= skipped;
        column = 1;
    }
    if (column > SCREEN_COLUMNS) return;
    if (count > SCREEN_COLUMNS - column + 1) count = SCREEN_COLUMNS - column + 1;
    drawCells(column, row, bytes, count);
}

void printfAt(int column, int row, const char* format, ...) {
    char buffer[100];
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (written < 0) buffer[0] = 0;
    printAt(column, row, buffer);
}

void setNormalVideo(int flag) {
    normalVideo = flag ? 1 : 0;
}

void clearArea(int column1, int row1, int column2, int row2) {
    PointerHidden hidden;
    if (column1 < 1) column1 = 1;
    if (row1 < 1) row1 = 1;
    if (column2 > SCREEN_COLUMNS) column2 = SCREEN_COLUMNS;
    if (row2 > SCREEN_ROWS) row2 = SCREEN_ROWS;
    if (column1 > column2 || row1 > row2) return;
    consoleClear(column1, row1, column2, row2);
    if (!graphicsMode()) return;
    graphicsSurface().fillRectangle((column1 - 1) * cellWidth, (row1 - 1) * cellHeight,
                                    column2 * cellWidth - 1, row2 * cellHeight - 1, COLOUR_BLACK);
}

void drawCellLine(int column1, int row1, int column2, int row2) {
    PointerHidden hidden;
    if (!graphicsMode()) return;
    auto centreX = [](int column) { return column * cellWidth - cellWidth / 2; };
    auto centreY = [](int row) { return row * cellHeight - cellHeight / 2; };
    graphicsSurface().drawLine(centreX(column1), centreY(row1), centreX(column2), centreY(row2),
                               COLOUR_LIGHT_GREY);
}

void drawDisc(int square, int style) {
    PointerHidden hidden;
    int c = square % 10, r = square / 10;
    if (square < 0 || c < 1 || c > 8 || r < 1 || r > 8) return;
    if (style != DISC_DARK && style != DISC_LIGHT) style = DISC_NONE;
    int column = 4 * c + 1, row = 2 * r + 5;

    const uint8_t characters[3] = {DISC_CHARACTERS[style], DISC_CHARACTERS[style],
                                   DISC_CHARACTERS[style]};
    consoleWrite(column, row, characters, 3, videoAttribute());
    if (!graphicsMode()) return;

    // The square's background begins 2 pixels inside the grid lines, which
    // run through the centres of the cells around the square's three cells.
    int x = (column - 1) * cellWidth, y = (row - 1) * cellHeight;
    int hw = cellWidth / 2, hh = cellHeight / 2;
    uint8_t background = screenMode == SCREEN_640x350 ? COLOUR_GREEN : COLOUR_BLACK;
    PixelSurface& surface = graphicsSurface();
    surface.fillRectangle(x - hw + 2, y - hh + 2, x + 7 * hw - 2, y + 3 * hh - 2, background);
    if (style == DISC_NONE) return;
    uint8_t fill = style == DISC_DARK ? COLOUR_BLACK : COLOUR_LIGHT_GREY;
    surface.fillEllipse(x + 3 * hw, y + hh, 3 * hw, cellHeight - (cellHeight + 2) / 4, fill,
                        COLOUR_LIGHT_GREY);
}

void showMouse(int on) {
    if (mouseState < 0) return;
    int16_t wanted = on ? 1 : 0;
    if (mouseState == wanted) return;
    showMousePointer(wanted == 1);
    mouseState = wanted;
}

void updateScreen() {
    presentScreen();
}

void resetScreenState() {
    screenMode = SCREEN_TEXT;
    savedScreenMode = 0;
    chosenAdapter = 0;
    cellWidth = CELL_WIDTHS[SCREEN_TEXT];
    cellHeight = CELL_HEIGHTS[SCREEN_TEXT];
    normalVideo = 1;
    mouseState = -1;
    consoleChosen = false;
    resetMessageState();
}

} // namespace kelvo
