// The dispatcher's refresh flags, both from the function menu and from an
// Alt key, read off the screen: each refresh bit leaves its own trace. The
// traces add up every refresh made while the command runs, its dialogs'
// included.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/search_state.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/messages.h"
#include "shell/commands.h"
#include "shell/program.h"
#include "support/test_support.h"
#include "ui/main_screen.h"

namespace kelvo {

namespace {

// Marks laid out before a command so that the refresh after it shows
// which of its bits ran.
//   REFRESH_CLEAR        erases the mark at (1,24)
//   REFRESH_FRAME        writes the row digit "1" at (2,7)
//   REFRESH_SQUARES      stores the board cell into the poisoned shownBoard[11]
//   REFRESH_CLEAR_PANEL  erases the mark at (79,20), outside every panel box
//                        (seen only without REFRESH_CLEAR, which erases it too)
//   REFRESH_STATUS       sets columnPending back to 0
void layMarks() {
    const uint8_t mark = 'Z';
    consoleWrite(1, 24, &mark, 1, ATTRIBUTE_NORMAL);
    consoleWrite(2, 7, &mark, 1, ATTRIBUTE_NORMAL);
    consoleWrite(79, 20, &mark, 1, ATTRIBUTE_NORMAL);
    shownBoard[11] = 5;
    columnPending = 1;
}

int readMarks() {
    CellGrid& grid = consoleGrid();
    int flags = 0;
    if (grid.at(1, 24).character != 'Z') flags |= REFRESH_CLEAR;
    if (grid.at(2, 7).character == '1') flags |= REFRESH_FRAME;
    if (shownBoard[11] == currentBoard[11]) flags |= REFRESH_SQUARES;
    if (!(flags & REFRESH_CLEAR) && grid.at(79, 20).character != 'Z') flags |= REFRESH_CLEAR_PANEL;
    if (columnPending == 0) flags |= REFRESH_STATUS;
    return flags;
}

enum class Start { NEW_GAME, ONE_MOVE, FORWARD_AVAILABLE, SET_UP, TWO_PLAYERS, CLOCKED };

struct Case {
    const char* name;
    char letter;
    int flagsIn;
    Start start;
    const char* keys; // typed into the dialogs the command opens
    int expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The program as start-up leaves it, on the main screen; a command that
// waits for more keys than were queued fails instead of hanging.
void startOnTheMainScreen() {
    enterScratchFolder();
    startHeadlessProgramState();
    installTurnServices();
    setEndOfInput([] { throw std::runtime_error("the command waited for more keys"); });
    refreshMainScreen(REFRESH_CLEAR | REFRESH_FRAME | REFRESH_SQUARES | REFRESH_STATUS);
}

class DispatcherFlags : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { startOnTheMainScreen(); }
};

void prepare(Start start) {
    switch (start) {
    case Start::NEW_GAME: break;
    case Start::ONE_MOVE:
        humanMove(56);
        replayGame();
        break;
    case Start::FORWARD_AVAILABLE:
        humanMove(56);
        snapshotForwardList();
        stepBack();
        break;
    case Start::SET_UP: gameRecord.setUpPosition = 1; break;
    case Start::TWO_PLAYERS: settings.playMode = 1; break;
    // The evaluation's 120 seconds pass as 1200000 nodes.
    case Start::CLOCKED: setHeadlessWorkCounter(&totalNodeCount, 10000); break;
    }
}

TEST_P(DispatcherFlags, LeavesTheRefreshOfItsTable) {
    const Case& c = GetParam();
    prepare(c.start);
    for (const char* key = c.keys; *key != 0; ++key) pushKey(static_cast<uint8_t>(*key), 0);
    layMarks();
    runCommand(c.letter, c.flagsIn);
    EXPECT_EQ(readMarks(), c.expected);
    EXPECT_TRUE(headlessQueueEmpty()) << "keys left over";
    setHeadlessWorkCounter(nullptr, 0);
}

constexpr int MENU = REFRESH_CLEAR_PANEL | REFRESH_STATUS;
constexpr char ESC[] = "\x1b";

// The second column of the dispatcher's table: from the menu (17) and from
// an Alt key (0), French letters.
const Case CASES[] = {
    {"ForwardDoneMenu", 'A', MENU, Start::FORWARD_AVAILABLE, "", 19},
    {"ForwardDoneAlt", 'A', 0, Start::FORWARD_AVAILABLE, "", 3},
    {"ForwardNothingMenu", 'A', MENU, Start::NEW_GAME, "", 17},
    {"ForwardNothingAlt", 'A', 0, Start::NEW_GAME, "", 0},
    {"BackDoneMenu", 'R', MENU, Start::ONE_MOVE, "", 19},
    {"BackDoneAlt", 'R', 0, Start::ONE_MOVE, "", 3},
    {"BackNothingMenu", 'R', MENU, Start::NEW_GAME, "", 17},
    {"BackNothingAlt", 'R', 0, Start::NEW_GAME, "", 0},
    {"DatabaseSetUpMenu", 'B', MENU, Start::SET_UP, " ", 17},
    {"DatabaseSetUpAlt", 'B', 0, Start::SET_UP, " ", 17},
    {"ConfigurationMenu", 'C', MENU, Start::NEW_GAME, ESC, 17},
    {"ConfigurationAlt", 'C', 0, Start::NEW_GAME, ESC, 17},
    // Write redraws the whole screen after the games list, then 17.
    {"WriteWithoutGamesFileMenu", 'E', MENU, Start::NEW_GAME, "", 15},
    {"WriteWithoutGamesFileAlt", 'E', 0, Start::NEW_GAME, "", 15},
    {"EndOfGameYesMenu", 'F', MENU, Start::ONE_MOVE, "O", 19},
    {"EndOfGameYesAlt", 'F', 0, Start::ONE_MOVE, "O", 19},
    {"EndOfGameNoMenu", 'F', MENU, Start::ONE_MOVE, "N", 17},
    {"EndOfGameNoAlt", 'F', 0, Start::ONE_MOVE, "N", 17},
    {"TranscriptMenu", 'H', MENU, Start::ONE_MOVE, " ", 19},
    {"TranscriptAlt", 'H', 0, Start::ONE_MOVE, " ", 19},
    {"TranscriptEmptyMenu", 'H', MENU, Start::NEW_GAME, "", 17},
    {"TranscriptEmptyAlt", 'H', 0, Start::NEW_GAME, "", 0},
    {"ReadWithoutGamesFileMenu", 'L', MENU, Start::NEW_GAME, "", 15},
    {"ReadWithoutGamesFileAlt", 'L', 0, Start::NEW_GAME, "", 15},
    {"ModeMenu", 'M', MENU, Start::NEW_GAME, "", 17},
    {"ModeAlt", 'M', 0, Start::NEW_GAME, "", 1},
    {"LevelMenu", 'N', MENU, Start::NEW_GAME, ESC, 17},
    {"LevelAlt", 'N', 0, Start::NEW_GAME, ESC, 17},
    {"WhereToPlayMenu", 'O', MENU, Start::NEW_GAME, " ", 19},
    {"WhereToPlayAlt", 'O', 0, Start::NEW_GAME, " ", 19},
    // The editor left with Esc redraws the board (3) before the final 17.
    {"PositionMenu", 'P', MENU, Start::NEW_GAME, ESC, 19},
    {"PositionAlt", 'P', 0, Start::NEW_GAME, ESC, 19},
    {"QuitNoMenu", 'Q', MENU, Start::NEW_GAME, "N", 17},
    {"QuitNoAlt", 'Q', 0, Start::NEW_GAME, "N", 17},
    {"QuitYesMenu", 'Q', MENU, Start::NEW_GAME, "O", 0},
    {"QuitYesAlt", 'Q', 0, Start::NEW_GAME, "O", 0},
    {"SuggestionMenu", 'S', MENU, Start::NEW_GAME, "", 17},
    {"SuggestionAlt", 'S', 0, Start::NEW_GAME, "", 0},
    {"EvaluateMenu", 'V', MENU, Start::CLOCKED, " ", 17},
    {"EvaluateAlt", 'V', 0, Start::CLOCKED, " ", 17},
    // The program's first move comes from the library: the human's move is
    // shown first (17), then the program's move (3).
    {"ExchangeOnePlayerMenu", 'X', MENU, Start::NEW_GAME, "", 19},
    {"ExchangeOnePlayerAlt", 'X', 0, Start::NEW_GAME, "", 19},
    {"ExchangeTwoPlayersMenu", 'X', MENU, Start::TWO_PLAYERS, "", 17},
    {"ExchangeTwoPlayersAlt", 'X', 0, Start::TWO_PLAYERS, "", 17},
    {"MenuEscapeEntry", '-', MENU, Start::NEW_GAME, "", 17},
    {"AltLetterOfNoCommand", 'D', 0, Start::NEW_GAME, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Commands, DispatcherFlags, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class Dispatcher : public ::testing::Test {
  protected:
    void SetUp() override { startOnTheMainScreen(); }
};

TEST_F(Dispatcher, QuitYesEndsTheLoopAndLeavesTheQuestionOnScreen) {
    quitRequested = 0;
    pushKey('O', 0);
    runCommand('Q', MENU);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_NE(consoleGrid().rowText(18).find("│ Quitter Kelvo ?"), std::string::npos);
}

TEST_F(Dispatcher, AltLettersFollowTheInterfaceLanguage) {
    // English: Alt+F is Forward, Alt+A nothing; French: Alt+F asks to end
    // the game, which here is answered yes.
    humanMove(56);
    snapshotForwardList();
    stepBack();
    selectLanguage(LANGUAGE_ENGLISH);
    runCommand('A', 0);
    EXPECT_EQ(gameRecord.moveCount, 0);
    runCommand('F', 0);
    EXPECT_EQ(gameRecord.moveCount, 1);

    selectLanguage(LANGUAGE_FRENCH);
    pushKey('O', 0);
    runCommand('F', 0);
    EXPECT_EQ(gameRecord.moveCount, 0);
    EXPECT_TRUE(headlessQueueEmpty());
}

TEST_F(Dispatcher, SuggestionMovesTheCursorOnlyToAPlayableExpectedReply) {
    struct {
        int expected;
        int cursorAfter;
    } cases[] = {
        {0, 11},  // none
        {34, 34}, // D3, legal for black at the start
        {33, 11}, // C3, empty but not legal
        {44, 11}, // D4, occupied
        {93, 11}, // a border cell
    };
    for (const auto& c : cases) {
        cursorSquare = 11;
        expectedReply = c.expected;
        runCommand('S', MENU);
        EXPECT_EQ(cursorSquare, c.cursorAfter) << "expected reply " << c.expected;
    }
}

} // namespace

} // namespace kelvo
