// Clickable prompts. Each screen empties the table (hotZoneCount = 0) and
// registers its prompts; readKey turns a left click on one into its key.
#include "screen/hot_zones.h"

#include <cstring>

#include "screen/input.h"
#include "screen/messages.h"
#include "screen/screen.h"

namespace kelvo {

HotZone hotZones[MAX_HOT_ZONES];
int16_t hotZoneCount = 0;

namespace {
constexpr int PROMPT_SLOTS = 24;
}

void addHotZone(int column, int row, int slot, KeyCode key) {
    if (hotZoneCount < 0 || hotZoneCount >= MAX_HOT_ZONES) return;
    // Deliberate (docs/behaviour.md): a prompt slot outside 0..23 is ignored.
    if (slot < 0 || slot >= PROMPT_SLOTS) return;
    const char* label = promptLabels[slot] != nullptr ? promptLabels[slot] : "";

    // Placed after the previous prompt, two blank columns between them.
    if (column < 0) column = hotZoneCount > 0 ? hotZones[hotZoneCount - 1].endColumn + 2 : 1;

    setNormalVideo(0);
    printAt(column, row, label);
    setNormalVideo(1);

    HotZone& zone = hotZones[hotZoneCount++];
    zone.firstColumn = static_cast<int16_t>(column);
    zone.endColumn = static_cast<int16_t>(column + strlen(label));
    zone.row = static_cast<int16_t>(row);
    zone.key = key;
}

KeyCode hotZoneKey(KeyCode key) {
    if (key != CLICK_LEFT) return key;
    int count = hotZoneCount < MAX_HOT_ZONES ? hotZoneCount : MAX_HOT_ZONES;
    for (int i = 0; i < count; ++i) {
        const HotZone& zone = hotZones[i];
        if (zone.row == mouseRow && zone.firstColumn <= mouseColumn && mouseColumn < zone.endColumn)
            return zone.key;
    }
    return key;
}

} // namespace kelvo
