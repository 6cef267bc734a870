// Browser key presses as PC keys. Named keys (arrows, Home, End, Page Up and
// Down, Enter, Escape, Backspace, F1, F10) by their key name; Alt+letter by
// the letter of the user's layout where the key gives one, else by the
// physical key, with its US scan code as the program's Alt table expects;
// a printable character (the space included) by its text, as CP437, so
// that accents and the layout are right. Ctrl and Meta combinations stay
// the browser's shortcuts.
#include "platform/web_keys.h"

#include "platform/key_decoder.h"
#include "platform/scan_codes.h"

namespace kelvo {

namespace {

struct NamedKey {
    const char* name;
    uint8_t ascii, scan;
};

// The keys without a character that the game reads.
constexpr NamedKey NAMED_KEYS[] = {
    {"ArrowUp", 0, SCAN_UP},
    {"ArrowDown", 0, SCAN_DOWN},
    {"ArrowLeft", 0, SCAN_LEFT},
    {"ArrowRight", 0, SCAN_RIGHT},
    {"Home", 0, SCAN_HOME},
    {"End", 0, SCAN_END},
    {"PageUp", 0, SCAN_PAGE_UP},
    {"PageDown", 0, SCAN_PAGE_DOWN},
    {"F1", 0, SCAN_F1},
    {"F10", 0, SCAN_F10},
    {"Enter", 13, SCAN_ENTER},
    {"Escape", 27, SCAN_ESCAPE},
    {"Backspace", 8, SCAN_BACKSPACE},
};

char lowerLetter(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c >= 'a' && c <= 'z' ? c : 0;
}

// The letter a..z of an Alt press: the layout's letter when the key gives
// one, else the physical key "KeyA".."KeyZ" (Alt on some systems turns the
// letter into another character).
char altLetterOf(const std::string& key, const std::string& code) {
    if (key.size() == 1 && lowerLetter(key[0]) != 0) return lowerLetter(key[0]);
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0) return lowerLetter(code[3]);
    return 0;
}

// One character of text (UTF-8) as its CP437 key; false for a key name
// ("Tab", "Shift", "F5") or a character CP437 cannot hold.
bool characterKey(const std::string& key, uint8_t& ascii, uint8_t& scan) {
    if (key.empty() || key.size() > 4) return false;
    const uint8_t first = static_cast<uint8_t>(key[0]);
    const size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    if (length != key.size() || first < 0x20 || first == 0x7F) return false;
    KeyDecoder decoder;
    decoder.feed(key);
    DecodedInput input;
    if (!decoder.take(input) || input.kind != DecodedInput::KEY || input.ascii == 0) return false;
    ascii = input.ascii;
    scan = input.scan;
    return true;
}

} // namespace

bool pcKeyOfBrowserKey(const std::string& key, const std::string& code, int modifiers,
                       uint8_t& ascii, uint8_t& scan) {
    ascii = 0;
    scan = 0;
    if (key.empty()) return false; // no key a browser sends
    const bool alt = (modifiers & BROWSER_ALT) != 0 && (modifiers & BROWSER_ALT_GRAPH) == 0;
    if ((modifiers & (BROWSER_CTRL | BROWSER_META)) != 0 && (modifiers & BROWSER_ALT_GRAPH) == 0)
        return false;
    if (alt) {
        const char letter = altLetterOf(key, code);
        if (letter == 0) return false;
        scan = scanCodeOf(static_cast<uint8_t>(letter));
        return true;
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (key == named.name) {
            ascii = named.ascii;
            scan = named.scan;
            return true;
        }
    }
    return characterKey(key, ascii, scan);
}

} // namespace kelvo
