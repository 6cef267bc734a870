// What a worker learns about one position of a game: the value of every
// legal move of the side to move, from one search, in discs for that side,
// and whether the values are the solver's exact final disc differences or
// the midgame search's estimates.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

struct MoveValue {
    int square = 0; // 11..88, 0 the pass of a side that must pass
    double discs = 0;
};

struct PositionValues {
    bool exact = false;
    int depth = 0; // of the midgame search, when not exact
    // Every legal move, best first as the engine listed it.
    std::vector<MoveValue> moves;
};

// Reads kelvo-engine's answer to `hint 64`, line after line: the search
// lines of each depth (the last finished depth counts) or the solver's
// lines (the exact ones count; the win/loss/draw verdicts before them are
// only signs). The answer ends with the bare status line.
class HintReader {
  public:
    // Takes one line of the engine's output; true once the answer is over.
    bool take(const std::string& line);
    // "" when the answer gave a value to every move, else what is wrong.
    std::string problem() const { return problem_; }
    PositionValues values() const;

  private:
    void searchLine(const std::string& line);

    std::vector<MoveValue> midgame_; // of the deepest depth seen
    int midgameDepth_ = 0;
    std::vector<MoveValue> exact_;
    std::string problem_;
};

} // namespace kelvo
