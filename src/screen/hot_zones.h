// Clickable prompts: a left click inside one produces its key.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace kelvo {

struct HotZone {
    int16_t firstColumn;
    int16_t endColumn; // first column after the prompt
    int16_t row;
    KeyCode key;
};

constexpr int MAX_HOT_ZONES = 10;
extern HotZone hotZones[MAX_HOT_ZONES];
extern int16_t hotZoneCount;

// Prints prompt label `slot` (0..23) in inverse video at (column, row) and
// registers it; column < 0 places it two columns after the previous zone.
// An eleventh registration is ignored, label included.
void addHotZone(int column, int row, int slot, KeyCode key);
// The key of the first zone under (mouseColumn, mouseRow) for a left click;
// any other code, or a click outside every zone, unchanged.
KeyCode hotZoneKey(KeyCode key);

} // namespace kelvo
