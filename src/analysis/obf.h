// OBF, the one-line position format of endgame test suites:
//
//   board side [; {move:score;}] [%comment]      or   %comment
//
// board: 64 characters A1 B1 .. H1, A2 .. H8 (X black, O white, - empty;
// b * also black, w also white, . also empty, either case); side: X or O
// (B or W), the side to move; then, after a ';', the known scores of the
// moves as MOVE:SCORE; items (PS or PA for a pass), or a single SCORE;.
// Scores are the mover's final disc difference with perfect play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/position.h"
#include "analysis/solver.h"

namespace kelvo::analysis {

struct ObfRecord {
    Position position; // for the side to move
    bool blackToMove = true;
    // The scores the line gives, in its order: one per move, or a single
    // one with move -1 when the line gives the position's score only.
    std::vector<MoveScore> scores;
};

enum class ObfLine { POSITION, NOTHING, MALFORMED };

// Reads one line (without its line end; a trailing '\r' is allowed).
// NOTHING for a blank line or a comment; MALFORMED with the 1-based column
// and what is wrong there.
ObfLine readObfLine(std::string_view line, ObfRecord& record, int& column, std::string& error);

// The line of a position (board and side, no scores).
std::string writeObfLine(const Position& position, bool blackToMove);

} // namespace kelvo::analysis
