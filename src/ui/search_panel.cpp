// The search box of the status panel (columns 44..80, rows 18..23), drawn
// from the search's reports. In silent mode only the silent-mode notice, the
// elapsed and the allotted time are shown; everything else here is skipped.
// Scores are shown as a fiftieth of the engine's move values.
#include "ui/search_panel.h"

#include "files/settings.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"

namespace kelvo {

namespace {

constexpr int SHOWN_SCORE_DIVISOR = 50;

void printDuration(int column, int row, const char* format, int32_t seconds) {
    printfAt(column, row, format, seconds / 3600, (seconds % 3600) / 60, (seconds % 3600) % 60);
}

} // namespace

int32_t SearchPanel::clockSeconds() {
    return kelvo::clockSeconds();
}

bool SearchPanel::stopRequested() {
    const KeyCode key = readInput();
    return key == KEY_ESCAPE || key == CLICK_RIGHT;
}

void SearchPanel::searchStarted(SearchTask task) {
    // Silent mode quiets only the program's own move, never the evaluation.
    quiet_ = task == SearchTask::CHOOSE_MOVE && settings.silentMode != 0;
    setNormalVideo(1);
    if (quiet_) {
        printAt(44, 18, msg(MSG_SILENT_MODE));
        return;
    }
    printAt(44, 18, msg(MSG_DEPTH));
    printAt(59, 18, msg(MSG_NODES));
    printAt(44, 19, msg(MSG_CALC));
    printAt(59, 19, msg(MSG_SPEED));
    printAt(44, 20, msg(MSG_SELECTED));
    printAt(45, 23, msg(MSG_CLOCK));
}

void SearchPanel::evaluationRefused() {
    printAt(44, 21, msg(MSG_TOO_FEW_SQUARES));
}

void SearchPanel::rankingStarted() {
    printAt(51, 20, "1_");
    printAt(51, 21, "2_");
    printAt(51, 22, "3_");
}

void SearchPanel::timeUsed(int32_t elapsedSeconds, uint64_t nodes) {
    printDuration(54, 23, "%3d:%2d:%2d", elapsedSeconds);
    if (!quiet_) {
        printfAt(66, 18, "%llu", static_cast<unsigned long long>(nodes));
        const int32_t seconds = elapsedSeconds < 1 ? 1 : elapsedSeconds;
        printfAt(68, 19, "%llu ", static_cast<unsigned long long>(nodes / seconds));
    }
    updateScreen();
}

void SearchPanel::timeAllotted(int32_t seconds) {
    printDuration(66, 23, "(%2d:%2d:%2d)", seconds);
}

void SearchPanel::iterationStarted(int depth) {
    if (!quiet_) printfAt(51, 18, "%2d", depth);
}

void SearchPanel::rootMoveStarted(int square) {
    if (!quiet_) printSquareName(51, 19, square);
}

void SearchPanel::replyStarted(int square) {
    if (!quiet_) printSquareName(54, 19, square);
}

void SearchPanel::lineSelected(int move, int reply, uint64_t) {
    if (quiet_) return;
    printSquareName(51, 20, move);
    printSquareName(54, 20, reply);
}

void SearchPanel::midgameScore(int value, uint64_t) {
    if (!quiet_) printfAt(51, 21, "%+5d", value / SHOWN_SCORE_DIVISOR);
}

void SearchPanel::ranked(const RankedMove* moves, int count, int, uint64_t) {
    if (quiet_) return;
    for (int j = 0; j < 3 && j < count; ++j) {
        printSquareName(53, 20 + j, moves[j].move);
        // Deliberate (docs/behaviour.md): a reply not known yet shows as blanks.
        if (moves[j].reply == REPLY_NOT_KNOWN)
            printAt(56, 20 + j, "  ");
        else
            printSquareName(56, 20 + j, moves[j].reply);
        printfAt(60, 20 + j, "v=%+5d", moves[j].score / SHOWN_SCORE_DIVISOR);
    }
}

// The marks take the two cells of the depth: "+-" while win/loss/draw is
// open, "+=" once a draw is found, "++" solving a win, "--" a loss.
void SearchPanel::solverMark(SolverMark mark) {
    if (quiet_) return;
    switch (mark) {
    case SolverMark::WIN_LOSS_DRAW:
        printAt(44, 21, msg(MSG_SCORE)); // the label blanks the midgame score
        printAt(51, 18, "+-");
        break;
    case SolverMark::DRAW_FOUND: printAt(52, 18, "="); break;
    case SolverMark::EXACT_AFTER_WIN: printAt(52, 18, "+"); break;
    case SolverMark::EXACT_AFTER_LOSS: printAt(51, 18, "-"); break;
    }
}

void SearchPanel::exactScore(int discs, uint64_t) {
    if (!quiet_) printfAt(51, 21, "%+3d", discs);
}

void SearchPanel::moveChosen(int, int) {
    if (!quiet_) printAt(51, 19, "     ");
}

int chooseMove() {
    SearchPanel panel;
    return chooseMove(panel);
}

void evaluatePosition() {
    SearchPanel panel;
    evaluatePosition(panel);
}

int programMoveInPanel() {
    drawPanelBox(17, 24);
    return chooseMove();
}

} // namespace kelvo
