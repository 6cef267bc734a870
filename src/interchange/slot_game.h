// Games in and out of the slots of the games file, through the game's own
// slot conversion (game/game_slot.h), and the names of the slots as the
// games browser shows them: page letter and row, A00 .. Y19.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/game_file.h"
#include "interchange/portable_game.h"

namespace kelvo {

// "A00" .. "Y19" for slots 0..499.
std::string slotName(int slot);
// The slot a name stands for (either case), or -1.
int slotOfName(std::string_view name);

enum class SlotState {
    EMPTY,   // never written: all zero
    GAME,    // a record the game loads
    DAMAGED, // neither: the game refuses to load it
};
SlotState slotState(const uint8_t record[GAME_RECORD_SIZE]);

// The game a slot holds, with its title and, when the title reads
// "Black - White", the players: "" or what is wrong with the record.
std::string slotToGame(const uint8_t record[GAME_RECORD_SIZE], PortableGame& game);

// A game as a slot record: its title (or one made from its names) in
// CP437, the plies, the set-up flag when it does not start from the
// initial position, and the settings of a two-player game at the default
// level, so that loading it lets both sides be played by hand.
struct SlotRecord {
    std::string error; // "" when the record was made
    bool titleCut = false;
    bool titleReplaced = false;
};
SlotRecord gameToSlot(const PortableGame& game, uint8_t record[GAME_RECORD_SIZE]);

// The title of a game: its own, else "Black - White, Event Year" from what
// is known of it (the players, or at least the event), else "".
std::string gameTitle(const PortableGame& game);
// The event and the year as a title shows them ("World Championship
// 1999"): either alone when the other is unknown, "" when both are.
std::string eventAndYear(const PortableGame& game);

} // namespace kelvo
