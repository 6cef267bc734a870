// The machine backend: the terminal shows the console, an SDL window the
// graphics surface. Which of them exist is probed at start; the terminal
// is taken (ncurses started) only when the console is first shown, and
// handed back to the shell while the window is open, so the program can go
// from the window to the terminal and back at run time.
#include <chrono>
#include <cstdlib>
#include <deque>
#include <poll.h>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/key_decoder.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/window.h"

namespace kelvo {

namespace {

int64_t monotonicMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the user can do when neither a terminal nor a display is there.
constexpr const char* ADVICE = "Start Kelvo in a terminal such as xterm, or on a desktop.";

// Kept after the backend stops, for the line that follows the start-up error.
std::string problem;

class MachineBackend : public Backend {
  public:
    bool start(ScreenChoice choice) {
        choice_ = choice;
        // A screen the choice leaves out is not even probed.
        terminalPresent_ = choice != ScreenChoice::WINDOW && Terminal::present(noTerminal_);
        displayPresent_ = choice != ScreenChoice::TERMINAL && window_.probe();
        if (terminalPresent_ || displayPresent_) return true;
        if (choice == ScreenChoice::WINDOW)
            problem = "no window can open: " + window_.problem() + ".";
        else if (choice == ScreenChoice::TERMINAL)
            problem = "no terminal: " + noTerminal_ + ". Start Kelvo in a terminal such as xterm.";
        else
            problem = "no terminal: " + noTerminal_ + "; no display: " + window_.problem() + ". " +
                      ADVICE;
        return false;
    }

    // A program started from the desktop has only the window: no console.
    bool consoleAvailable() override { return terminalPresent_; }
    void bell() override {
        // A window has no bell of its own; the terminal it was started from
        // rings.
        if (terminalPresent_) terminal_.bell();
    }

    Adapter adapter() override { return displayPresent_ ? Adapter::VGA : Adapter::NONE; }
    // Whether a display is reachable is a matter of the session, not of
    // the machine.
    bool graphicsMayComeLater() override { return true; }

    bool openGraphics(Adapter) override {
        if (!displayPresent_) return false;
        const PixelSurface& surface = graphicsSurface();
        if (!window_.open(surface.width(), surface.height())) {
            if (choice_ == ScreenChoice::WINDOW)
                problem = "the window would not open: " + window_.problem() + ".";
            else if (!terminalPresent_)
                problem = "no terminal: " + noTerminal_ +
                          "; the window would not open: " + window_.problem() + ". " + ADVICE;
            return false;
        }
        // The window takes the input; an offscreen one leaves it to the
        // terminal.
        if (window_.hasInput()) terminal_.release();
        return true;
    }

    void closeGraphics() override {
        window_.close();
        // The console comes back wholly: it is repainted.
        consoleGrid().markAllDirty();
    }

    bool pollKey(uint8_t& ascii, uint8_t& scan) override {
        pump();
        if (keys_.empty()) return false;
        ascii = keys_.front().first;
        scan = keys_.front().second;
        keys_.pop_front();
        return true;
    }

    bool resetMouse() override {
        mouse_.clear();
        pointer_.buttons = 0;
        // The window always has a mouse; the terminal when it reports one.
        return displayPresent_ || (terminalPresent_ && terminal_.hasMouse());
    }

    void readMouse(int& x, int& y, int& buttons) override {
        // One change of the buttons per read, so that a quick click is seen
        // pressed and then released.
        if (!mouse_.empty()) {
            pointer_ = mouse_.front();
            mouse_.pop_front();
        }
        x = pointer_.x;
        y = pointer_.y;
        buttons = pointer_.buttons;
    }

    void waitForInput(int milliseconds) override {
        present();
        pump();
        if (!keys_.empty() || !mouse_.empty() || milliseconds <= 0) return;
        if (windowHasInput()) {
            WindowInput input{keys_, mouse_, pointer_};
            window_.wait(milliseconds, input);
            drainSignalWakeups();
        } else {
            // The terminal and the signals' wake-up pipe; a lone ESC waits
            // only as long as the decoder needs to tell it from a sequence.
            int timeout = milliseconds;
            const int escape = decoder_.millisecondsToTimeout();
            if (escape >= 0 && escape < timeout) timeout = escape;
            struct pollfd fds[2];
            int count = 0;
            if (terminal_.taken()) fds[count++] = {terminal_.inputFd(), POLLIN, 0};
            if (signalWakeFd() >= 0) fds[count++] = {signalWakeFd(), POLLIN, 0};
            const int ready = poll(fds, static_cast<nfds_t>(count), timeout);
            if (ready > 0 && terminal_.taken() &&
                (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
                // The terminal went away: end in order, never spin on it.
                terminalGone();
            }
            drainSignalWakeups();
        }
        pump();
        present();
    }

    void present() override {
        if (graphicsOpen()) {
            window_.present(graphicsSurface());
            // Behind an offscreen window the terminal stays in use.
            if (window_.hasInput() || !terminalPresent_) return;
        }
        if (!terminalPresent_) return;
        if (!terminal_.taken() && !terminal_.take()) {
            terminalGone();
            return;
        }
        terminal_.paint(consoleGrid());
    }

    // At exit only the terminal matters: the window goes with the process,
    // and talking to the display then may hang if the display is what
    // ended the process.
    void releaseTerminal() { terminal_.shutdown(); }

    void stop() override {
        window_.shutdown();
        terminal_.shutdown();
        keys_.clear();
        mouse_.clear();
        decoder_.reset();
        displayPresent_ = terminalPresent_ = false;
    }

  private:
    // Input comes from the window while it is open on a real display.
    bool windowHasInput() const { return window_.hasInput(); }

    void pump() {
        if (windowHasInput()) {
            WindowInput input{keys_, mouse_, pointer_};
            window_.pump(input);
            return;
        }
        if (!terminal_.taken()) return;
        // The time since the last look counts before the new bytes: an ESC
        // that arrives now still gets its full delay for the rest of its
        // sequence.
        const int64_t now = monotonicMilliseconds();
        decoder_.elapse(static_cast<int>(std::min<int64_t>(now - lastPump_, 1000)));
        lastPump_ = now;
        terminal_.readInput(decoder_);
        DecodedInput input;
        while (decoder_.take(input)) {
            if (terminal_.tooSmall()) continue;
            if (input.kind == DecodedInput::KEY) {
                keys_.emplace_back(input.ascii, input.scan);
            } else {
                mouse_.push_back({input.x, input.y, input.buttons});
            }
        }
    }

    void terminalGone() {
        terminalPresent_ = false;
        requestQuit();
    }

    ScreenChoice choice_ = ScreenChoice::EITHER;
    bool terminalPresent_ = false, displayPresent_ = false;
    std::string noTerminal_;
    Terminal terminal_;
    Window window_;
    KeyDecoder decoder_;
    int64_t lastPump_ = monotonicMilliseconds();
    std::deque<std::pair<uint8_t, uint8_t>> keys_;
    std::deque<MouseState> mouse_;
    MouseState pointer_;
};

MachineBackend machine;

} // namespace

const char* machineProblem() {
    return problem.c_str();
}

bool startMachinePlatform(ScreenChoice choice) {
    activateBackend(nullptr);
    problem.clear();
    installMachineSignals();
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
        // However the program ends through exit, the terminal is restored.
        std::atexit([] { machine.releaseTerminal(); });
        exitHookInstalled = true;
    }
    if (!machine.start(choice)) return false;
    activateBackend(&machine);
    return true;
}

} // namespace kelvo
