// The terminal key decoder. A state machine over the input bytes:
//   GROUND          plain bytes: ASCII, control keys, the start of UTF-8 or ESC
//   ESCAPE          after ESC: '[' CSI, 'O' SS3, a letter is Alt+letter
//   CSI             ESC [ parameters... final byte
//   LINUX_FUNCTION  ESC [ [ A..E, the Linux console's F1..F5
//   SS3             ESC O final byte (application cursor keys, F1..F4)
//   X10_MOUSE       ESC [ M and three bytes of a legacy mouse report
//   UTF8            the continuation bytes of a character
//   SKIP            the rest of an overlong CSI, up to its final byte
// What cannot be understood is dropped whole; no stray byte of a sequence
// ever reaches the program as a key.
#include "platform/key_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/scan_codes.h"

namespace kelvo {

namespace {
// Longest CSI kept; anything longer is noise.
constexpr size_t SEQUENCE_LIMIT = 32;

bool isLetter(uint8_t byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// The scan code of a cursor or function key named by its final byte
// (CSI or SS3: A B C D H F, P Q R S), 0 if none.
uint8_t finalKeyScan(uint8_t final) {
    switch (final) {
    case 'A': return SCAN_UP;
    case 'B': return SCAN_DOWN;
    case 'C': return SCAN_RIGHT;
    case 'D': return SCAN_LEFT;
    case 'H': return SCAN_HOME;
    case 'F': return SCAN_END;
    case 'P': return SCAN_F1;
    case 'Q': return SCAN_F1 + 1;
    case 'R': return SCAN_F1 + 2;
    case 'S': return SCAN_F1 + 3;
    default: return 0;
    }
}

// The scan code of a vt220 key, CSI number ~, 0 if none.
uint8_t tildeKeyScan(int number) {
    switch (number) {
    case 1:
    case 7: return SCAN_HOME; // 7: rxvt
    case 2: return SCAN_INSERT;
    case 3: return SCAN_DELETE;
    case 4:
    case 8: return SCAN_END; // 8: rxvt
    case 5: return SCAN_PAGE_UP;
    case 6: return SCAN_PAGE_DOWN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<uint8_t>(SCAN_F1 + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<uint8_t>(SCAN_F1 + number - 12);
    case 23: return SCAN_F11;
    case 24: return SCAN_F12;
    default: return 0;
    }
}

// Splits "1;2;3" into numbers; an empty field counts as 0.
std::vector<int> parameters(const std::string& text) {
    std::vector<int> numbers(1, 0);
    for (const char c : text) {
        if (c == ';')
            numbers.push_back(0);
        else if (c >= '0' && c <= '9' && numbers.back() < 100000)
            numbers.back() = numbers.back() * 10 + (c - '0');
    }
    return numbers;
}
} // namespace

void KeyDecoder::feed(uint8_t byte) {
    idle_ = 0;
    switch (state_) {
    case GROUND: ground(byte); break;
    case ESCAPE: escape(byte); break;
    case CSI: csi(byte); break;
    case LINUX_FUNCTION:
        state_ = GROUND;
        if (byte >= 'A' && byte <= 'E') key(0, static_cast<uint8_t>(SCAN_F1 + byte - 'A'));
        break;
    case SS3: ss3(byte); break;
    case X10_MOUSE:
        sequence_.push_back(static_cast<char>(byte));
        if (sequence_.size() == 3) {
            state_ = GROUND;
            const int code = static_cast<uint8_t>(sequence_[0]) - 32;
            const int column = static_cast<uint8_t>(sequence_[1]) - 32;
            const int row = static_cast<uint8_t>(sequence_[2]) - 32;
            if (code & 64) break; // the wheel
            int buttons = buttons_;
            if (!(code & 32)) { // not a motion: a press, or 3 for a release
                static constexpr int PRESSED[4] = {1, 4, 2, 0};
                buttons = PRESSED[code & 3];
            }
            mouse(column, row, buttons);
        }
        break;
    case UTF8: utf8(byte); break;
    case SKIP:
        if (byte >= 0x40 && byte <= 0x7E)
            state_ = GROUND;
        else if (byte < 0x20 || byte > 0x3F) {
            state_ = GROUND;
            ground(byte);
        }
        break;
    }
    afterCarriageReturn_ = byte == '\r';
}

void KeyDecoder::feed(const std::string& bytes) {
    for (const char c : bytes) feed(static_cast<uint8_t>(c));
}

void KeyDecoder::ground(uint8_t byte) {
    if (byte == 27) {
        state_ = ESCAPE;
    } else if (byte == '\r') {
        key(13, SCAN_ENTER);
    } else if (byte == '\n') {
        // Enter sends CR, or LF, or CR LF: one key in every case.
        if (!afterCarriageReturn_) key(13, SCAN_ENTER);
    } else if (byte == 127 || byte == 8) {
        key(8, SCAN_BACKSPACE);
    } else if (byte == 0) {
        // Ctrl+Space: no key of the PC keyboard gives ASCII 0 with a character.
    } else if (byte < 0x80) {
        key(byte, scanCodeOf(byte));
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        utf8Length_ = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        utf8Missing_ = utf8Length_ - 1;
        codePoint_ = byte & (0x7F >> utf8Length_);
        state_ = UTF8;
    }
    // Other bytes (stray continuation bytes, invalid leads) are dropped.
}

void KeyDecoder::escape(uint8_t byte) {
    state_ = GROUND;
    if (byte == '[') {
        state_ = CSI;
        sequence_.clear();
    } else if (byte == 'O') {
        state_ = SS3;
    } else if (isLetter(byte)) {
        key(0, scanCodeOf(byte));
    } else if (byte == 27) {
        key(27, SCAN_ESCAPE);
        state_ = ESCAPE;
    } else {
        // Alt with any other key gives that key.
        ground(byte);
    }
}

void KeyDecoder::csi(uint8_t byte) {
    if (sequence_.empty() && byte == '[') {
        state_ = LINUX_FUNCTION;
    } else if (sequence_.empty() && byte == 'M') {
        state_ = X10_MOUSE;
    } else if (byte >= 0x20 && byte <= 0x3F) {
        // Parameter and intermediate bytes.
        sequence_.push_back(static_cast<char>(byte));
        if (sequence_.size() > SEQUENCE_LIMIT) state_ = SKIP;
    } else if (byte >= 0x40 && byte <= 0x7E) {
        state_ = GROUND;
        finishCsi(byte);
    } else {
        // A control byte breaks the sequence off; it counts on its own.
        state_ = GROUND;
        ground(byte);
    }
    if (state_ == X10_MOUSE) sequence_.clear();
}

void KeyDecoder::finishCsi(uint8_t final) {
    if (!sequence_.empty() && sequence_[0] == '<') {
        // SGR mouse report: ESC [ < code ; column ; row M (press, motion) or m
        // (release).
        if (final != 'M' && final != 'm') return;
        const std::vector<int> p = parameters(sequence_.substr(1));
        if (p.size() != 3) return;
        const int code = p[0];
        if (code & 64) return; // the wheel
        static constexpr int BUTTON[4] = {1, 4, 2, 0};
        const int button = BUTTON[code & 3];
        int buttons = buttons_;
        if (final == 'm')
            buttons &= ~button;
        else if (!(code & 32))
            buttons |= button;
        mouse(p[1], p[2], buttons);
        return;
    }
    for (const char c : sequence_) {
        if (c < '0' || c > ';') return; // private or intermediate bytes: not a key
    }
    const std::vector<int> p = parameters(sequence_);
    if (final == '~') {
        const uint8_t scan = tildeKeyScan(p[0]);
        if (scan != 0) key(0, scan);
    } else if (final == 'Z') {
        key(0, SCAN_TAB); // Shift+Tab
    } else if (const uint8_t scan = finalKeyScan(final); scan != 0) {
        key(0, scan);
    }
}

void KeyDecoder::ss3(uint8_t byte) {
    state_ = GROUND;
    if (const uint8_t scan = finalKeyScan(byte); scan != 0) {
        key(0, scan);
    } else if (byte == 'M') {
        key(13, SCAN_ENTER); // keypad Enter
    } else if (byte >= 'j' && byte <= 'y') {
        // The keypad in application mode: * + , - . / and the digits.
        const char KEYPAD[] = "*+,-./0123456789";
        const uint8_t ascii = static_cast<uint8_t>(KEYPAD[byte - 'j']);
        key(ascii, scanCodeOf(ascii));
    } else {
        // Not a sequence after all: Alt+O, then the byte.
        key(0, scanCodeOf('o'));
        ground(byte);
    }
}

void KeyDecoder::utf8(uint8_t byte) {
    if ((byte & 0xC0) != 0x80) {
        // The character broke off; it is dropped and the byte starts anew.
        state_ = GROUND;
        ground(byte);
        return;
    }
    codePoint_ = codePoint_ << 6 | (byte & 0x3F);
    if (--utf8Missing_ > 0) return;
    state_ = GROUND;
    const bool overlong =
        (utf8Length_ == 3 && codePoint_ < 0x800) || (utf8Length_ == 4 && codePoint_ < 0x10000);
    if (overlong) return;
    // Only what CP437 holds above ASCII; the control-range glyphs would
    // arrive as control keys.
    const int byteOf = unicodeToCp437(codePoint_);
    if (byteOf >= 0x80) key(static_cast<uint8_t>(byteOf), 0);
}

void KeyDecoder::elapse(int milliseconds) {
    if (state_ == GROUND || milliseconds <= 0) return;
    idle_ += milliseconds;
    if (idle_ >= ESCAPE_DELAY) timeOut();
}

int KeyDecoder::millisecondsToTimeout() const {
    if (state_ == GROUND) return -1;
    return idle_ >= ESCAPE_DELAY ? 0 : ESCAPE_DELAY - idle_;
}

void KeyDecoder::timeOut() {
    const State state = state_;
    state_ = GROUND;
    idle_ = 0;
    if (state == ESCAPE)
        key(27, SCAN_ESCAPE);
    else if (state == SS3)
        key(0, scanCodeOf('o')); // Alt+O
    // An unfinished CSI, mouse report or character is dropped.
}

bool KeyDecoder::take(DecodedInput& input) {
    if (out_.empty()) return false;
    input = out_.front();
    out_.pop_front();
    return true;
}

void KeyDecoder::reset() {
    *this = KeyDecoder();
}

void KeyDecoder::key(uint8_t ascii, uint8_t scan) {
    DecodedInput input;
    input.ascii = ascii;
    input.scan = scan;
    out_.push_back(input);
}

void KeyDecoder::mouse(int column, int row, int buttons) {
    // Reports name 1-based cells; a broken one is kept on the screen's side.
    column = std::clamp(column, 1, 1000);
    row = std::clamp(row, 1, 1000);
    buttons_ = buttons;
    DecodedInput input;
    input.kind = DecodedInput::MOUSE;
    input.x = (column - 1) * 8 + 4;
    input.y = (row - 1) * 8 + 4;
    input.buttons = buttons;
    out_.push_back(input);
}

} // namespace kelvo
