// The games file as the user meets it: the full-screen browser of the 500
// slots, reading and writing one game (the slot conversion is the game's).
#pragma once

#include <cstdint>

#include "game/game_slot.h"
#include "screen/keys.h"

namespace kelvo {

int chooseGameSlot(); // slot 0..499, or -1
KeyCode gameListKey(KeyCode key);
void readGame(int slot);
void writeGame(int slot);

} // namespace kelvo
