// The terminal as the console: the CellGrid shown through ncurses as
// UTF-8 with normal and inverse cells (light grey on black and black on
// light grey, as on the console it stands for), and the raw input bytes for the key
// decoder. The terminal is taken (curses mode) only while it shows the
// console and released while the window shows the graphics.
#pragma once

#include <string>

#include "platform/cell_grid.h"
#include "platform/key_decoder.h"

namespace kelvo {

class Terminal {
  public:
    // Whether standard input and output are a terminal that can place the
    // cursor (TERM names a known type that has cursor addressing); when not,
    // why, for the user.
    static bool present(std::string& why);

    // Enters curses mode (the first time: starts ncurses); false when the
    // terminal cannot be driven.
    bool take();
    // Leaves curses mode: the shell's screen comes back.
    void release();
    bool taken() const { return taken_; }
    // Whether the terminal reports the mouse (xterm-style reporting).
    bool hasMouse() const;

    // Shows the changed rows of the grid (all of them after a resize); a
    // terminal smaller than 80 x 24 shows a notice instead until enlarged.
    void paint(CellGrid& grid);
    // Whether the notice is up: the program is not seen, so what is typed
    // meanwhile is not for it.
    bool tooSmall() const { return taken_ && noticeShown_; }
    // Feeds what the keyboard sent, without waiting.
    void readInput(KeyDecoder& decoder);
    int inputFd() const { return 0; }
    void bell();
    // Releases the terminal and ends ncurses.
    void shutdown();

  private:
    void showTooSmallNotice();

    // Whether the two attributes are drawn in explicit colours (else in
    // reverse video).
    bool coloured_ = false;
    bool started_ = false;
    bool taken_ = false;
    bool noticeShown_ = false;
};

// Whether the descriptor is a terminal (the tools colour their output and
// show progress only there).
bool isTerminal(int descriptor);

// Puts the terminal back as the shell had it: mouse reporting off, the
// normal screen and cursor, the saved terminal modes. Async-signal-safe;
// does nothing unless the terminal is taken.
void restoreTerminalFromSignal();

} // namespace kelvo
