// A clock for measuring how long work takes: it only moves forward, whatever
// happens to the calendar clock; and deadlines on it.
#pragma once

#include <cstdint>

namespace kelvo {

// Microseconds since an arbitrary fixed point (the machine's start).
int64_t monotonicMicroseconds();

// A moment some milliseconds from now on that clock: how long a wait for
// an answer may still last.
class Deadline {
  public:
    explicit Deadline(int64_t milliseconds) : end_(monotonicMicroseconds() + milliseconds * 1000) {}
    // Milliseconds left, 0 once passed (for a wait's time limit).
    int millisecondsLeft() const {
        const int64_t left = (end_ - monotonicMicroseconds() + 999) / 1000;
        return left > 0 ? static_cast<int>(left < 0x7fffffff ? left : 0x7fffffff) : 0;
    }
    bool passed() const { return monotonicMicroseconds() >= end_; }

  private:
    int64_t end_;
};

} // namespace kelvo
