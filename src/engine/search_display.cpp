// The search display in the status panel (columns 44..80, rows 18..23).
// In quiet mode only the silent-mode notice, the elapsed and the allotted
// time are shown; everything else here is skipped.
#include "engine/search_display.h"

#include "engine/search_state.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"

namespace kelvo {

namespace {

// Message ids of the labels (msg (n) is entry 70 + n).
constexpr int MSG_CLOCK = 113 - 70;
constexpr int MSG_DEPTH = 115 - 70;
constexpr int MSG_NODES = 116 - 70;
constexpr int MSG_CALC = 117 - 70;
constexpr int MSG_SPEED = 118 - 70;
constexpr int MSG_SELECTED = 119 - 70;

bool quiet() {
    return search.quietDisplay != 0;
}

} // namespace

void drawSearchLabels() {
    setNormalVideo(1);
    if (quiet()) return;
    printAt(44, 18, msg(MSG_DEPTH));
    printAt(59, 18, msg(MSG_NODES));
    printAt(44, 19, msg(MSG_CALC));
    printAt(59, 19, msg(MSG_SPEED));
    printAt(44, 20, msg(MSG_SELECTED));
    printAt(45, 23, msg(MSG_CLOCK));
}

void showClock(int32_t now) {
    const SearchState& s = search;
    const int32_t e = now - s.startTime;
    printfAt(54, 23, "%3d:%2d:%2d", e / 3600, (e % 3600) / 60, (e % 3600) % 60);
    if (!quiet()) {
        printfAt(66, 18, "%llu", static_cast<unsigned long long>(s.nodeCount));
        const int32_t seconds = e < 1 ? 1 : e;
        printfAt(68, 19, "%llu ", static_cast<unsigned long long>(s.nodeCount / seconds));
    }
    updateScreen();
}

void showAllotted() {
    const SearchState& s = search;
    const int32_t a = s.deadline - s.startTime;
    printfAt(66, 23, "(%2ld:%2d:%2d)", static_cast<long>(a / 3600), (a % 3600) / 60,
             (a % 3600) % 60);
}

void showDepth(int depth) {
    if (!quiet()) printfAt(51, 18, "%2d", depth);
}

void showRootMove(int square) {
    if (!quiet()) printSquareName(51, 19, square);
}

void showReply(int square) {
    if (!quiet()) printSquareName(54, 19, square);
}

void showSelectedLine() {
    if (quiet()) return;
    const SearchState& s = search;
    printSquareName(51, 20, s.rootMoves[0]);
    printSquareName(54, 20, s.rootMoves[0] != 0 ? s.replyPool[s.replyStart[0]] : 0);
}

void showMidgameScore(int value) {
    if (!quiet()) printfAt(51, 21, "%+5d", value / 50);
}

void showRankedMoves() {
    if (quiet()) return;
    const SearchState& s = search;
    for (int j = 0; j < 3 && s.rootMoves[j] != 0; ++j) {
        printSquareName(53, 20 + j, s.rootMoves[j]);
        // A move not yet searched in the first iteration has no reply list.
        if (s.replyStart[j] == NO_REPLY_LIST)
            printAt(56, 20 + j, "  ");
        else
            printSquareName(56, 20 + j, s.replyPool[s.replyStart[j]]);
        printfAt(60, 20 + j, "v=%+5d", s.rankedScores[j] / 50);
    }
}

} // namespace kelvo
