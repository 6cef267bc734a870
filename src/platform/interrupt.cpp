// The interrupt flag: the handler sets it and does nothing else; a second
// signal finds it set, ends the children's process groups and takes the
// default action.
#include "platform/interrupt.h"

#include <csignal>
#include <initializer_list>

#include "platform/child_process.h"

namespace kelvo {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int signal) {
    if (interrupted) {
        // Ending at once: the children's process groups go first.
        killChildGroupsNow();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    interrupted = 1;
}

} // namespace

void catchInterrupts() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

bool interruptRequested() {
    return interrupted != 0;
}

} // namespace kelvo
