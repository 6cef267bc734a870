// The games file as the user meets it: the full-screen browser of the 500
// slots, reading and writing one game, and the conversion between a
// 112-byte record and the game record.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace kelvo {

int chooseGameSlot(); // slot 0..499, or -1
KeyCode gameListKey(KeyCode key);
void readGame(int slot);
void writeGame(int slot);
// Loads a record into the game; false (game untouched) when it is not sound.
bool recordToGame(const uint8_t* record);
void gameToRecord(uint8_t* record);

} // namespace kelvo
