// How many processors this process may run on: the number of workers a
// tool starts when it is not told.
#pragma once

namespace kelvo {

// At least 1.
int availableProcessors();

} // namespace kelvo
