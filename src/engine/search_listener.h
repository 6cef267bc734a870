// The one seam between the search and whoever runs it. The search tells its
// listener what it is doing as plain values -- which event, which numbers --
// and asks it at every poll whether to stop; the listener also owns the
// clock the search measures its time on. The game's listener draws the
// search box of the status panel and reads the keyboard and the mouse; the
// tools pass a silent one; a protocol front end can print lines and read a
// pipe. Nothing here knows a screen.
#pragma once

#include <cstdint>

namespace kelvo {

enum class SearchTask { CHOOSE_MOVE, EVALUATE };

// The marks of the endgame solvers, in the order they can come.
enum class SolverMark {
    WIN_LOSS_DRAW,    // the win/loss/draw solver starts
    DRAW_FOUND,       // it has found a drawing move, and no winning one yet
    EXACT_AFTER_WIN,  // the exact solver starts: some move wins
    EXACT_AFTER_LOSS, // the exact solver starts: every move loses
};

// The reply of a ranked move that has not been searched in this search yet.
constexpr int REPLY_NOT_KNOWN = -1;

// One root move of the evaluation's ranking: the move, the reply expected
// after it (0 a pass, REPLY_NOT_KNOWN) and its score in move-value units
// (the panel shows a fiftieth of it).
struct RankedMove {
    int move;
    int reply;
    int score;
};

class SearchListener {
  public:
    virtual ~SearchListener() = default;

    // Calendar seconds. The start of the search, its deadline and the
    // refresh at every new second are read on this clock, which is why the
    // listener owns it: a scripted clock makes every search repeatable.
    virtual int32_t clockSeconds() = 0;
    // Asked at every poll, every pollInterval + 1 nodes. true stops the
    // search, which then plays the best move found so far.
    virtual bool stopRequested() = 0;

    // --- what the search reports, in the order it happens ------------------
    // Squares are board indices (11..88), 0 a pass; values are in the
    // engine's move-value units, exact scores in discs for the searching side.
    virtual void searchStarted(SearchTask) {}
    // evaluatePosition with fewer than 20 empty squares: nothing is ranked.
    virtual void evaluationRefused() {}
    // evaluatePosition begins its ranking.
    virtual void rankingStarted() {}
    // At the start, at every new clock second, and when a move is chosen.
    virtual void timeUsed(int32_t /*elapsedSeconds*/, uint64_t /*nodes*/) {}
    // The seconds from the start to the deadline (again when it moves).
    virtual void timeAllotted(int32_t /*seconds*/) {}
    virtual void iterationStarted(int /*depth*/) {}
    virtual void rootMoveStarted(int /*square*/) {}
    virtual void replyStarted(int /*square*/) {}
    // The line the search would play now: its best root move and the reply
    // it expects.
    virtual void lineSelected(int /*move*/, int /*reply*/, uint64_t /*nodes*/) {}
    // The best value of the current midgame iteration after a root move.
    virtual void midgameScore(int /*value*/, uint64_t /*nodes*/) {}
    // The evaluation's ranking after a root move: every root move, best
    // first; the first `searched` have their score from this iteration, the
    // others keep the previous one.
    virtual void ranked(const RankedMove* /*moves*/, int /*count*/, int /*searched*/,
                        uint64_t /*nodes*/) {}
    virtual void solverMark(SolverMark) {}
    // The exact solver's best final disc difference so far.
    virtual void exactScore(int /*discs*/, uint64_t /*nodes*/) {}
    // chooseMove's answer and the reply it expects (0 when none).
    virtual void moveChosen(int /*move*/, int /*reply*/) {}
};

// Shows nothing and never stops; its clock is the caller's (none: always 0,
// so the search never reaches a deadline).
class SilentListener final : public SearchListener {
  public:
    explicit SilentListener(int32_t (*clock)() = nullptr) : clock_(clock) {}
    int32_t clockSeconds() override { return clock_ != nullptr ? clock_() : 0; }
    bool stopRequested() override { return false; }

  private:
    int32_t (*clock_)();
};

} // namespace kelvo
