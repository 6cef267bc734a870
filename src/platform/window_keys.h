// The window's keyboard in PC terms: SDL key events and text input as the
// same (ASCII, scan code) pairs that the terminal gives.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {

// A key press (SDL_Keycode and SDL_Keymod) as a PC key; false for keys that
// give nothing, and for printable characters, which come as text input.
bool pcKeyOfSdlKey(int32_t sdlKey, uint16_t sdlModifiers, uint8_t& ascii, uint8_t& scan);

// Whether a key press is the window's own: F11 and Alt+Enter switch
// fullscreen on and off (the program has no use for either), and are not
// passed on as keys.
bool sdlFullscreenKey(int32_t sdlKey, uint16_t sdlModifiers);

// Whether the modifiers hold Alt (AltGr, which types characters on many
// layouts, does not count).
bool sdlAltHeld(uint16_t sdlModifiers);

// The characters of a text input event (UTF-8) as PC keys; what CP437
// cannot hold is dropped.
std::vector<std::pair<uint8_t, uint8_t>> pcKeysOfText(const std::string& utf8);

} // namespace kelvo
