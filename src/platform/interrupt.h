// Ctrl-C for a tool that works in the background of a terminal rather than
// on its screen (kelvo-review): the first SIGINT, SIGTERM or SIGHUP only
// raises a flag that the tool polls, so that it can stop its workers and
// print what is done; a second one ends the process at once.
#pragma once

namespace kelvo {

// Installs the handlers (once).
void catchInterrupts();
// Whether an interrupt arrived since catchInterrupts.
bool interruptRequested();

} // namespace kelvo
