// The ncurses terminal. Output: each dirty row of the CellGrid is written
// cell by cell as wide characters (CP437 translated to Unicode) in one of
// two colour pairs, light grey on black or black on light grey, then
// refreshed. The colours are explicit so that a terminal with a light
// theme shows the same picture as a dark one; a terminal without colours
// gets A_NORMAL and A_REVERSE. Input: bytes read straight from
// the terminal in non-blocking mode and decoded by our KeyDecoder; keypad
// translation is off so that ncurses never swallows a sequence. cbreak, not
// raw: Ctrl-C still raises SIGINT, which asks for an orderly end.
#include "platform/terminal.h"

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/signals.h"
#include "platform/terminal_type.h"

namespace kelvo {

namespace {

constexpr int MINIMUM_COLUMNS = 80;
// Row 25 is never drawn on by the program's screens, so 24 rows will do;
// it is shown when the terminal has it.
constexpr int MINIMUM_ROWS = 24;

// The colour pairs of the two attributes.
constexpr short PAIR_NORMAL = 1, PAIR_INVERSE = 2;

// Turns the mouse reports on: button presses and releases (1000) in the
// SGR format (1006), which has no 223-column limit.
constexpr char MOUSE_ON[] = "\033[?1000h\033[?1006h";
constexpr char MOUSE_OFF[] = "\033[?1006l\033[?1000l";

// What a signal handler needs to give the terminal back: filled in normal
// context when ncurses starts, read only from the handler.
struct termios savedModes;
volatile std::sig_atomic_t modesSaved = 0;
volatile std::sig_atomic_t terminalTaken = 0;
char restoreSequence[256];
size_t restoreLength = 0;

void writeAll(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(1, bytes, length);
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

void appendCapability(std::string& out, const char* name) {
    char* value = tigetstr(name);
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) out += value;
}

// ncursesw prints wide characters only in a UTF-8 locale. Without LANG (as
// under cron, CI or a bare tmux) the C locale is ASCII, so fall back to
// C.UTF-8. Only the character type is set: numbers keep the C format.
void useUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr) return;
    }
}

// Ctrl-S and Ctrl-Q are keys while the program has the terminal, not flow
// control: with it on, Ctrl-S stops all output, and the program blocks in
// its next write until Ctrl-Q, deaf even to SIGTERM. Saved as the mode
// curses returns to after a stop; the shell gets its own modes back.
void withoutFlowControl() {
    struct termios modes;
    if (tcgetattr(0, &modes) != 0 || (modes.c_iflag & IXON) == 0) return;
    modes.c_iflag &= ~IXON;
    if (tcsetattr(0, TCSANOW, &modes) == 0) def_prog_mode();
}

} // namespace

bool isTerminal(int descriptor) {
    return isatty(descriptor) == 1;
}

bool Terminal::present(std::string& why) {
    if (isatty(0) != 1 || isatty(1) != 1) {
        why = "standard input and output are not a terminal";
        return false;
    }
    // Without cursor addressing ncurses would write the screen's texts one
    // after the other on a line: such a terminal is no console.
    return terminalTypeUsable(std::getenv("TERM"), why);
}

bool Terminal::hasMouse() const {
    // The Linux virtual console and dumb terminals do not report the mouse.
    const char* term = std::getenv("TERM");
    if (term == nullptr) return true;
    return std::strncmp(term, "linux", 5) != 0 && std::strcmp(term, "dumb") != 0;
}

bool Terminal::take() {
    if (taken_) return true;
    if (!started_) {
        useUtf8Locale();
        if (tcgetattr(0, &savedModes) == 0) modesSaved = 1;
        // present() has checked TERM.
        SCREEN* screen = newterm(std::getenv("TERM"), stdout, stdin);
        if (screen == nullptr) return false;
        set_term(screen);
        started_ = true;
        // Light grey is colour 7 of eight; of 256, the fixed grey 248
        // (#A8A8A8) and black 16, which no colour theme redefines.
        if (has_colors() && start_color() == OK) {
            const bool many = COLORS >= 256;
            const short grey = many ? 248 : COLOR_WHITE, black = many ? 16 : COLOR_BLACK;
            coloured_ = init_pair(PAIR_NORMAL, grey, black) == OK &&
                        init_pair(PAIR_INVERSE, black, grey) == OK;
            // Cleared cells, beyond the 80 x 25 too, are black.
            if (coloured_) bkgdset(' ' | COLOR_PAIR(PAIR_NORMAL));
        }
        std::string restore = MOUSE_OFF;
        appendCapability(restore, "op");
        appendCapability(restore, "sgr0");
        appendCapability(restore, "cnorm");
        appendCapability(restore, "rmcup");
        restoreLength = std::min(restore.size(), sizeof restoreSequence);
        std::memcpy(restoreSequence, restore.data(), restoreLength);
    } else {
        reset_prog_mode();
    }
    cbreak();
    noecho();
    nonl();
    withoutFlowControl();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, TRUE);
    curs_set(0);
    // What was typed while the window had the input is not for us.
    tcflush(0, TCIFLUSH);
    clearok(curscr, TRUE);
    refresh();
    if (hasMouse()) writeAll(MOUSE_ON, sizeof MOUSE_ON - 1);
    taken_ = true;
    terminalTaken = 1;
    noticeShown_ = false;
    return true;
}

