// The headless backend: console and surface in memory, a scripted queue of
// events and a scripted clock. Tests and kelvo-script run the real program
// on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace kelvo {

struct HeadlessOptions {
    Adapter adapter = Adapter::NONE;
    bool mouse = true;
    // False: no terminal, as for a program started from the desktop.
    bool console = true;
    int64_t freeMemory = 8 * 1024 * 1024;
    int32_t startSecond = 1000000000;
    // The calendar clock instead of the scripted one (kelvo-solve --seconds).
    bool realClock = false;
    // As a desktop machine: graphics missing now may be there in a later
    // run (graphicsMayComeLater).
    bool graphicsMayComeLater = false;
};

// Makes the headless backend the active one, with empty queue and the clock
// at options.startSecond. Returns false only if options are unusable.
bool startHeadlessPlatform(const HeadlessOptions& options);

// Events. Keys and clicks are delivered only once the program waits for
// input (calls waitForInput), one event per wait, in queue order: a wait
// first runs the actions and advances at the head of the queue, then makes
// the key or click at the head deliverable (a key stays so until pollKey
// takes it; while it waits there, further waits deliver nothing new). A
// search that polls without waiting sees none of them -- except a key
// queued with pushSearchKey: once everything before it was delivered, the
// next pollKey takes it at once.
void pushKey(uint8_t ascii, uint8_t scan);
void pushSearchKey(uint8_t ascii, uint8_t scan);
// Left (buttons 1) or right (2) button pressed over a text cell at a wait
// and released at the next; the position is the cell's centre in pixels of
// the current mode (8 x 8 a cell, 8 x 14 in the 640x350 mode). A click right
// after another is pressed one wait later, so the release is seen between.
void pushClick(int column, int row, int buttons);
// Moves the clock forward when the program next waits.
void pushAdvance(int seconds);
// Runs an action when the program next waits (after the earlier events);
// kelvo-script prints screens and states this way.
void pushAction(std::function<void()> action);
// Called when the program waits and the queue is empty: the script is over.
void setEndOfInput(std::function<void()> onEnd);
bool headlessQueueEmpty();

// The clock: start second + advanced seconds + work / workPerSecond, where
// work is read from the counter set here (the engine's count of all nodes).
void setHeadlessWorkCounter(const uint64_t* counter, uint64_t workPerSecond);
void advanceHeadlessClock(int seconds);

// What the program did with the machine, for tests.
int headlessBellCount();
int headlessWaitCount();

} // namespace kelvo
