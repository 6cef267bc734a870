// The transcript grid players print: an 8 x 8 diagram in which each square
// holds the number of the move that put a disc there (1..60, passes take
// no number) and the start discs show as X and O.
//
//       a  b  c  d  e  f  g  h
//    1  -  -  -  -  -  -  -  -
//    ...
//    4  -  -  3  O  X  -  -  -
//    5  -  -  -  X  O  1  -  -
//
// Read as players paste it: with or without the letters above and the row
// numbers beside, cells apart by blanks or '|', black start discs X or *,
// white O, empty squares -, . or 0; with no start disc at all the initial
// position is meant. Black moves first unless move 1 is White's only.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "interchange/game_reader.h"
#include "interchange/text_input.h"

namespace kelvo {

class GridReader : public GameReader {
  public:
    explicit GridReader(std::istream& in) : lines_(in) {}
    bool next(PortableGame& game) override;

  private:
    bool nextLine();

    LineReader lines_;
    std::string line_;
};

void writeTranscriptGrid(std::ostream& out, const PortableGame& game);

} // namespace kelvo
