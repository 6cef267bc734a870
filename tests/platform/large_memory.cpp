// Large tables' memory: zeroed, aligned to a huge page, writable to its
// last byte, and given back whole, whatever the size asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/large_memory.h"

namespace kelvo {

TEST(LargeMemory, ZeroedAlignedAndWritableToItsEnd) {
    for (const size_t bytes : {size_t{1}, size_t{4096}, size_t{3} << 20, size_t{64} << 20}) {
        SCOPED_TRACE(bytes);
        auto* memory = static_cast<unsigned char*>(allocateLarge(bytes));
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % (size_t{2} << 20), 0u);
        EXPECT_EQ(memory[0], 0);
        EXPECT_EQ(memory[bytes - 1], 0);
        EXPECT_EQ(memory[bytes / 2], 0);
        std::memset(memory, 0xA5, bytes);
        EXPECT_EQ(memory[bytes - 1], 0xA5);
        releaseLarge(memory, bytes);
    }
}

TEST(LargeMemory, ReleasingNothingIsHarmless) {
    releaseLarge(nullptr, 100);
}

} // namespace kelvo
