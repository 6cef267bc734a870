// The signals of the machine backend. Quit signals (SIGINT, SIGTERM,
// SIGHUP) ask for an orderly end; a second one, or one that comes while no
// quit handler is installed, ends the process at once with the terminal
// restored. Crash signals restore the terminal and end the process with
// their default action. SIGWINCH and a resume after Ctrl-Z (or any stop)
// are noted for the terminal to act on in normal context.
#pragma once

namespace kelvo {

// Installs the handlers (once) and the wake-up pipe.
void installMachineSignals();
// Readable when a signal arrived since the last drainSignalWakeups; -1
// before installation.
int signalWakeFd();
void drainSignalWakeups();

// Set by SIGWINCH, taken by the terminal when it paints.
bool takeTerminalResized();
// Set when the process continues after a stop (Ctrl-Z or SIGTSTP, then fg
// or SIGCONT; also after SIGSTOP).
bool takeTerminalResumed();

} // namespace kelvo
