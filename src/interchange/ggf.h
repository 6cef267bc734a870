// GGF, the Generic Game Format of the game servers and NBoard:
// "(;GM[Othello]PC[..]DT[..]PB[..]PW[..]RE[..]TY[8]BO[8 <64 squares> *]
// B[F5]W[D6]...;)", one game a line or several on one line.
//
// Reading: the tags GM, PC (the place or tournament), DT, PB, PW, TY (the
// game type, kept as written), RE (a disc count, or a komi game's score),
// KM (komi), BO, B and W are understood, any other tag is skipped; blanks
// between tags, the match count "1 " or "2 " before a game, and
// evaluations and times after a move ("F5/1.00/2.5") are allowed; a pass
// the file leaves out is supplied. Only 8 x 8 boards.
// Writing follows what NBoard's strict reader asks: GM[Othello] spelled
// so, no blanks, TY present, every pass an explicit PA move; PC is the
// game's tournament or "Kelvo" for none, KM follows BO as on the servers.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "interchange/game_reader.h"
#include "interchange/text_input.h"

namespace kelvo {

// The longest tag value read (a comment may be long; a board is 70 bytes).
constexpr size_t MAX_GGF_VALUE = 65536;
// The most move tags one game may hold: 60 moves and their passes fit.
constexpr size_t MAX_GGF_MOVES = 256;

class GgfReader : public GameReader {
  public:
    explicit GgfReader(std::istream& in) : in_(in) {}
    bool next(PortableGame& game) override;

  private:
    struct Tag;
    bool readTag(Tag& tag, long gameLine, long gameColumn);
    bool readGame(PortableGame& game, long gameLine, long gameColumn);

    CharReader in_;
};

// The year a GGF date names ("2003.12.15_12:33:18.MST", "2014-02-21 ..."
// or Unix seconds), or 0.
int yearOfDate(const std::string& date);

// The BO tag of a game that starts from `start` with `side` to move:
// "BO[8 " and the 64 squares a1 .. h8 ('*' black, 'O' white, '-' empty),
// then the side to move, "*" or "O", and "]".
std::string ggfBoardTag(const Board& start, Colour side);

// One game, one line. `date` is written as DT when the game has none.
void writeGgf(std::ostream& out, const PortableGame& game, const std::string& date);

} // namespace kelvo
