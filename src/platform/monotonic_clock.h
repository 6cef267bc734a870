// A clock for measuring how long work takes: it only moves forward, whatever
// happens to the calendar clock.
#pragma once

#include <cstdint>

namespace kelvo {

// Microseconds since an arbitrary fixed point (the machine's start).
int64_t monotonicMicroseconds();

} // namespace kelvo
