// WTHOR, the French Othello Federation's database files: WTH_YYYY.wtb
// (games), WTHOR.JOU (players) and WTHOR.TRN (tournaments).
//
// Every file (little-endian) begins with a 16-byte header:
//    0  1  century of creation      4  4  number of game records
//    1  1  year in the century      8  2  number of name records (0 in .wtb)
//    2  1  month,  3  1  day       10  2  year of the games
//   12  1  board size (8, or 0)    13  1  solitaire flag (0)
//   14  1  depth of byte 7 (24)    15  1  reserved
// then records:
//   .wtb  68 bytes:  0 2 tournament index   2 2 Black's player index
//                    4 2 White's player     6 1 Black's final disc count,
//                    empty squares to the winner
//                    7 1 Black's count with perfect play from 24 empties
//                    8 60 moves, 10 x row + column (a1 = 11), passes not
//                    stored, 0 after the last
//   .JOU  20 bytes, .TRN 26 bytes: a name ending with a zero byte, Latin-1
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "interchange/game_reader.h"

namespace kelvo {

constexpr size_t WTHOR_HEADER_SIZE = 16;
constexpr size_t WTHOR_GAME_RECORD = 68;
constexpr size_t WTHOR_PLAYER_RECORD = 20;
constexpr size_t WTHOR_TOURNAMENT_RECORD = 26;
constexpr int WTHOR_PERFECT_DEPTH = 24;

// The names of a WTHOR.JOU or WTHOR.TRN file as UTF-8, or false with
// `error` (a byte offset) when the file is not one.
bool readWthorNames(std::istream& in, size_t recordSize, std::vector<std::string>& names,
                    ReadError& error);

struct WthorNames {
    std::vector<std::string> players; // entry 0 is "???"
    std::vector<std::string> tournaments;
};

// The games of a .wtb file, streamed record by record. With names, each
// game gets its players and tournament; the header's year is every game's.
class WthorReader : public GameReader {
  public:
    explicit WthorReader(std::istream& in, const WthorNames* names = nullptr)
        : in_(in), names_(names) {}
    bool next(PortableGame& game) override;

  private:
    bool readHeader();

    std::istream& in_;
    const WthorNames* names_;
    bool haveHeader_ = false;
    long count_ = 0;
    long read_ = 0;
    int year_ = 0;
    int depth_ = 0;
};

struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

// The header of a .wtb file of `count` games of `year`, made on `made`.
void writeWthorHeader(std::ostream& out, long count, int year, const CalendarDate& made);
// One game record, players and tournament 0: "" when written, else why
// the game cannot be (a start other than the initial position).
std::string writeWthorGame(std::ostream& out, const PortableGame& game);
// Black's final disc count as a record stores it: the recorded result,
// else the final board's with the empty squares to the winner when the
// game is over, else Black's discs on the board.
int wthorBlackCount(const PortableGame& game);

} // namespace kelvo
