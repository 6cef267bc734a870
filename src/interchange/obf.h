// OBF position lines, as Edax and the FFO endgame suites write them:
// 64 characters a1 b1 .. h1, a2 .. h8 (X black, O white, - empty), a blank,
// the side to move, then ';' and "MOVE:SCORE;" items; "%" begins a
// comment, and a line that starts with it is one. A position is read as a
// set-up game with no moves; its comment, if any, is its title.
#pragma once

#include <istream>
#include <ostream>
#include <vector>

#include "interchange/game_reader.h"
#include "interchange/text_input.h"

namespace kelvo {

class ObfReader : public GameReader {
  public:
    explicit ObfReader(std::istream& in) : lines_(in) {}
    bool next(PortableGame& game) override;

  private:
    LineReader lines_;
    std::string line_;
};

// The exact final disc difference for the side to move after a move (0 a
// pass), with perfect play and the empty squares to the winner.
struct MoveScore {
    int square = 0;
    int score = 0;
};

// The game's final position as one line, with the scores (in the order
// given) when there are any, and the title as a comment.
void writeObf(std::ostream& out, const PortableGame& game, const std::vector<MoveScore>& scores);

} // namespace kelvo
