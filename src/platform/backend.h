// What every backend of the platform provides. The free functions of
// platform.h forward to the active backend; the console grid and the pixel
// surface are shared and owned by platform.cpp. The defaults describe a
// machine with nothing attached, which is what is active before start-up
// and after stopPlatform.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kelvo {

class Backend {
  public:
    virtual ~Backend() = default;

    virtual bool consoleAvailable() { return false; }
    virtual void bell() {}

    virtual Adapter adapter() { return Adapter::NONE; }
    virtual bool graphicsMayComeLater() { return false; }
    // Called once the shared surface is open at the mode's size; false
    // refuses the mode (the surface is then closed again).
    virtual bool openGraphics(Adapter) { return false; }
    // Called before the shared surface is closed.
    virtual void closeGraphics() {}

    virtual bool pollKey(uint8_t&, uint8_t&) { return false; }

    virtual bool resetMouse() { return false; }
    virtual void showMousePointer(bool) {}
    virtual void readMouse(int& x, int& y, int& buttons) { x = y = buttons = 0; }

    virtual int32_t calendarSeconds();
    virtual int64_t freeMemoryBytes();

    virtual void waitForInput(int milliseconds);
    virtual void present() {}
    // Gives the machine back (terminal restored, window closed). Called
    // before another backend becomes active; may be called twice.
    virtual void stop() {}
};

// Makes a backend the active one, after stopping the previous one.
void activateBackend(Backend* backend);

// Asks for an orderly end; safe in a signal handler. The quit handler runs
// from the next pollKey, waitForInput or presentScreen.
void requestQuit();
// Whether a quit handler is installed (a signal handler asks, to know
// whether an orderly end can follow at all).
bool quitHandlerInstalled();

// The operating system's calendar clock and free memory.
int32_t systemCalendarSeconds();
int64_t systemFreeMemoryBytes();

} // namespace kelvo
