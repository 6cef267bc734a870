// Raw input: one poll of keyboard and mouse that never waits, the text cell
// under the pointer, the clock in seconds and the beep.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace kelvo {

extern int16_t mouseColumn, mouseRow; // cell under the pointer at the last poll; 0 when none
extern int16_t lastButtons;

// One poll: a key (ASCII, or 256 + scan code), a mouse-button change to a
// non-empty set (0x200 | bits), or 0 when nothing happened.
KeyCode readInput();
int32_t clockSeconds();
void beep();

void resetInputState();

} // namespace kelvo
