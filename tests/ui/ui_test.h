// What the screen tests share: a fixture on the headless platform that
// fails a test instead of hanging when a widget waits for more input than
// was queued, and readers of the console cells.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/keys.h"
#include "support/test_support.h"

namespace kelvo {

// Thrown when the program waits and nothing is queued any more.
struct InputExhausted {};

class ScreenTest : public ::testing::Test {
  protected:
    // Adapter of the headless machine: 0 none, 1 CGA, 2 VGA.
    virtual int adapter() const { return 0; }

    void SetUp() override {
        startHeadlessProgramState(adapter(), true);
        setEndOfInput([] { throw InputExhausted{}; });
    }
    void TearDown() override { setEndOfInput(nullptr); }

    // A KeyCode as the keyboard delivers it: a character, or 256 + scan code.
    static void key(KeyCode code) {
        if (code >= 256) {
            pushKey(0, static_cast<uint8_t>(code - 256));
        } else {
            pushKey(static_cast<uint8_t>(code), 0);
        }
    }
    static void keys(std::initializer_list<KeyCode> codes) {
        for (KeyCode code : codes) key(code);
    }
    // Each character of a CP437 text as its key.
    static void type(const std::string& text) {
        for (char c : text) pushKey(static_cast<uint8_t>(c), 0);
    }
    static void click(int column, int row) { pushClick(column, row, 1); }
    static void rightClick(int column, int row) { pushClick(column, row, 2); }

    // Row as UTF-8, trailing blanks removed.
    static std::string row(int r) { return consoleGrid().rowText(r); }
    // n cells from (column, row) as UTF-8, blanks kept.
    static std::string cells(int column, int r, int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i)
            bytes += static_cast<char>(consoleGrid().at(column + i, r).character);
        return cp437ToUtf8(bytes);
    }
    // From the column to the end of the row as UTF-8, trailing blanks removed.
    static std::string rowFrom(int column, int r) {
        std::string text = cells(column, r, 81 - column);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // n cells from (column, row): '#' inverse video, '.' normal.
    static std::string video(int column, int r, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += consoleGrid().at(column + i, r).attribute == ATTRIBUTE_INVERSE ? '#' : '.';
        }
        return out;
    }
};

} // namespace kelvo
