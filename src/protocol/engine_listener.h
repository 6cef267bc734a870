// The game engine's listener when the protocol runs it: a clock fine
// enough for the engine to poll often, the stop that the input's reader
// raises, and what the search reports, kept for the caller.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/search_listener.h"

namespace kelvo {

class EngineListener final : public SearchListener {
  public:
    explicit EngineListener(const std::atomic<bool>* stop) : stop_(stop) {}

    // Milliseconds, not seconds. The engine lets its poll interval grow
    // until about five polls fall into one tick of this clock, so a clock
    // of a thousand ticks a second keeps the polls a fraction of a
    // millisecond apart, and a ping stops a search at once. The protocol
    // sets no deadline, so nothing else reads the ticks as seconds.
    int32_t clockSeconds() override;
    bool stopRequested() override;

    void iterationStarted(int depth) override { depth_ = depth; }
    void ranked(const RankedMove* moves, int count, int searched, uint64_t nodes) override;
    void midgameScore(int value, uint64_t /*nodes*/) override {
        value_ = value;
        haveValue_ = true;
    }
    void solverMark(SolverMark mark) override;

    // Told of each ranking iteration once every root move has its value.
    std::function<void(int depth, const RankedMove* moves, int count, uint64_t nodes)> onRanking;
    // Stop the search once the win/loss/draw solver has given its verdict
    // (a win/loss/draw answer needs no exact score).
    bool stopAfterVerdict = false;

    // The value of the line the midgame search would play now, the depth
    // of its iteration.
    bool haveValue() const { return haveValue_; }
    int value() const { return value_; }
    int depth() const { return depth_; }

  private:
    const std::atomic<bool>* stop_;
    bool verdictKnown_ = false;
    bool haveValue_ = false;
    int value_ = 0;
    int depth_ = 0;
};

} // namespace kelvo
