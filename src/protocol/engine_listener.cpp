// The protocol's listener of the game engine.
#include "protocol/engine_listener.h"

#include "platform/monotonic_clock.h"

namespace kelvo {

int32_t EngineListener::clockSeconds() {
    // From the first reading on: the ticks stay far from the int32 limit
    // for the 24 days a process would have to run to reach it.
    static const int64_t origin = monotonicMicroseconds();
    return static_cast<int32_t>((monotonicMicroseconds() - origin) / 1000);
}

bool EngineListener::stopRequested() {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) return true;
    return stopAfterVerdict && verdictKnown_;
}

void EngineListener::ranked(const RankedMove* moves, int count, int searched, uint64_t nodes) {
    if (searched == count && onRanking) onRanking(depth_, moves, count, nodes);
}

void EngineListener::solverMark(SolverMark mark) {
    if (mark == SolverMark::EXACT_AFTER_WIN || mark == SolverMark::EXACT_AFTER_LOSS)
        verdictKnown_ = true;
}

} // namespace kelvo
