// Drawing helpers of the right-hand panel (columns 43..77) shared by every
// screen: the framed box, its divider, a run of rule characters, and the
// name of a square.
#pragma once

namespace kelvo {

// The square as column letter and row digit ("F5"), "--" for 0 (a pass).
void printSquareName(int column, int row, int square);
// Clears and frames the box over columns 43..77 from row top to row bottom.
void drawPanelBox(int top, int bottom);
// A horizontal divider across that box.
void drawPanelRule(int row);
// n box-drawing horizontal characters (CP437 0xC4) in one shared buffer.
const char* ruleText(int n);

} // namespace kelvo
