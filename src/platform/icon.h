// Kelvo's icon for the window: 64 x 64 pixels, RGBA, rows top first. Drawn
// at build time by kelvo-icon (tools/kelvo_icon.cpp), which also writes the
// SVG and PNG files of the icon theme into the build folder's icons/.
#pragma once

#include <cstdint>

namespace kelvo {

constexpr int KELVO_ICON_SIZE = 64;
extern const uint8_t KELVO_ICON_RGBA[KELVO_ICON_SIZE * KELVO_ICON_SIZE * 4];

} // namespace kelvo
