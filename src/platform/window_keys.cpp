// SDL key events as PC keys. Cursor, editing and function keys, Enter,
// Escape, Backspace and Tab come from key presses; Alt+letter and
// Ctrl+letter too (the letter of the user's layout, with its US scan code,
// as the program's Alt table expects); every printable character, the space
// included, comes from text input, so that accents and the layout are
// right and nothing arrives twice.
#include "platform/window_keys.h"

#include <SDL2/SDL_keyboard.h>

#include "platform/key_decoder.h"
#include "platform/scan_codes.h"

namespace kelvo {

bool sdlAltHeld(uint16_t modifiers) {
    if (modifiers & KMOD_MODE) return false; // AltGr
    return (modifiers & KMOD_ALT) != 0;
}

bool sdlFullscreenKey(int32_t key, uint16_t modifiers) {
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && sdlAltHeld(modifiers);
}

bool pcKeyOfSdlKey(int32_t key, uint16_t modifiers, uint8_t& ascii, uint8_t& scan) {
    ascii = 0;
    switch (key) {
    case SDLK_UP: scan = SCAN_UP; return true;
    case SDLK_DOWN: scan = SCAN_DOWN; return true;
    case SDLK_LEFT: scan = SCAN_LEFT; return true;
    case SDLK_RIGHT: scan = SCAN_RIGHT; return true;
    case SDLK_HOME: scan = SCAN_HOME; return true;
    case SDLK_END: scan = SCAN_END; return true;
    case SDLK_PAGEUP: scan = SCAN_PAGE_UP; return true;
    case SDLK_PAGEDOWN: scan = SCAN_PAGE_DOWN; return true;
    case SDLK_INSERT: scan = SCAN_INSERT; return true;
    case SDLK_DELETE: scan = SCAN_DELETE; return true;
    case SDLK_F11: scan = SCAN_F11; return true;
    case SDLK_F12: scan = SCAN_F12; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        ascii = 13;
        scan = SCAN_ENTER;
        return true;
    case SDLK_ESCAPE:
        ascii = 27;
        scan = SCAN_ESCAPE;
        return true;
    case SDLK_BACKSPACE:
        ascii = 8;
        scan = SCAN_BACKSPACE;
        return true;
    case SDLK_TAB:
        ascii = 9;
        scan = SCAN_TAB;
        return true;
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        scan = static_cast<uint8_t>(SCAN_F1 + (key - SDLK_F1));
        return true;
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        if (sdlAltHeld(modifiers)) {
            scan = scanCodeOf(static_cast<uint8_t>(key));
            return true;
        }
        if (modifiers & KMOD_CTRL) {
            ascii = static_cast<uint8_t>(key - SDLK_a + 1);
            scan = scanCodeOf(static_cast<uint8_t>(key));
            return true;
        }
    }
    return false;
}

std::vector<std::pair<uint8_t, uint8_t>> pcKeysOfText(const std::string& utf8) {
    // The terminal's decoder already turns UTF-8 into CP437 keys; text input
    // holds no escape sequences, only characters.
    KeyDecoder decoder;
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    for (const char c : utf8) {
        const uint8_t byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        decoder.feed(byte);
    }
    DecodedInput input;
    while (decoder.take(input)) {
        if (input.kind == DecodedInput::KEY) keys.emplace_back(input.ascii, input.scan);
    }
    return keys;
}

} // namespace kelvo
