// A game looked back on, ply by ply: for every disc move the engine's best
// move and value and the value of the move played, both from the same
// search of the position before it, and the loss between them; passes are
// rows of their own, not valued. Values are in discs for the side that
// moved; exact ones are the solver's final disc differences, the others
// the midgame search's estimates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interchange/portable_game.h"
#include "review/position_values.h"

namespace kelvo {

// A loss from this many discs on is a mistake, unless told otherwise.
constexpr double DEFAULT_THRESHOLD = 4;

struct PlyReview {
    int ply = 0; // from 1, passes counted
    Colour side = BLACK;
    int played = 0; // 11..88, 0 a pass
    // False for a pass, and for a position the work did not reach.
    bool analysed = false;
    bool exact = false;
    int depth = 0; // of the estimate
    double value = 0;
    int best = 0;
    double bestValue = 0;
    double loss = 0;
    bool mistake = false;
    // Every legal move's value from the same search, as the engine listed them.
    std::vector<MoveValue> moves;
};

struct SideTotals {
    double loss = 0;
    int mistakes = 0;
    int analysed = 0;
};

struct GameReview {
    PortableGame game;
    std::vector<PlyReview> plies;
    SideTotals black, white;
    // Whether every disc move was valued.
    bool complete = true;
    // The first ply marked a mistake, or -1.
    int firstMistake = -1;
};

// The positions of a game the workers value: the game cut before each of
// its disc moves. `plyOf` gets the index of each ply they stand for.
std::vector<PortableGame> positionsToValue(const PortableGame& game, std::vector<size_t>& plyOf);

// The rows of a game from the values of its positions (in the order of
// positionsToValue; an empty one was not reached). "" or what is wrong
// (the move played is missing from the values of its position).
std::string reviewGame(const PortableGame& game,
                       const std::vector<std::optional<PositionValues>>& values, double threshold,
                       GameReview& review);

// "f5", "pass".
std::string plyText(int square);

} // namespace kelvo
