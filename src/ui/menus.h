// The list chooser behind the function menu and the configuration menu, and
// the configuration menu with the action of each entry.
#pragma once

#include <cstdint>

namespace kelvo {

// Entry index, 0 when cancelled.
int16_t chooseFromList(int row, const char* letters, const char* const* texts);
void configurationMenu();

} // namespace kelvo
