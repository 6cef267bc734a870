// The positions the threads of one solve are searching right now, shared
// among them: a thread that reaches a position whose move another thread
// is already searching tries its other moves first and comes back to that
// one last, when the other thread's result is likely in the table. The
// threads so spread over the tree instead of searching the same nodes side
// by side. A slot holds one position's key (a hash); positions that share
// a slot are simply not marked, which only costs a little sharing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace kelvo::analysis {

class BusyPositions {
  public:
    BusyPositions() : slots_(std::make_unique<std::atomic<uint64_t>[]>(SLOTS)) {}

    // Keys are position hashes with the lowest bit set (0 is a free slot).
    static uint64_t keyOf(uint64_t hash) { return hash | 1; }

    bool searching(uint64_t key) const {
        return slots_[key >> SHIFT].load(std::memory_order_relaxed) == key;
    }
    // Marks the position as searched; false when its slot was taken.
    bool enter(uint64_t key) {
        uint64_t free = 0;
        return slots_[key >> SHIFT].compare_exchange_strong(free, key, std::memory_order_relaxed);
    }
    void leave(uint64_t key) {
        uint64_t mine = key;
        slots_[key >> SHIFT].compare_exchange_strong(mine, 0, std::memory_order_relaxed);
    }

  private:
    static constexpr int BITS = 16;
    static constexpr int SHIFT = 64 - BITS;
    static constexpr size_t SLOTS = size_t{1} << BITS;
    std::unique_ptr<std::atomic<uint64_t>[]> slots_;
};

} // namespace kelvo::analysis
