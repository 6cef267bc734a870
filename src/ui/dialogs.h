// The modal widgets drawn in the right-hand panel while the board stays
// visible.
#pragma once

#include <cstdint>

namespace kelvo {

int16_t askYesNo(int row, const char* question); // 1 yes, 0 no
int16_t chooseLevel();                           // stores a confirmed level
int16_t chooseClockMinutes(int minutes);         // 1..30 on Enter
int16_t chooseLanguage();                        // 0 French, 1 English
void pressAKey();
// Number of characters entered, or -1 when cancelled. buffer holds length + 1 bytes.
int16_t editLine(int length, char* buffer, int column, int row);
void printWrapped(int column, int row, int width, const char* text);
void drawBrowserBar();

} // namespace kelvo