void Terminal::release() {
    if (!taken_) return;
    terminalTaken = 0;
    taken_ = false;
    if (hasMouse()) writeAll(MOUSE_OFF, sizeof MOUSE_OFF - 1);
    erase();
    refresh();
    endwin();
}

void Terminal::paint(CellGrid& grid) {
    if (!taken_) return;
    // Step 1. A resize, or the way back from Ctrl-Z: repaint everything.
    if (takeTerminalResumed()) {
        // The stop gave the terminal back behind ncurses' back; leaving and
        // re-entering curses mode brings its modes and screen back.
        endwin();
        clearok(curscr, TRUE);
        refresh();
        if (hasMouse()) writeAll(MOUSE_ON, sizeof MOUSE_ON - 1);
        terminalTaken = 1;
        grid.markAllDirty();
    }
    if (takeTerminalResized()) {
        struct winsize size;
        if (ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resizeterm(size.ws_row, size.ws_col);
        clearok(curscr, TRUE);
        erase();
        grid.markAllDirty();
        noticeShown_ = false;
    }
    // Step 2. Too small: the notice, and the rows stay dirty for later.
    if (LINES < MINIMUM_ROWS || COLS < MINIMUM_COLUMNS) {
        if (!noticeShown_) showTooSmallNotice();
        return;
    }
    if (noticeShown_) {
        noticeShown_ = false;
        erase();
        grid.markAllDirty();
    }
    // Step 3. The changed rows.
    const uint32_t dirty = grid.takeDirtyRows();
    if (dirty == 0) return;
    const int rows = std::min(CellGrid::ROWS, LINES);
    for (int row = 1; row <= rows; ++row) {
        if (!(dirty & (1u << (row - 1)))) continue;
        for (int column = 1; column <= CellGrid::COLUMNS; ++column) {
            const Cell cell = grid.at(column, row);
            wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), 0};
            cchar_t shown;
            const bool inverse = (cell.attribute & 0x70) != 0;
            if (coloured_)
                setcchar(&shown, text, A_NORMAL, inverse ? PAIR_INVERSE : PAIR_NORMAL, nullptr);
            else
                setcchar(&shown, text, inverse ? A_REVERSE : A_NORMAL, 0, nullptr);
            mvadd_wch(row - 1, column - 1, &shown);
        }
    }
    refresh();
}

void Terminal::showTooSmallNotice() {
    erase();
    const char* notice[] = {"Terminal trop petit : 80 x 24 au moins.",
                            "Terminal too small: 80 x 24 at least."};
    for (int i = 0; i < 2 && i < LINES; ++i) mvaddnstr(i, 0, notice[i], COLS);
    refresh();
    noticeShown_ = true;
}

void Terminal::readInput(KeyDecoder& decoder) {
    if (!taken_) return;
    // In cbreak mode a read returns what is there once a byte is; poll first
    // so that it never blocks.
    struct pollfd input = {0, POLLIN, 0};
    while (poll(&input, 1, 0) == 1 && (input.revents & POLLIN)) {
        unsigned char buffer[256];
        const ssize_t count = read(0, buffer, sizeof buffer);
        if (count <= 0) break;
        for (ssize_t i = 0; i < count; ++i) decoder.feed(buffer[i]);
        if (count < static_cast<ssize_t>(sizeof buffer)) break;
    }
}

void Terminal::bell() {
    if (isatty(1) == 1) writeAll("\a", 1);
}

void Terminal::shutdown() {
    release();
    if (started_) {
        // The saved modes are those the shell gave us.
        if (modesSaved) tcsetattr(0, TCSANOW, &savedModes);
    }
}

void restoreTerminalFromSignal() {
    if (!terminalTaken) return;
    terminalTaken = 0;
    // From the background the terminal would stop this process for writing
    // to it or setting its modes (SIGTTOU), for good when that came with a
    // SIGTERM: the signal is held back while the terminal is given back.
    sigset_t hold, before;
    sigemptyset(&hold);
    sigaddset(&hold, SIGTTOU);
    sigprocmask(SIG_BLOCK, &hold, &before);
    writeAll(restoreSequence, restoreLength);
    if (modesSaved) tcsetattr(0, TCSANOW, &savedModes);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

} // namespace kelvo
