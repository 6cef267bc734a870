// What the terminal database says of a terminal type: whether the program
// can draw its screen on it, which takes cursor addressing.
#pragma once

#include <string>

namespace kelvo {

// Whether TERM names a terminal type that can place the cursor; when not,
// why, for the user ("TERM is not set", "the terminal TERM=dumb cannot
// place the cursor", ...).
bool terminalTypeUsable(const char* term, std::string& why);

} // namespace kelvo
