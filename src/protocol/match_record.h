// The games of a match in GGF, as NBoard reads them: the players named by
// their command lines, every move with the mover's evaluation and its
// time, every pass written, and a game lost by forfeit marked in RE (":t"
// for time, ":r" otherwise) with the reason in CO.
#pragma once

#include <string>

#include "protocol/match_game.h"

namespace kelvo {

// One game, one line (with its line end). `date` goes into DT.
std::string matchGameText(const MatchGame& game, const std::string& black, const std::string& white,
                          const std::string& date);

} // namespace kelvo
