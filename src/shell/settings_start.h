// SOLK.CFG read at start-up, with what it asks of the screen.
#pragma once

#include "files/settings.h"

namespace kelvo {

// Defaults, then SOLK.CFG when it holds 14 bytes (loadSettings); when the
// file asks for the console, the console is the user's choice
// (chooseConsole: graphics off when they are on).
void readSettings();

} // namespace kelvo
