// Turning the values of a game's positions into its rows and totals.
#include "review/game_review.h"

#include <algorithm>

namespace kelvo {

// Each result is the game with its first k plies, so the ply at k is the one still to be judged.
// For the plies f5, pass, d6 the cuts hold 0 and 2 plies and `plyOf` becomes 0, 2: the pass gets
// no cut of its own but stays inside the later one.
std::vector<PortableGame> positionsToValue(const PortableGame& game, std::vector<size_t>& plyOf) {
    std::vector<PortableGame> positions;
    plyOf.clear();
    for (size_t k = 0; k < game.plies.size(); ++k) {
        if (game.plies[k] == 0) continue;
        PortableGame position;
        position.start = game.start;
        position.startSide = game.startSide;
        position.setUp = game.setUp;
        position.plies.assign(game.plies.begin(), game.plies.begin() + static_cast<long>(k));
        positions.push_back(std::move(position));
        plyOf.push_back(k);
    }
    return positions;
}

std::string reviewGame(const PortableGame& game,
                       const std::vector<std::optional<PositionValues>>& values, double threshold,
                       GameReview& review) {
    review = GameReview{};
    review.game = game;
    size_t next = 0; // the next position valued
    Colour side = game.startSide;
    // The side changes after a pass too, because a pass is stored as a ply of its own.
    for (size_t k = 0; k < game.plies.size(); ++k, side = opponentOf(side)) {
        PlyReview row;
        row.ply = static_cast<int>(k) + 1;
        row.side = side;
        row.played = game.plies[k];
        if (row.played != 0) {
            const std::optional<PositionValues>& position =
                next < values.size() ? values[next] : std::nullopt;
            // Moved on even when the position has no values; otherwise the later values would be
            // matched to the wrong plies.
            ++next;
            if (!position) {
                review.complete = false;
            } else {
                // The first of the best values as the engine listed them.
                const auto played =
                    std::find_if(position->moves.begin(), position->moves.end(),
                                 [&](const MoveValue& move) { return move.square == row.played; });
                // Past this check the list holds at least one move, so `best` below can be
                // dereferenced. On this return `review` keeps the rows before the ply.
                if (played == position->moves.end())
                    return "ply " + std::to_string(row.ply) + " (" + plyText(row.played) +
                           "): the engine gave the move played no value";
                const auto best = std::max_element(
                    position->moves.begin(), position->moves.end(),
                    [](const MoveValue& a, const MoveValue& b) { return a.discs < b.discs; });
                row.analysed = true;
                row.exact = position->exact;
                row.depth = position->depth;
                row.value = played->discs;
                row.best = best->square;
                row.bestValue = best->discs;
                // A move as good as the best one is the best one.
                if (row.value >= row.bestValue) {
                    // If f5 and d6 both stand at +4, max_element picks the one listed first, f5;
                    // when d6 was played it is named best instead, with loss 0.
                    row.best = row.played;
                    row.bestValue = row.value;
                }
                row.loss = row.bestValue - row.value;
                // A loss equal to the threshold counts: best +2 and played -2 lose 4, a mistake at
                // threshold 4.
                row.mistake = row.loss >= threshold;
                row.moves = position->moves;
                SideTotals& totals = side == BLACK ? review.black : review.white;
                totals.loss += row.loss;
                totals.mistakes += row.mistake ? 1 : 0;
                totals.analysed += 1;
                // An index from 0 into the rows, one less than the row's `ply`.
                if (row.mistake && review.firstMistake < 0)
                    review.firstMistake = static_cast<int>(k);
            }
        }
        // Passes and unvalued moves get a row too, so row k stands for ply k of the game.
        review.plies.push_back(row);
    }
    return "";
}

std::string plyText(int square) {
    return square == 0 ? "pass" : squareText(square);
}

} // namespace kelvo
