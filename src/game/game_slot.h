// The conversion between a 112-byte slot of the games file and the game
// record: the game read from a slot, and the current game as a slot.
#pragma once

#include <cstdint>

namespace kelvo {

// Loads a record into the game; false (game untouched) when it is not sound.
bool recordToGame(const uint8_t* record);
// The current game as a record; the title bytes stay as they are.
void gameToRecord(uint8_t* record);

} // namespace kelvo
