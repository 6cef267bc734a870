// Signal handlers of the machine backend. Every handler only sets flags,
// writes to the wake-up pipe and, on the way out, restores the terminal
// with async-signal-safe calls; the real work happens in normal context.
#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/terminal.h"

namespace kelvo {

namespace {

int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t quitting = 0;

void wake() {
    if (wakePipe[1] < 0) return;
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], "!", 1);
    errno = saved;
}

// Ends the process as the signal would have, with the terminal restored.
[[noreturn]] void endBySignal(int signal) {
    restoreTerminalFromSignal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    _exit(128 + signal);
}

// Whether the process runs in the background of its terminal, where the
// terminal stops it (SIGTTOU) as soon as it takes or draws on it: an
// orderly quit could never go on there.
bool inBackground() {
    const pid_t foreground = tcgetpgrp(0);
    return foreground > 0 && foreground != getpgrp();
}

void onQuitSignal(int signal) {
    if (quitting || !quitHandlerInstalled() || inBackground()) endBySignal(signal);
    quitting = 1;
    requestQuit();
    wake();
}

void onCrashSignal(int signal) {
    endBySignal(signal);
}

void onResize(int) {
    resized = 1;
    wake();
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

void onStop(int signal) {
    // Give the terminal back in the state the shell expects, then stop for
    // real; the terminal is taken again on the way back.
    const int saved = errno;
    restoreTerminalFromSignal();
    // The default action, with the signal let through: inside its handler
    // it is blocked, and a blocked stop signal stays pending instead of
    // stopping -- it would come straight back to this handler once it
    // returned, again and again.
    install(signal, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(signal);
    // Continued: the handler again, as at start; the signal is blocked
    // again when the handler returns.
    install(signal, onStop, SA_RESTART);
    resumed = 1;
    wake();
    errno = saved;
}

// Continued after a stop this program did not see coming (SIGSTOP): the
// terminal is taken again and the screen repainted all the same.
void onContinue(int) {
    resumed = 1;
    wake();
}

} // namespace

void installMachineSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (pipe(wakePipe) == 0) {
        for (const int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        wakePipe[0] = wakePipe[1] = -1;
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) install(signal, onQuitSignal, 0);
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        install(signal, onCrashSignal, SA_RESETHAND | SA_NODEFER);
    install(SIGWINCH, onResize, SA_RESTART);
    install(SIGTSTP, onStop, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
}

int signalWakeFd() {
    return wakePipe[0];
}

void drainSignalWakeups() {
    if (wakePipe[0] < 0) return;
    char buffer[64];
    while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
    // An orderly quit that was asked for has been or is being served; a
    // later signal asks again.
    quitting = 0;
}

bool takeTerminalResized() {
    if (!resized) return false;
    resized = 0;
    return true;
}

bool takeTerminalResumed() {
    if (!resumed) return false;
    resumed = 0;
    return true;
}

} // namespace kelvo
