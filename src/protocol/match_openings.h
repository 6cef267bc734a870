// The openings a match plays: by default the balanced named openings that
// ship with Kelvo (data/match-openings.txt, one move list a line, made by
// tools/kelvo_build_openings.cpp), or any file of games in a format the
// interchange reads -- move lists, GGF (a set-up start included), ... --
// each game's moves being one opening.
#pragma once

#include <string>
#include <vector>

#include "interchange/portable_game.h"

namespace kelvo {

// The openings of `path` ("" for the shipped ones) into `openings`: "" when
// read, else "FILE:LINE:COLUMN: what is wrong" (or "FILE: what").
std::string readOpenings(const std::string& path, std::vector<PortableGame>& openings);

} // namespace kelvo
