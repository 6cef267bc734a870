// The terminal key decoder: bytes and elapsed time in, PC keys and mouse
// states out.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_decoder.h"

namespace kelvo {

namespace {

// Everything the decoder gives for some bytes, one word per event:
// "ascii/scan" in hexadecimal for a key, "mouse:x,y,buttons" for the mouse.
// A '|' in the input stands for a pause longer than the Escape delay.
std::string decode(const std::string& input) {
    KeyDecoder decoder;
    std::string out;
    const auto drain = [&] {
        DecodedInput event;
        while (decoder.take(event)) {
            char word[40];
            if (event.kind == DecodedInput::KEY)
                std::snprintf(word, sizeof word, "%02X/%02X", event.ascii, event.scan);
            else
                std::snprintf(word, sizeof word, "mouse:%d,%d,%d", event.x, event.y, event.buttons);
            if (!out.empty()) out += ' ';
            out += word;
        }
    };
    for (const char c : input) {
        if (c == '|')
            decoder.elapse(KeyDecoder::ESCAPE_DELAY);
        else
            decoder.feed(static_cast<uint8_t>(c));
        drain();
    }
    decoder.elapse(KeyDecoder::ESCAPE_DELAY);
    drain();
    return out;
}

struct Case {
    const char* name;
    std::string bytes;
    std::string keys;
};

const Case CASES[] = {
    // Plain keys.
    {"letters and digits", "aZ5", "61/1E 5A/2C 35/06"},
    {"space", " ", "20/39"},
    {"Enter as CR, LF or CR LF", "\r\n\n\r", "0D/1C 0D/1C 0D/1C"},
    {"DEL and ^H are backspace", std::string("\x7F\x08"), "08/0E 08/0E"},
    {"Tab and a control letter", "\t\x03", "09/0F 03/2E"},
    {"Ctrl+Space is nothing", std::string(1, '\0'), ""},
    // Escape and Alt.
    {"ESC alone after the delay", "\x1b", "1B/01"},
    {"ESC, pause, letter", "\x1b|a", "1B/01 61/1E"},
    {"Alt+letter",
     "\x1b"
     "a"
     "\x1b"
     "Q",
     "00/1E 00/10"},
    {"Alt+O alone is not SS3", "\x1bO|", "00/18"},
    {"Alt+O then a letter", "\x1bOz", "00/18 7A/2C"},
    {"ESC ESC", "\x1b\x1b|", "1B/01 1B/01"},
    {"Alt with a non-letter gives the key",
     "\x1b"
     "5\x1b\r",
     "35/06 0D/1C"},
    // Cursor and editing keys in their variants.
    {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", "00/48 00/50 00/4D 00/4B"},
    {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", "00/48 00/50 00/4D 00/4B"},
    {"arrows with modifiers", "\x1b[1;5A\x1b[1;2D", "00/48 00/4B"},
    {"Home and End", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     "00/47 00/4F 00/47 00/4F 00/47 00/4F 00/47 00/4F"},
    {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", "00/49 00/51 00/52 00/53"},
    // Function keys: xterm, vt220, Linux console.
    {"F1..F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", "00/3B 00/3C 00/3D 00/3E"},
    {"F1..F5 vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "00/3B 00/3C 00/3D 00/3E 00/3F"},
    {"F6..F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "00/40 00/41 00/42 00/43 00/44"},
    {"F1..F5 Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     "00/3B 00/3C 00/3D 00/3E 00/3F"},
    {"F1 with a modifier", "\x1b[1;2P", "00/3B"},
    {"keypad in application mode", "\x1bOM\x1bOq\x1bOk", "0D/1C 31/02 2B/0D"},
    // What is not understood vanishes whole.
    {"unknown sequences", "\x1b[99~\x1b[?1;2c\x1b[200~x", "78/2D"},
    {"CSI broken by a control byte", "\x1b[1\r", "0D/1C"},
    {"unfinished CSI times out silently", "\x1b[1;|x", "78/2D"},
    {"overlong CSI", "\x1b[" + std::string(40, '1') + "~y", "79/15"},
    // UTF-8 to CP437.
    {"accented letters", "é à ù « »", "82/00 20/39 85/00 20/39 97/00 20/39 AE/00 20/39 AF/00"},
    {"box drawing and shades", "─░█", "C4/00 B0/00 DB/00"},
    {"what CP437 cannot hold", "€x😀y", "78/2D 79/15"},
    {"control-range glyphs are not keys", "☺⌂", ""},
    {"broken UTF-8",
     "\xC3"
     "a\x80"
     "b\xE2\x94",
     "61/1E 62/30"},
    {"overlong UTF-8", "\xE0\x81\x81z", "7A/2C"},
    // Mouse reports: SGR, and legacy X10.
    {"SGR left press and release", "\x1b[<0;5;7M\x1b[<0;5;7m", "mouse:36,52,1 mouse:36,52,0"},
    {"SGR right and middle", "\x1b[<2;1;1M\x1b[<1;80;25M", "mouse:4,4,2 mouse:636,196,6"},
    {"SGR motion keeps the buttons", "\x1b[<0;2;2M\x1b[<32;3;2M", "mouse:12,12,1 mouse:20,12,1"},
    {"SGR wheel is ignored", "\x1b[<64;5;5M", ""},
    {"X10 press and release", "\x1b[M !\"\x1b[M#!\"", "mouse:4,12,1 mouse:4,12,0"},
};

TEST(KeyDecoder, Table) {
    for (const Case& c : CASES) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, EscapeWaitsForItsDelayOnly) {
    KeyDecoder decoder;
    DecodedInput event;
    EXPECT_EQ(decoder.millisecondsToTimeout(), -1);
    decoder.feed(0x1b);
    EXPECT_EQ(decoder.millisecondsToTimeout(), KeyDecoder::ESCAPE_DELAY);
    decoder.elapse(30);
    EXPECT_FALSE(decoder.take(event)) << "30 ms: still maybe a sequence";
    EXPECT_EQ(decoder.millisecondsToTimeout(), KeyDecoder::ESCAPE_DELAY - 30);
    decoder.elapse(19);
    EXPECT_FALSE(decoder.take(event));
    decoder.elapse(1);
    ASSERT_TRUE(decoder.take(event));
    EXPECT_EQ(event.ascii, 27);
    EXPECT_EQ(decoder.millisecondsToTimeout(), -1);
    // A sequence split over reads with short gaps is still one key.
    decoder.feed(0x1b);
    decoder.elapse(40);
    decoder.feed('[');
    decoder.elapse(40);
    decoder.feed('A');
    ASSERT_TRUE(decoder.take(event));
    EXPECT_EQ(event.ascii, 0);
    EXPECT_EQ(event.scan, 0x48);
    EXPECT_FALSE(decoder.take(event));
}

} // namespace

} // namespace kelvo
