// Where the games to review come from: a slot of the games file, the
// games of any file that the format readers take (GGF, transcripts, WTHOR
// with the names beside it, OBF and grids have no games to review), or a
// move list given as text. Every game comes replayed with the game's
// rules; a bad one is refused with FILE:LINE:COLUMN and what is wrong.
#pragma once

#include <string>
#include <vector>

#include "interchange/portable_game.h"

namespace kelvo {

// Exit statuses: I/O (and usage), bad input.
constexpr int SOURCE_IO = 1;
constexpr int SOURCE_BAD = 2;

// "" when read, else the message and its exit status in `status`.
struct SourceResult {
    std::string problem;
    int status = 0;
    bool ok() const { return problem.empty(); }
};

// The game in `slot` (0..499) of the games file at `path`.
SourceResult readSlotGame(const std::string& path, int slot, PortableGame& game);

// Every game of the file, in its order; `names` gets a name for each
// ("FILE #N", or FILE alone for a file of one game).
SourceResult readGamesOfFile(const std::string& path, std::vector<PortableGame>& games,
                             std::vector<std::string>& names);

// A move list ("f5d6c3", "f5 d6 c3", "1. f5 d6 2. c3"), from the initial
// position; `where` names it in a message (e.g. "the move list").
SourceResult readMoveList(const std::string& text, const std::string& where, PortableGame& game);

} // namespace kelvo
