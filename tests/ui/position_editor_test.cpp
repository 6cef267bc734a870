// The position editor: keys and clicks on the scratch board, Escape back to
// the old position, Enter making it the start of a new record.
#include <string>
#include <vector>

#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "screen/hot_zones.h"
#include "screen/messages.h"
#include "ui/main_screen.h"
#include "ui/position_editor.h"
#include "ui_test.h"

namespace kelvo {

namespace {

// The board as 64 characters in reading order: X black, O white, . empty.
std::string boardText(const Board& board) {
    std::string text;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const int8_t cell = board[squareAt(column, row)];
            text += cell == BLACK ? 'X' : cell == WHITE ? 'O' : '.';
        }
    }
    return text;
}

std::string boardWith(std::vector<std::pair<int, char>> discs) {
    std::string text(64, '.');
    for (const auto& [square, disc] : discs) text[(square / 10 - 1) * 8 + square % 10 - 1] = disc;
    return text;
}

const std::string START = boardWith({{44, 'O'}, {45, 'X'}, {54, 'X'}, {55, 'O'}});

class PositionEditor : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        refreshMainScreen(15);
    }
};

TEST_F(PositionEditor, EnterAtOnceMakesTheBoardAStartPosition) {
    ASSERT_EQ(humanMove(56), 0); // F5
    replayGame();                // White to move
    const std::string before = boardText(currentBoard);
    expectedReply = 33;
    keys({KEY_ENTER, KEY_ENTER});
    editPosition();
    EXPECT_EQ(boardText(gameRecord.startBoard), before);
    EXPECT_EQ(boardText(currentBoard), before);
    EXPECT_EQ(gameRecord.moveCount, 0);
    EXPECT_EQ(gameRecord.setUpPosition, 1);
    EXPECT_EQ(gameRecord.startSide, BLACK);
    EXPECT_EQ(sideToMove, BLACK);
    EXPECT_EQ(expectedReply, 0);
    EXPECT_EQ(gameRecord.startBoard[0], BORDER);
    EXPECT_EQ(gameRecord.startBoard[99], BORDER);
}

TEST_F(PositionEditor, LegendsAndPrompts) {
    hotZoneCount = 0;
    pushAction([] {
        EXPECT_EQ(cells(45, 18, 20), "<N>=Noir    <entrée>");
        EXPECT_EQ(cells(45, 20, 19), "<B>=Blanc   <échap>");
        EXPECT_EQ(cells(45, 22, 27), "< >=Vide    <E=efface tout>");
        EXPECT_EQ(video(45, 22, 27), "............###############");
        EXPECT_EQ(cells(5, 7, 3), " * "); // the cursor starts on A1
        EXPECT_EQ(hotZoneCount, 3);
    });
    click(45, 18); // the legends are no prompts
    click(47, 20);
    click(58, 20); // "<échap>"
    editPosition();
    EXPECT_EQ(boardText(currentBoard), START);
    EXPECT_EQ(cells(5, 7, 3), "   ");
}

TEST_F(PositionEditor, EditingByKeysAndClicks) {
    const struct {
        int language;
        std::vector<KeyCode> keys; // the editor's keys, before Enter Enter
        std::string board;
    } cases[] = {
        // Black then white letters put discs and move on.
        {LANGUAGE_FRENCH,
         {'N', 'b', KEY_DOWN, 'N'},
         boardWith({{11, 'X'}, {12, 'O'}, {23, 'X'}, {44, 'O'}, {45, 'X'}, {54, 'X'}, {55, 'O'}})},
        // White at H8 wraps the cursor to A1; Space at H8 empties it and
        // wraps again, so the black disc lands on A1.
        {LANGUAGE_FRENCH,
         {KEY_LEFT, 'B', KEY_LEFT, KEY_SPACE, 'N'},
         boardWith({{11, 'X'}, {44, 'O'}, {45, 'X'}, {54, 'X'}, {55, 'O'}})},
        // Clearing keeps the cursor where it was (C1).
        {LANGUAGE_FRENCH, {KEY_RIGHT, KEY_RIGHT, 'E', 'N'}, boardWith({{13, 'X'}})},
        // Up from row 1 goes to row 8 of the column; Home back to A1.
        {LANGUAGE_FRENCH,
         {KEY_RIGHT, KEY_UP, 'N', KEY_HOME, 'N'},
         boardWith({{11, 'X'}, {82, 'X'}, {44, 'O'}, {45, 'X'}, {54, 'X'}, {55, 'O'}})},
        // The English letters: C clears, B black, W white.
        {LANGUAGE_ENGLISH, {'c', 'W', 'B'}, boardWith({{11, 'O'}, {12, 'X'}})},
        {LANGUAGE_ENGLISH, {'N', 'E'}, START}, // French letters mean nothing
    };
    for (const auto& c : cases) {
        selectLanguage(c.language);
        newGame();
        refreshMainScreen(15);
        for (KeyCode k : c.keys) key(k);
        keys({KEY_ENTER, KEY_ENTER});
        editPosition();
        EXPECT_EQ(boardText(currentBoard), c.board) << c.keys.size() << " keys";
        EXPECT_TRUE(headlessQueueEmpty());
    }
}

TEST_F(PositionEditor, ClicksToggleWithoutMovingTheCursor) {
    click(17, 13);      // D4 white -> black
    click(21, 13);      // E4 black -> empty
    click(5, 7);        // A1 empty -> black
    rightClick(17, 15); // D5 black -> white
    rightClick(21, 15); // E5 white -> empty
    rightClick(9, 7);   // B1 empty -> white
    click(8, 7);        // a grid line: nothing
    rightClick(2, 7);   // a coordinate: nothing
    key('B');           // the cursor is still on A1
    keys({KEY_ENTER, KEY_ENTER});
    editPosition();
    EXPECT_EQ(boardText(currentBoard), boardWith({{11, 'O'}, {12, 'O'}, {44, 'X'}, {54, 'O'}}));
    EXPECT_EQ(cells(5, 7, 7), "███│███");
    EXPECT_EQ(rowFrom(45, 10), "Noir       1         1");
    EXPECT_EQ(rowFrom(45, 11), "Blanc      3         1");
}

TEST_F(PositionEditor, EscapeRestoresThePositionBeforeTheEditor) {
    ASSERT_EQ(humanMove(56), 0);
    replayGame();
    const std::string before = boardText(currentBoard);
    refreshMainScreen(3);
    type("E");
    type("NNNB");
    click(33, 21);
    key(KEY_ESCAPE);
    editPosition();
    EXPECT_EQ(boardText(currentBoard), before);
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.setUpPosition, 0);
    EXPECT_EQ(cells(17, 15, 11), "░░░│░░░│░░░"); // D5 E5 F5 redrawn
    EXPECT_EQ(cells(5, 7, 3), "   ");
}

TEST_F(PositionEditor, WhiteToMove) {
    keys({KEY_ENTER});
    pushAction([] { EXPECT_EQ(cells(45, 18, 18), "A Blanc de jouer ?"); });
    type("o");
    editPosition();
    EXPECT_EQ(gameRecord.startSide, WHITE);
    EXPECT_EQ(sideToMove, WHITE);
    EXPECT_EQ(gameRecord.moveCount, 0);
    EXPECT_FALSE(stepBack());
    EXPECT_EQ(sideToMove, WHITE);
}

} // namespace

} // namespace kelvo
