// The calendar clock and the free memory in the browser: the page's clock,
// and what the WebAssembly heap may still grow to.
#include <ctime>
#include <emscripten/heap.h>
#include <unistd.h>

#include "platform/backend.h"

namespace kelvo {

int32_t systemCalendarSeconds() {
    return static_cast<int32_t>(std::time(nullptr));
}

int64_t systemFreeMemoryBytes() {
    // The heap grows on demand up to its maximum; what lies between the
    // top of the allocations and that maximum is free for us.
    const int64_t top = static_cast<int64_t>(reinterpret_cast<uintptr_t>(sbrk(0)));
    const int64_t limit = static_cast<int64_t>(emscripten_get_heap_max());
    return limit > top ? limit - top : 0;
}

} // namespace kelvo
