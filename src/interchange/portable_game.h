// One game as every format sees it: a start position with its side to
// move, the plies played from it (every pass explicit) and what is known
// about it (names, result, title). Readers build it by replaying the moves
// with the game's rules, so a PortableGame always replays legally; writers
// print it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board.h"

namespace kelvo {

struct PortableGame {
    Board start{};              // the start position, border ring set
    Colour startSide = BLACK;   // to move in the start position
    std::vector<uint8_t> plies; // squares 11..88, 0 a pass; every pass written
    bool setUp = false;         // the start came from a set-up, not a new game
    // Texts are UTF-8; an empty one is unknown.
    std::string title; // the slot's title; empty: made from the names
    std::string black;
    std::string white;
    std::string event; // tournament or place
    std::string date;  // as the source wrote it
    int year = 0;      // of the game, 0 unknown
    // Black's discs minus White's at the end, empty squares to the winner,
    // when the source recorded it (a game may stop before its end).
    std::optional<int> result;
    // What a game server's GGF adds: the game type as written (TY: "8",
    // "8k" for komi, "s8r20"; empty when not said), the komi from Black's
    // side (KM), and a result that is no whole disc count as the server
    // scored it (RE of a komi game: the discs less the komi, "+8.500").
    std::string type;
    std::optional<double> komi;
    std::optional<double> scoredResult;
    // Black's disc count with perfect play from 24 empty squares (WTHOR).
    std::optional<int> perfectBlack;
};

// A board and the side to move on it.
struct Position {
    Board board{};
    Colour side = BLACK;
};

// The initial position of a new game with Black to move.
PortableGame newPortableGame();
Position initialPosition();
bool isInitialPosition(const Board& board, Colour side);

// "e3" for square 53, "pa" for a pass (0).
std::string squareText(int square);
// Square 11..88 of a column letter (either case) and a row digit, or 0.
int squareOf(char column, char row);

// The position after all the plies, and after the first `count` of them.
Position finalPosition(const PortableGame& game);
Position positionAfter(const PortableGame& game, size_t count);
int countDiscs(const Board& board, Colour colour);
int countMoves(const Board& board, Colour colour);
bool isOver(const Position& position);
// Black's discs minus White's with the empty squares given to the winner
// (the tournament rule), on a finished board.
int tournamentDifference(const Board& board);
// The number of disc moves (plies that are not passes).
int discMoves(const PortableGame& game);

// "Black" or "White".
const char* colourName(Colour colour);

// A game being replayed from its start with the game's rules. Each step
// returns "" when it was played, else what is wrong with it, and then
// changes nothing.
class Replay {
  public:
    Replay(const Board& start, Colour side);
    explicit Replay(const Position& start) : Replay(start.board, start.side) {}

    // A disc move for the side to move. With `passWhenStuck` a side that
    // has no move passes first when the other side can play the square,
    // as WTHOR files and most transcripts leave passes out.
    std::string move(int square, bool passWhenStuck);
    // A disc move that the source says `colour` makes: the side to move
    // passes first when it must.
    std::string moveBy(Colour colour, int square);
    std::string pass();

    const Position& position() const { return position_; }
    const std::vector<uint8_t>& plies() const { return plies_; }
    bool over() const;

  private:
    bool canMove(Colour colour) const;
    std::string where(int ply) const;

    Position position_;
    std::vector<uint8_t> plies_;
};

} // namespace kelvo
