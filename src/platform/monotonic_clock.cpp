// The monotonic clock (see monotonic_clock.h).
#include "platform/monotonic_clock.h"

#include <chrono>

namespace kelvo {

int64_t monotonicMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace kelvo
