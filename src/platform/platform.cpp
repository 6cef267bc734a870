// The free functions of the platform: the shared console grid and pixel
// surface, the quit request, and forwarding to the active backend.
#include "platform/platform.h"

#include <csignal>
#include <poll.h>

#include "platform/backend.h"

namespace kelvo {

namespace {

// Everything here works on one grid, one surface and one active backend, all without locks.
// Console and surface calls change the shared models directly, while input, time and presentation
// go to the backend. Switching backends clears neither model.
CellGrid grid;
PixelSurface surface;

// Before start-up and after stopPlatform: a machine with nothing attached.
Backend nothingAttached;
Backend* active = &nothingAttached;

volatile std::sig_atomic_t quitPending = 0;
void (*volatile quitHandler)() = nullptr;

// Runs the quit handler in normal context once a quit was requested.
void serviceQuitRequest() {
    // A request without a handler stays pending until one is installed. The flag drops before the
    // call, so a handler that polls keys does not start itself again, and a request made meanwhile
    // is kept.
    if (quitPending == 0 || quitHandler == nullptr) return;
    quitPending = 0;
    quitHandler();
}

} // namespace

// --- backends ---------------------------------------------------------------

int32_t Backend::calendarSeconds() {
    return systemCalendarSeconds();
}
int64_t Backend::freeMemoryBytes() {
    return systemFreeMemoryBytes();
}

// The guard matters because poll takes a negative timeout as endless. A signal may end the sleep
// early.
void Backend::waitForInput(int milliseconds) {
    // Nothing can arrive; just let the time pass.
    if (milliseconds > 0) poll(nullptr, 0, milliseconds);
}

// The idle backend stands in during stop(), so a nested stopPlatform cannot stop the previous one
// twice. Backends are not deleted here; they must outlive their active time.
void activateBackend(Backend* backend) {
    Backend* previous = active;
    active = &nothingAttached;
    previous->stop();
    active = backend != nullptr ? backend : &nothingAttached;
}

void requestQuit() {
    // Just a flag is stored, so a signal handler may call this; repeated requests before the next
    // service merge into one.
    quitPending = 1;
}
bool quitHandlerInstalled() {
    return quitHandler != nullptr;
}

void stopPlatform() {
    activateBackend(nullptr);
}

void setQuitRequestHandler(void (*handler)()) {
    quitHandler = handler;
}

// --- console ----------------------------------------------------------------

bool consoleAvailable() {
    return active->consoleAvailable();
}
CellGrid& consoleGrid() {
    return grid;
}

void consoleWrite(int column, int row, const uint8_t* bytes, int count, uint8_t attribute) {
    if (bytes == nullptr) return;
    // Five bytes from column 78 fill 78, 79 and 80, then the loop ends.
    for (int i = 0; i < count && column + i <= CellGrid::COLUMNS; ++i)
        grid.put(column + i, row, bytes[i], attribute);
}

void consoleClear(int column1, int row1, int column2, int row2) {
    grid.clear(column1, row1, column2, row2, ATTRIBUTE_NORMAL);
}

void consoleBell() {
    active->bell();
}

// --- graphics ---------------------------------------------------------------

Adapter graphicsAdapter() {
    return active->adapter();
}

bool graphicsMayComeLater() {
    return active->graphicsMayComeLater();
}

bool openGraphics(Adapter mode) {
    if (mode != Adapter::VGA && mode != Adapter::CGA) return false;
    // The old mode is closed first, so a failed reopening leaves no graphics at all.
    if (surface.isOpen()) closeGraphics();
    if (mode == Adapter::VGA)
        surface.open(640, 350, 16);
    else
        surface.open(640, 200, 2);
    // The surface already has its new size when the backend is asked.
    if (!active->openGraphics(mode)) {
        surface.close();
        return false;
    }
    return true;
}

void closeGraphics() {
    if (!surface.isOpen()) return;
    // The backend lets go while the surface still has its size and pixels.
    active->closeGraphics();
    surface.close();
}

bool graphicsOpen() {
    return surface.isOpen();
}
PixelSurface& graphicsSurface() {
    return surface;
}

// --- keyboard, mouse, clock, memory ----------------------------------------

bool pollKey(uint8_t& ascii, uint8_t& scan) {
    serviceQuitRequest();
    return active->pollKey(ascii, scan);
}

bool resetMouse() {
    return active->resetMouse();
}
void showMousePointer(bool on) {
    active->showMousePointer(on);
}

void readMouse(int& x, int& y, int& buttons) {
    active->readMouse(x, y, buttons);
}

int32_t calendarSeconds() {
    return active->calendarSeconds();
}
int64_t freeMemoryBytes() {
    return active->freeMemoryBytes();
}

void waitForInput(int milliseconds) {
    // Checked before sleeping so that a pending quit does not wait out the timeout, and afterwards
    // for one that arrived during it.
    serviceQuitRequest();
    active->waitForInput(milliseconds);
    serviceQuitRequest();
}

void presentScreen() {
    serviceQuitRequest();
    active->present();
}

} // namespace kelvo
