// The transcript (command H) leaves no number behind on the board. A game
// read from a damaged games file may hold a ply that placed no disc; its
// square looks the same before and after the game, so only forgetting what
// was drawn there makes the final refresh erase its number.
#include <gtest/gtest.h>

#include "game/game_record.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/commands.h"
#include "shell/program.h"
#include "support/test_support.h"
#include "ui/main_screen.h"

namespace kelvo {

TEST(Transcript, ErasesTheNumberOfAPlyThatPlacedNoDisc) {
    enterScratchFolder();
    startHeadlessProgramState();
    installTurnServices();
    // F5, then A1 for White: not a legal move, so the replay places nothing.
    gameRecord.moves[1] = 56;
    gameRecord.moves[2] = 11;
    gameRecord.moveCount = 2;
    replayGame();
    refreshMainScreen(REFRESH_CLEAR | REFRESH_FRAME | REFRESH_SQUARES | REFRESH_STATUS);

    pushKey(' ', 0x39); // the key that ends the transcript
    runCommand('H', REFRESH_CLEAR_PANEL | REFRESH_STATUS);

    // A1 is drawn at columns 5..7 of row 7, F5 at columns 25..27 of row 15.
    for (int column = 5; column <= 7; ++column)
        EXPECT_EQ(consoleGrid().at(column, 7).character, ' ')
            << "A1 after the transcript: " << consoleGrid().rowText(7);
    EXPECT_EQ(consoleGrid().at(25, 15).character, 0xB0); // the black disc, ░
}

} // namespace kelvo
