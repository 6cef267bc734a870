// The 8 x 8 VGA console font, indexed by CP437 byte: 8 rows of 8 pixels a
// glyph, most significant bit leftmost. Generated at build time from
// Debian's Uni2-VGA8.psf.gz through its Unicode table.
#pragma once

#include <cstdint>

namespace kelvo {

extern const uint8_t FONT_8X8[256][8];

} // namespace kelvo
