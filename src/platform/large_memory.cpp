// Large tables in huge pages (see large_memory.h). The mapping is made a
// huge page larger than asked and trimmed to an aligned start, so that the
// kernel can back the whole of it with huge pages; where it will not (huge
// pages disabled, none free), the mapping still works with small pages.
#include "platform/large_memory.h"

#include <cstdint>
#include <sys/mman.h>

namespace kelvo {

namespace {

constexpr size_t HUGE_PAGE = size_t{2} << 20;

size_t roundedUp(size_t bytes) {
    return (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
}

} // namespace

void* allocateLarge(size_t bytes) {
    if (bytes == 0) bytes = 1;
    const size_t size = roundedUp(bytes);
    // Step 1. A mapping with room to align its start.
    void* mapped =
        mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    // Step 2. The unaligned head and the tail past the table given back.
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    if (aligned > start) munmap(mapped, aligned - start);
    const uintptr_t end = aligned + size;
    const uintptr_t mappedEnd = start + size + HUGE_PAGE;
    if (mappedEnd > end) munmap(reinterpret_cast<void*>(end), mappedEnd - end);
    // Step 3. Huge pages asked for; a refusal only costs speed.
    void* memory = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

void releaseLarge(void* memory, size_t bytes) {
    if (memory == nullptr) return;
    munmap(memory, roundedUp(bytes == 0 ? 1 : bytes));
}

} // namespace kelvo
