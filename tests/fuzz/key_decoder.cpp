// Fuzzes the terminal key decoder with arbitrary byte streams and arbitrary
// pauses between them. The input is a run of chunks: a control byte c, then
// (c & 31) bytes fed to the decoder, then a pause chosen by c >> 5:
//   0 none   1..4 the next byte as milliseconds (1..255)   5 the escape
//   delay exactly   6 a long pause (next two bytes)   7 a negative one.
// Whatever arrives, the decoder hands out only real keys and mouse states
// inside the screen's pixel range, never more than it was fed, always
// comes back to its ground state once the escape delay has passed, and from
// there turns a printable character into exactly that key.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/key_decoder.h"

namespace kelvo {

namespace {

// Largest pointer position a report can name: the decoder keeps cells
// 1..1000 and reports the centre of the cell, 8 x 8 pixels each.
constexpr int LARGEST_PIXEL = 999 * 8 + 4;

// Takes everything decoded so far; returns how many inputs there were and
// the last key taken.
int drain(KeyDecoder& decoder, DecodedInput& last) {
    int count = 0;
    DecodedInput input;
    while (decoder.take(input)) {
        ++count;
        last = input;
        if (input.kind == DecodedInput::KEY) {
            FUZZ_CHECK(input.ascii != 0 || input.scan != 0);
        } else {
            FUZZ_CHECK(input.kind == DecodedInput::MOUSE);
            FUZZ_CHECK(input.x >= 4 && input.x <= LARGEST_PIXEL && (input.x - 4) % 8 == 0);
            FUZZ_CHECK(input.y >= 4 && input.y <= LARGEST_PIXEL && (input.y - 4) % 8 == 0);
            FUZZ_CHECK((input.buttons & ~7) == 0);
        }
    }
    return count;
}

void checkTimeout(const KeyDecoder& decoder) {
    const int left = decoder.millisecondsToTimeout();
    FUZZ_CHECK(left == -1 || (left >= 0 && left <= KeyDecoder::ESCAPE_DELAY));
}

} // namespace

} // namespace kelvo

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KeyDecoder decoder;
    DecodedInput last;
    size_t at = 0;
    while (at < size) {
        const uint8_t control = data[at++];
        size_t count = control & 31;
        if (count > size - at) count = size - at;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t byte = data[at++];
            const bool inGround = decoder.millisecondsToTimeout() == -1;
            decoder.feed(byte);
            checkTimeout(decoder);
            // One byte completes at most two inputs (a broken-off sequence
            // and the byte itself).
            const int produced = drain(decoder, last);
            FUZZ_CHECK(produced <= 2);
            if (inGround && byte >= 0x20 && byte <= 0x7E) {
                FUZZ_CHECK(produced == 1 && last.kind == DecodedInput::KEY && last.ascii == byte);
            }
        }

        int pause = 0;
        switch (control >> 5) {
        case 0: break;
        case 5: pause = KeyDecoder::ESCAPE_DELAY; break;
        case 6:
            if (at + 2 <= size) pause = data[at] | data[at + 1] << 8;
            at += at + 2 <= size ? 2 : size - at;
            break;
        case 7:
            if (at < size) pause = -data[at++];
            break;
        default:
            if (at < size) pause = data[at++];
            break;
        }
        const int before = decoder.millisecondsToTimeout();
        decoder.elapse(pause);
        checkTimeout(decoder);
        FUZZ_CHECK(drain(decoder, last) <= 1);
        // A pause at least as long as what was left completes the sequence.
        if (before >= 0 && pause >= before && pause > 0)
            FUZZ_CHECK(decoder.millisecondsToTimeout() == -1);
    }

    // However the stream ended, the escape delay settles it.
    decoder.elapse(KeyDecoder::ESCAPE_DELAY);
    FUZZ_CHECK(decoder.millisecondsToTimeout() == -1);
    drain(decoder, last);
    decoder.feed('k');
    FUZZ_CHECK(drain(decoder, last) == 1 && last.ascii == 'k');
    decoder.reset();
    FUZZ_CHECK(decoder.millisecondsToTimeout() == -1 && !decoder.take(last));
    return 0;
}
