// Memory for large tables read at random places, such as the analysis
// solver's transposition table. It is asked of the operating system in
// huge pages where the system allows them: with 4 KiB pages nearly every
// probe of a table of many MiB would also miss the processor's cache of
// address translations and wait for a walk of the page tables.
#pragma once

#include <cstddef>

namespace kelvo {

// `bytes` bytes of zeros, aligned to a huge page; nullptr when the system
// has no memory to give.
void* allocateLarge(size_t bytes);
// Gives back what allocateLarge gave, with the same size.
void releaseLarge(void* memory, size_t bytes);

} // namespace kelvo
