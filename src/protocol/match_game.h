// One game of a match: from an opening, the two engines asked for their
// moves in turn, every answer checked with the game's rules. A side with
// no move passes without being asked. An illegal move, an answer missing
// after the time allowed, an answer that cannot be read or an engine that
// ends loses the game for that engine, with the reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interchange/portable_game.h"
#include "protocol/match_engine.h"

namespace kelvo {

// What a ply of a match game carries beside its square: the mover's own
// evaluation and the seconds it took (none for the opening's plies and
// the passes the match made).
struct PlyNote {
    std::optional<double> eval;
    std::optional<double> seconds;
};

struct MatchGame {
    PortableGame game;          // the opening's start, its plies and the engines'
    std::vector<PlyNote> notes; // one per ply
    // Black's discs minus White's with the empty squares to the winner, or
    // ±64 for the side that did not forfeit.
    int result = 0;
    // The side that lost by forfeit, and why (EMPTY when none did).
    Colour forfeited = EMPTY;
    bool timeLoss = false;
    std::string reason;
};

// Plays out the game from `opening`, `black` and `white` moving for their
// colours, each answer awaited at most `moveMilliseconds`.
MatchGame playMatchGame(const PortableGame& opening, MatchEngine& black, MatchEngine& white,
                        int moveMilliseconds);

} // namespace kelvo
