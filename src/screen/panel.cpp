// Drawing helpers of the right-hand panel: the framed box over columns
// 43..77, its divider, runs of rule characters and square names. In
// graphics the frame is made of pixel lines; in the console of CP437
// box-drawing characters.
#include "screen/panel.h"

#include <cstring>

#include "screen/screen.h"

namespace kelvo {

namespace {

constexpr int BOX_LEFT = 43;
constexpr int BOX_RIGHT = 77;
constexpr int RULE_LENGTH = BOX_RIGHT - BOX_LEFT - 1;

// CP437 box-drawing characters.
constexpr char HORIZONTAL = '\xC4';   // ─
constexpr char VERTICAL = '\xB3';     // │
constexpr char TOP_LEFT = '\xDA';     // ┌
constexpr char TOP_RIGHT = '\xBF';    // ┐
constexpr char BOTTOM_LEFT = '\xC0';  // └
constexpr char BOTTOM_RIGHT = '\xD9'; // ┘
constexpr char TEE_LEFT = '\xC3';     // ├
constexpr char TEE_RIGHT = '\xB4';    // ┤

char ruleBuffer[100];

// A row of the box frame: left end, the rule, right end.
void printFrameRow(int row, char left, char right) {
    printfAt(BOX_LEFT, row, "%c%s%c", left, ruleText(RULE_LENGTH), right);
}

} // namespace

void printSquareName(int column, int row, int square) {
    char name[3] = {'-', '-', 0};
    if (square < 0 || square > 99) {
        // Deliberate (docs/behaviour.md): a square outside 0..99 prints as "??".
        name[0] = name[1] = '?';
    } else if (square != 0) {
        name[0] = static_cast<char>('A' + square % 10 - 1);
        name[1] = static_cast<char>('0' + square / 10);
    }
    printAt(column, row, name);
}

void drawPanelBox(int top, int bottom) {
    clearArea(BOX_LEFT, top, BOX_RIGHT, bottom);
    if (screenMode != SCREEN_TEXT) {
        drawCellLine(BOX_LEFT, top, BOX_LEFT, bottom);
        drawCellLine(BOX_LEFT, bottom, BOX_RIGHT, bottom);
        drawCellLine(BOX_LEFT, top, BOX_RIGHT, top);
        drawCellLine(BOX_RIGHT, top, BOX_RIGHT, bottom);
        return;
    }
    const char side[2] = {VERTICAL, 0};
    printFrameRow(top, TOP_LEFT, TOP_RIGHT);
    for (int row = top + 1; row < bottom; ++row) {
        printAt(BOX_LEFT, row, side);
        printAt(BOX_RIGHT, row, side);
    }
    printFrameRow(bottom, BOTTOM_LEFT, BOTTOM_RIGHT);
}

void drawPanelRule(int row) {
    if (screenMode != SCREEN_TEXT) {
        drawCellLine(BOX_LEFT, row, BOX_RIGHT, row);
        return;
    }
    printFrameRow(row, TEE_LEFT, TEE_RIGHT);
}

const char* ruleText(int n) {
    if (n < 0) n = 0;
    if (n > static_cast<int>(sizeof ruleBuffer) - 1) n = sizeof ruleBuffer - 1;
    memset(ruleBuffer, HORIZONTAL, n);
    ruleBuffer[n] = 0;
    return ruleBuffer;
}

} // namespace kelvo
