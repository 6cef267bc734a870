// Stable discs: discs that no sequence of moves can flip any more. The
// solver uses the opponent's count to bound the mover's score from above
// (at most 64 - 2 x stable), and stops a search where that bound cannot
// reach the window.
#pragma once

#include "analysis/bitboard.h"

namespace kelvo::analysis {

// A subset of the stable discs of `own` (the ones this analysis proves):
// edge discs that no play along their edge can flip, then, growing from
// them, discs that along each of their four lines either sit on a full
// line or touch a stable disc of their own colour.
Bitboard stableDiscs(Bitboard own, Bitboard opponent);

} // namespace kelvo::analysis
