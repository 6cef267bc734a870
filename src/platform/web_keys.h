// The browser's keyboard in PC terms: a key press as the page sees it (the
// KeyboardEvent's key and code and the modifiers held) turned into the same
// (ASCII, scan code) pair that the terminal and the window give. Only the
// keys the game uses are taken; everything else stays the browser's (its
// shortcuts, Tab to move the focus, F5 to reload, F12 for its tools).
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// Modifier bits of a browser key press.
constexpr int BROWSER_ALT = 1;
constexpr int BROWSER_CTRL = 2;
constexpr int BROWSER_SHIFT = 4;
constexpr int BROWSER_ALT_GRAPH = 8; // AltGr: types characters, is no Alt
constexpr int BROWSER_META = 16;

// The PC key of a key press; false when the game has no use for it, and
// the page then leaves the press to the browser.
bool pcKeyOfBrowserKey(const std::string& key, const std::string& code, int modifiers,
                       uint8_t& ascii, uint8_t& scan);

} // namespace kelvo
