// Where the endgame solver takes over from the midgame search. `set depth
// N` names the deepest midgame iteration; the solver takes over from a
// number of empty squares chosen so that a move at depth N takes about as
// long with the solver as with the midgame search at depth N would
// (docs/performance.md has the measurements, bench/solver-threshold.sh
// makes them again). A hint always solves below 20 empty squares, where
// the engine's evaluation ranks nothing.
#pragma once

#include <string>

namespace kelvo {

// Whose solver answers: the game engine's own (--classic) or the analysis
// solver, which reaches further in the same time.
enum class SolverKind { CLASSIC, ANALYSIS };

// The evaluation ranks nothing below this many empty squares.
constexpr int RANKING_EMPTIES = 20;

struct DepthRule {
    SolverKind kind = SolverKind::CLASSIC;
    // The most empty squares solved at any depth instead of the table's;
    // -1 for the table.
    int solveFrom = -1;

    // The most empty squares at which `depth` solves.
    int solverEmpties(int depth) const;
    bool moveSolves(int empties, int depth) const { return empties <= solverEmpties(depth); }
    bool hintSolves(int empties, int depth) const {
        return empties < RANKING_EMPTIES || moveSolves(empties, depth);
    }
    // The rule in words, for --help.
    std::string text() const;
};

} // namespace kelvo
