// The game's side of the search: the search box of the status panel, drawn
// from what the search reports, and Escape or a right click to stop it.
// The game's chooseMove and evaluatePosition are the engine's with this
// listener.
#pragma once

#include <cstdint>

#include "engine/driver.h"
#include "engine/search_listener.h"

namespace kelvo {

// The search box over columns 44..80, rows 18..23: depth, move and reply
// being calculated, the selected line, the score, nodes, speed, the elapsed
// and the allotted time; in silent mode only the notice and the two times.
class SearchPanel final : public SearchListener {
  public:
    int32_t clockSeconds() override;
    // One poll of keyboard and mouse: Escape or the right button stops the
    // search, any other key is lost.
    bool stopRequested() override;

    void searchStarted(SearchTask task) override;
    void evaluationRefused() override;
    void rankingStarted() override;
    void timeUsed(int32_t elapsedSeconds, uint64_t nodes) override;
    void timeAllotted(int32_t seconds) override;
    void iterationStarted(int depth) override;
    void rootMoveStarted(int square) override;
    void replyStarted(int square) override;
    void lineSelected(int move, int reply, uint64_t nodes) override;
    void midgameScore(int value, uint64_t nodes) override;
    void ranked(const RankedMove* moves, int count, int searched, uint64_t nodes) override;
    void solverMark(SolverMark mark) override;
    void exactScore(int discs, uint64_t nodes) override;
    void moveChosen(int move, int reply) override;

  private:
    bool quiet_ = false; // silent mode while choosing a move
};

// The game's searches: the engine's, shown in the panel.
int chooseMove();
void evaluatePosition();
// The program's move in its turn: the panel box cleared and framed, then
// chooseMove in it.
int programMoveInPanel();

} // namespace kelvo
