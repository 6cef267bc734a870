// The players of the games database: entry 0 stands for a game without a
// recorded name, entries 1..19 are the players who appear most in its games.
// Written by kelvo-build-database together with data/SOLK.OVR, whose records
// refer to these entries: rebuild the two together rather than edit this.
#include "database/database.h"

namespace kelvo {

const char* const playerNames[PLAYER_COUNT] = {
    playerNameCp437(0, "???"),
    playerNameCp437(1, "Tastet Marc"),
    playerNameCp437(2, "Leader Imre"),
    playerNameCp437(3, "Kashiwabara Takuji"),
    playerNameCp437(4, "Shaman David"),
    playerNameCp437(5, "Berg Matthias"),
    playerNameCp437(6, "Feldborg Karsten"),
    playerNameCp437(7, "Brightwell Graham"),
    playerNameCp437(8, "v/d Biggelaar Nicky"),
    playerNameCp437(9, "Marconi Francesco"),
    playerNameCp437(10, "Voracek Miroslav"),
    playerNameCp437(11, "Suekuni Makoto"),
    playerNameCp437(12, "Rose Brian"),
    playerNameCp437(13, "Seeley Ben"),
    playerNameCp437(14, "Vallund Henrik"),
    playerNameCp437(15, "Tamenori Hideshi"),
    playerNameCp437(16, "Andriani Bintsa"),
    playerNameCp437(17, "Aunchulee Piyanat"),
    playerNameCp437(18, "Takanashi Yusuke"),
    playerNameCp437(19, "Fu Jacky"),
};

} // namespace kelvo
