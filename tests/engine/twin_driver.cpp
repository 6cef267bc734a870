// The twin's two entry points without clock, poll or display: the program's
// move by iterative deepening and, when every iteration up to the deepest
// one completed on a small enough board, the endgame solvers; and the
// ranking of the moves of the side to move.
#include "twin.h"

namespace kelvo {

namespace twin {

int maxDepthFor(int empties) {
    int depth = empties - 8;
    if (depth < 8) depth = empties / 2;
    return depth < 3 ? 3 : depth;
}

Choice chooseMove(const Board& board, Colour sideToMove, int depthCap,
                  const Coefficients& coefficients) {
    State& s = state;
    s.ranking = false;
    setUpSearch(board, sideToMove, coefficients);
    s.maxDepth = depthCap != 0 ? depthCap : maxDepthFor(s.empties);
    for (;;) {
        const int d = s.depthLimit;
        s.depthLimit += 1;
        if (d >= s.maxDepth) break;
        searchRoot();
        if (s.depthLimit == 20) s.depthLimit = 99;
    }
    Choice choice;
    if (depthCap == 0 && s.depthLimit < 90) {
        choice.verdict = wldRoot();
        if (choice.verdict == -1) exactRoot(AFTER_LOSS);
        if (choice.verdict == +1) exactRoot(AFTER_WIN);
        choice.score = choice.verdict == 0 ? 0 : s.bestAt[0];
        choice.solved = true;
    }
    choice.move = s.rootMoves[0];
    choice.expectedReply = s.replyPool[s.replyStart[0]];
    return choice;
}

bool evaluatePosition(const Board& board, Colour sideToMove, int depthCap,
                      const Coefficients& coefficients) {
    State& s = state;
    s.ranking = true;
    setUpSearch(board, static_cast<Colour>(sideToMove ^ 1), coefficients);
    if (s.stage <= 1) return false;
    for (int& score : s.rankedScores) score = MINUS_INFINITY;
    const int deepest = depthCap != 0 ? depthCap : 20;
    for (;;) {
        const int d = s.depthLimit;
        s.depthLimit += 1;
        if (d >= deepest) break;
        rankRoot();
    }
    return true;
}

} // namespace twin

} // namespace kelvo
