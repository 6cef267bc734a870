// The WTHOR files of the French Othello Federation -- the tournament games
// the data builders make SOLK.OVR and SOLK.BIB from -- and the replay that
// turns a WTHOR game into the canonical form the program stores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

constexpr int WTHOR_MOVES = 60;

struct WthorGame {
    int year = 0;       // of the WTH_YYYY.wtb file
    int number = 0;     // position in that file, from 0
    int tournament = 0; // index into WthorBase::tournaments
    int black = 0;      // index into WthorBase::players
    int white = 0;
    int blackCount = 0;              // Black's final disc count, empty squares to the winner
    uint8_t moves[WTHOR_MOVES] = {}; // 10 x row + column, 0 after the last
};

struct WthorBase {
    std::vector<std::string> players;     // UTF-8; entry 0 is "???"
    std::vector<std::string> tournaments; // UTF-8
    std::vector<WthorGame> games;         // by year, then in file order
};

// Reads WTHOR.JOU, WTHOR.TRN and every WTH_YYYY.wtb of the folder, years
// in increasing order. False when a file is missing or malformed.
bool readWthorBase(const std::string& folder, WthorBase& base);

// Replays the moves (0 ends them) from the initial position on the game
// record, passing for a side that has no move, and writes the game in
// canonical form with the passes left out into out (0 after the last).
// Returns the number of moves, or -1 when a move is not legal. Leaves the
// game record holding the replayed game.
int canonicalGame(const uint8_t moves[WTHOR_MOVES], uint8_t out[WTHOR_MOVES]);

// A Latin-1 name as UTF-8.
std::string latin1ToUtf8(const std::string& latin1);

} // namespace kelvo
