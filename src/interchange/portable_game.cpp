// The portable game and its replay. The rules are the game's own
// (game/board.cpp), which work on currentBoard: each step lends the
// replayed board to currentBoard and puts the game's board back after, so
// reading a file never disturbs the game in memory.
#include "interchange/portable_game.h"

#include "game/game_record.h"

namespace kelvo {

namespace {

// currentBoard holds `board` for the lifetime of this object.
class BoardOnLoan {
  public:
    // saved_ is filled before the body overwrites currentBoard. The loan is a copy: moves played
    // on it do not reach `board`, so a caller that wants the result must copy currentBoard out
    // before this object goes.
    explicit BoardOnLoan(const Board& board) : saved_(currentBoard) { currentBoard = board; }
    ~BoardOnLoan() { currentBoard = saved_; }
    // A copy would put the saved board back a second time, perhaps over a newer one.
    BoardOnLoan(const BoardOnLoan&) = delete;
    BoardOnLoan& operator=(const BoardOnLoan&) = delete;

  private:
    Board saved_;
};

} // namespace

Position initialPosition() {
    Position position;
    uint8_t unused[100];
    setUpInitialPosition(position.board, unused);
    position.side = BLACK;
    return position;
}

// The start board brings its border ring along, so a reader needs to overwrite only the 64 playing
// squares.
PortableGame newPortableGame() {
    PortableGame game;
    game.start = initialPosition().board;
    game.startSide = BLACK;
    return game;
}

// Only playing squares are compared, so a different border ring does not matter. The same discs
// with White to move are not the initial position.
bool isInitialPosition(const Board& board, Colour side) {
    const Position initial = initialPosition();
    for (int square = 11; square <= 88; ++square) {
        if (isPlayingSquare(square) && board[square] != initial.board[square]) return false;
    }
    return side == BLACK;
}

// The tens digit is the row and the units digit the column: 35 gives "e3".
std::string squareText(int square) {
    if (square == 0) return "pa";
    if (!isPlayingSquare(square)) return "??";
    return {static_cast<char>('a' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

int squareOf(char column, char row) {
    // Setting bit 0x20 turns 'A'..'H' into 'a'..'h', and no other characters than these letters
    // land in that range. The 0 returned for a bad square is also the code of a pass in the plies,
    // so a caller must tell the two apart itself.
    const char lower = static_cast<char>(column | 0x20);
    if (lower < 'a' || lower > 'h' || row < '1' || row > '8') return 0;
    return squareAt(lower - 'a' + 1, row - '0');
}

int countDiscs(const Board& board, Colour colour) {
    int count = 0;
    for (int square = 11; square <= 88; ++square) {
        if (isPlayingSquare(square) && board[square] == colour) ++count;
    }
    return count;
}

int countMoves(const Board& board, Colour colour) {
    BoardOnLoan loan(board);
    return countLegalMoves(colour);
}

// The side to move plays no part: the game ends when neither colour can move, even with squares
// still empty.
bool isOver(const Position& position) {
    return countMoves(position.board, BLACK) == 0 && countMoves(position.board, WHITE) == 0;
}

// With 40 black, 20 white and 4 empty the result is 40 - 20 + 4 = 24; with the colours swapped it
// is -24. In a draw the empty squares go to nobody.
int tournamentDifference(const Board& board) {
    const int black = countDiscs(board, BLACK);
    const int white = countDiscs(board, WHITE);
    const int empty = 64 - black - white;
    if (black > white) return black - white + empty;
    if (white > black) return black - white - empty;
    return 0;
}

int discMoves(const PortableGame& game) {
    int count = 0;
    for (const uint8_t ply : game.plies) count += ply != 0;
    return count;
}

// A count beyond the number of plies gives the final position.
Position positionAfter(const PortableGame& game, size_t count) {
    // The plies of a PortableGame are legal; a pass only changes the side.
    Position position{game.start, game.startSide};
    BoardOnLoan loan(position.board);
    for (size_t i = 0; i < count && i < game.plies.size(); ++i) {
        if (game.plies[i] != 0) playMove(game.plies[i], position.side);
        position.side = opponentOf(position.side);
    }
    // The result must be taken while the loan lasts, since its end puts the earlier currentBoard
    // back.
    position.board = currentBoard;
    return position;
}

Position finalPosition(const PortableGame& game) {
    return positionAfter(game, game.plies.size());
}

const char* colourName(Colour colour) {
    return colour == BLACK ? "Black" : "White";
}

// --- Replay ------------------------------------------------------------------

Replay::Replay(const Board& start, Colour side) : position_{start, side} {}

bool Replay::canMove(Colour colour) const {
    return countMoves(position_.board, colour) > 0;
}

bool Replay::over() const {
    return !canMove(BLACK) && !canMove(WHITE);
}

std::string Replay::where(int ply) const {
    return "at ply " + std::to_string(ply) + " (" + colourName(position_.side) + " to move)";
}

// Checks run from the plainest fault to the rarest, and position_ and plies_ are written only
// after the move has been played, so each early return leaves the replay as it was. The ply number
// in messages counts passes, including those added here, and so can run ahead of the source's own
// numbering.
std::string Replay::move(int square, bool passWhenStuck) {
    const int ply = static_cast<int>(plies_.size()) + 1;
    if (!isPlayingSquare(square)) return "no square " + std::to_string(square) + " " + where(ply);
    BoardOnLoan loan(position_.board);
    if (currentBoard[square] != EMPTY)
        return "move " + squareText(square) + " on an occupied square " + where(ply);
    if (isLegalMove(square, position_.side)) {
        playMove(square, position_.side);
        position_.board = currentBoard;
        position_.side = opponentOf(position_.side);
        plies_.push_back(static_cast<uint8_t>(square));
        return "";
    }
    const Colour other = opponentOf(position_.side);
    // Reached only when the side to move cannot play the square. If neither side has a move the
    // game is over; otherwise the square can still be the other side's, after a pass.
    const bool stuck = countLegalMoves(position_.side) == 0;
    if (stuck && countLegalMoves(other) == 0)
        return "move " + squareText(square) + " at ply " + std::to_string(ply) +
               " after the end of the game";
    if (!stuck || !passWhenStuck || !isLegalMove(square, other))
        return "illegal move " + squareText(square) + " " + where(ply);
    // The side to move has no move: its pass, then the other side's move.
    playMove(square, other);
    // The side stays as it is: after its pass and the other side's move it is to move again. If
    // White is stuck and Black plays 35, the plies gain 0 and 35 and White is still to move.
    position_.board = currentBoard;
    plies_.push_back(0);
    plies_.push_back(static_cast<uint8_t>(square));
    return "";
}

std::string Replay::moveBy(Colour colour, int square) {
    if (colour == position_.side) return move(square, false);
    const int ply = static_cast<int>(plies_.size()) + 1;
    // A pass may be supplied only for a side without a move; otherwise the source has the wrong
    // colour moving. If both sides are stuck, move() reports the end of the game.
    if (canMove(position_.side))
        return std::string(colourName(colour)) + "'s move " + squareText(square) + " " + where(ply);
    return move(square, true);
}

// A pass is legal only when the side to move is stuck and the other is not, so two passes in a row
// cannot enter the plies.
std::string Replay::pass() {
    const int ply = static_cast<int>(plies_.size()) + 1;
    if (canMove(position_.side))
        return "pass at ply " + std::to_string(ply) + " while " + colourName(position_.side) +
               " has a legal move";
    if (!canMove(opponentOf(position_.side)))
        return "pass at ply " + std::to_string(ply) + " after the end of the game";
    position_.side = opponentOf(position_.side);
    plies_.push_back(0);
    return "";
}

} // namespace kelvo
