// kelvo-endgame-positions WTHOR_FOLDER COUNT LEAST MOST
//
// Writes COUNT endgame positions of real games as OBF lines on standard
// output, for benchmarks: positions of LEAST to MOST empty squares taken
// from the games of the WTHOR database by a fixed rule, so that the same
// files always give the same positions.
//
// Position i (0 .. COUNT-1) has LEAST + i mod (MOST - LEAST + 1) empty
// squares and comes from game (i + 1/2) x GAMES / COUNT of the database
// (years in order, games in file order): the position of that game where
// that many squares are empty and the side to move has a move. A game that
// never has one (it ended before, or the side to move had to pass there)
// gives way to the next game. Each line ends with a comment naming the
// game ("% WTHOR 1987 game 12").
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/obf.h"
#include "analysis/position.h"
#include "database/wthor.h"

using namespace kelvo;
using namespace kelvo::analysis;

namespace {

// The position of the game with `empties` empty squares and a move for
// its side to move.
bool positionOf(const WthorGame& game, int empties, Position& found, bool& blackToMove) {
    Position position = initialPosition();
    bool black = true;
    for (int k = 0; k < WTHOR_MOVES && game.moves[k] != 0; ++k) {
        if (legalMoveSet(position) == 0) {
            position = afterMove(position, PASS);
            black = !black;
        }
        if (emptyCount(position) == empties) {
            found = position;
            blackToMove = black;
            return legalMoveSet(position) != 0;
        }
        const int row = game.moves[k] / 10, column = game.moves[k] % 10;
        const int square = (row - 1) * 8 + column - 1;
        if (row < 1 || row > 8 || column < 1 || column > 8 ||
            (legalMoveSet(position) >> square & 1) == 0)
            return false;
        position = afterMove(position, square);
        black = !black;
    }
    return false;
}

bool number(const char* text, long lowest, long highest, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == 0 && value >= lowest && value <= highest;
}

} // namespace

int main(int argc, char** argv) {
    long count = 0, least = 0, most = 0;
    if (argc != 5 || !number(argv[2], 1, 100000, count) || !number(argv[3], 1, 59, least) ||
        !number(argv[4], least, 59, most)) {
        std::fprintf(stderr, "usage: kelvo-endgame-positions WTHOR_FOLDER COUNT LEAST MOST\n");
        return 1;
    }
    WthorBase base;
    if (!readWthorBase(argv[1], base) || base.games.empty()) {
        std::fprintf(stderr, "kelvo-endgame-positions: %s: not a WTHOR folder\n", argv[1]);
        return 1;
    }
    const size_t games = base.games.size();
    for (long i = 0; i < count; ++i) {
        const int empties = static_cast<int>(least + i % (most - least + 1));
        size_t g = static_cast<size_t>((2 * i + 1) * static_cast<long long>(games) / (2 * count));
        Position position;
        bool blackToMove = true;
        while (g < games && !positionOf(base.games[g], empties, position, blackToMove)) ++g;
        if (g == games) {
            std::fprintf(stderr, "kelvo-endgame-positions: no game left for position %ld\n", i + 1);
            return 1;
        }
        const WthorGame& game = base.games[g];
        std::printf("%s %% WTHOR %d game %d\n", writeObfLine(position, blackToMove).c_str(),
                    game.year, game.number);
    }
    return 0;
}
