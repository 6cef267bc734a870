// The terminal's input bytes as PC keys and mouse events. A pure decoder:
// it is fed the bytes read and the milliseconds that pass without input,
// and hands out (ASCII, scan code) keys and mouse states. It knows the
// xterm, vt220, rxvt and Linux console sequences for the cursor, editing
// and function keys, ESC-prefixed Alt+letter, UTF-8 text (as CP437) and
// the SGR and X10 mouse reports.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace kelvo {

struct DecodedInput {
    enum Kind : uint8_t { KEY, MOUSE };
    Kind kind = KEY;
    // KEY: the character (0 for keys without one) and the scan code.
    uint8_t ascii = 0, scan = 0;
    // MOUSE: the pointer in virtual pixels (8 x 8 a cell, at the cell's
    // centre) and the buttons now held (1 left, 2 right, 4 middle).
    int x = 0, y = 0, buttons = 0;
};

class KeyDecoder {
  public:
    // How long a lone ESC waits for the rest of a sequence before it counts
    // as the Escape key.
    // Deliberate (docs/behaviour.md): a lone Escape is told by a 50 ms pause.
    static constexpr int ESCAPE_DELAY = 50;

    void feed(uint8_t byte);
    void feed(const std::string& bytes);
    // Time passed without a byte; completes a lone ESC (or ESC O) once
    // ESCAPE_DELAY has gone by since the last byte.
    void elapse(int milliseconds);
    // Milliseconds until an incomplete sequence times out, -1 when none waits.
    int millisecondsToTimeout() const;

    bool take(DecodedInput& input);
    void reset();

  private:
    enum State { GROUND, ESCAPE, CSI, LINUX_FUNCTION, SS3, X10_MOUSE, UTF8, SKIP };

    void ground(uint8_t byte);
    void escape(uint8_t byte);
    void csi(uint8_t byte);
    void finishCsi(uint8_t final);
    void ss3(uint8_t byte);
    void utf8(uint8_t byte);
    void timeOut();
    void key(uint8_t ascii, uint8_t scan);
    void mouse(int column, int row, int buttons);

    State state_ = GROUND;
    std::string sequence_;   // parameter and intermediate bytes of a CSI
    char32_t codePoint_ = 0; // UTF-8 character being collected
    int utf8Missing_ = 0, utf8Length_ = 0;
    int idle_ = 0;
    bool afterCarriageReturn_ = false;
    int buttons_ = 0;
    std::deque<DecodedInput> out_;
};

} // namespace kelvo
