// The database screen on small databases built in the test: the table of
// next moves in the board's orientation, the shares, the keys and clicks
// that change the game, and the game list with its pages.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/database.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "screen/messages.h"
#include "support/database_fixture.h"
#include "ui/main_screen.h"
#include "ui/statistics_screen.h"
#include "ui_test.h"

namespace kelvo {

namespace {

// The text followed by blanks up to the width.
std::string padded(const std::string& text, size_t width) {
    // A text already longer than the width comes back uncut. Without the comparison the unsigned
    // subtraction would wrap round to a huge blank count.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// A test fills the fixture and plays its moves first, then hands openWith the input for the whole
// visit. databaseCommand runs to its end before any cell is checked, so the queue must hold the
// key that leaves the screen; running dry throws InputExhausted.
class StatisticsScreen : public ScreenTest {
  protected:
    DatabaseFixture fixture;

    void SetUp() override {
        ScreenTest::SetUp();
        refreshMainScreen(15);
    }
    void TearDown() override {
        resetDatabase();
        ScreenTest::TearDown();
    }

    // Plays the moves ("F5D6") on the board as the human would.
    static void play(const std::string& moves) {
        // A failed ASSERT leaves only this function: the calling test goes on with the moves
        // played so far.
        for (const uint8_t square : squaresOf(moves)) {
            ASSERT_EQ(humanMove(square), 0);
            replayGame();
        }
    }
    // The move line of a row: move, games, Black's and White's share.
    static std::string moveLine(int r) { return cells(46, r, 29); }
    // Opens the screen with the keys queued and returns when it is left.
    void openWith(const std::function<void()>& queue) {
        // Loading comes first, so setGame calls must be made before openWith to be part of the
        // database under test.
        fixture.load();
        queue();
        databaseCommand();
        // Input left over means the command ended earlier than the test planned, or skipped a key
        // it should have read.
        EXPECT_TRUE(headlessQueueEmpty());
    }
};

TEST_F(StatisticsScreen, WithNoMoveEveryGameGoesOnWithF5) {
    for (int i = 0; i < DATABASE_GAMES; ++i) fixture.setGame(i, "F5", 0);
    openWith([] { key(KEY_ESCAPE); });
    EXPECT_EQ(cells(45, 2, 21), "Kelvo-Base de parties");
    EXPECT_EQ(cells(45, 4, 12), "Statistiques");
    EXPECT_EQ(cells(45, 6, 29), "Coup  Parties = Noir   Blanc ");
    EXPECT_EQ(moveLine(7), "F5      919  =   0.0%  100.0%");
    EXPECT_EQ(moveLine(8), std::string(29, ' '));
    EXPECT_EQ(moveLine(17), "--      919  =   0.0%  100.0%");
    EXPECT_EQ(cells(45, 19, 18), "<L=liste>  <échap>");
    // The two dots are the blanks between the buttons, which stay in normal video.
    EXPECT_EQ(video(45, 19, 18), "#########..#######");
    EXPECT_EQ(cells(45, 21, 21), "<P=passe>  <R=recule>");
    EXPECT_EQ(cells(45, 23, 29), "Dernier coup : " + padded("", 6) + " 0 coups");
}

// D3 is F5 mirrored with (column, row) becoming (9 - row, 9 - column): F5 = (6,5) gives (4,3). The
// same mirror turns the stored D6 = (4,6) into (3,5) = C5. The lines themselves go by falling
// count: 3, 2, 1.
TEST_F(StatisticsScreen, MovesAreShownInTheOrientationOfTheBoard) {
    for (int i = 0; i < 3; ++i) fixture.setGame(i, "F5D6", 33);
    for (int i = 3; i < 5; ++i) fixture.setGame(i, "F5F6", 33);
    fixture.setGame(5, "F5F4", 33);
    play("D3");
    openWith([] { key(KEY_ESCAPE); });
    EXPECT_EQ(cells(46, 7, 2), "C5"); // canonical D6
    EXPECT_EQ(cells(46, 8, 2), "C3"); // F6
    EXPECT_EQ(cells(46, 9, 2), "E3"); // F4
    // A count of 33 discs is a win for Black, and six wins in six games give him the full share.
    EXPECT_EQ(moveLine(17), "--        6  = 100.0%    0.0%");
    EXPECT_EQ(cells(45, 23, 29), "Dernier coup : " + padded("D3", 6) + " 1 coups");
}

// On squares numbered row * 10 + column, F4 is 46 and D6 is 64, so canonical F4 leads although a
// D6 game is stored first. E6 swaps column and row, so the leading line reads D6; sorting by the
// squares shown would reverse the two lines.
TEST_F(StatisticsScreen, EqualCountsGoInTheOrderOfTheCanonicalSquares) {
    fixture.setGame(0, "F5D6", 33);
    fixture.setGame(1, "F5F4", 33);
    fixture.setGame(2, "F5D6", 33);
    fixture.setGame(3, "F5F4", 33);
    play("E6"); // F4 becomes D6 on this board and D6 becomes F4
    openWith([] { key(KEY_ESCAPE); });
    EXPECT_EQ(cells(46, 7, 2), "D6");
    EXPECT_EQ(cells(46, 8, 2), "F4");
}

TEST_F(StatisticsScreen, NineLinesAtMostTheTotalCountsEveryGame) {
    // Only compared, so the next moves need not be legal ones.
    const char* next[] = {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "A2", "B2", "C2"};
    // Eleven different moves with one game each: A1 to A2 fill the nine lines, B2 and C2 find no
    // room. The total still counts them and the two games that ended, 11 + 2 = 13.
    for (int i = 0; i < 11; ++i) fixture.setGame(i, std::string("F5") + next[i], 32);
    fixture.setGame(11, "F5", 32); // ended after F5
    fixture.setGame(12, "F5", 32);
    play("F5");
    openWith([] { key(KEY_ESCAPE); });
    for (int line = 0; line < 9; ++line) {
        EXPECT_EQ(moveLine(7 + line), std::string(next[line]) + "        1  =  50.0%   50.0%");
    }
    EXPECT_EQ(moveLine(17), "--       13  =  50.0%   50.0%");
}

// 9 points over 8 games are 56.2 % for Black; one draw among 3 games 16.6 %.
TEST_F(StatisticsScreen, SharesAreTruncatedTenthsWithWhiteTakingTheRest) {
    // A win is worth two points and a draw one, out of two per game. Four wins and a draw make 9
    // of 16, or 56.25 %, cut to 56.2; White gets 100 - 56.2 = 43.8 rather than a share truncated
    // on its own.
    const int d6[] = {40, 40, 40, 40, 32, 20, 20, 20};
    for (int i = 0; i < 8; ++i) fixture.setGame(i, "F5D6", d6[i]);
    const int f6[] = {32, 10, 10};
    for (int i = 0; i < 3; ++i) fixture.setGame(8 + i, "F5F6", f6[i]);
    play("F5");
    openWith([] { key(KEY_ESCAPE); });
    EXPECT_EQ(moveLine(7), "D6        8  =  56.2%   43.8%");
    EXPECT_EQ(moveLine(8), "F6        3  =  16.6%   83.4%");
    // The total is worked out from the points, 10 of 22 = 45.45 %, not from the shares of the
    // lines above.
    EXPECT_EQ(moveLine(17), "--       11  =  45.4%   54.6%"); // 10 points
}

// The total's even share comes from one win (33) and one loss (31). The win belongs to the game
// without a next move, so the C3 line shows the loss alone.
TEST_F(StatisticsScreen, AGameThatEndedHereCountsInTheTotalOnly) {
    fixture.setGame(0, "F5D6", 33);
    fixture.setGame(1, "F5D6C3", 31);
    play("F5D6");
    openWith([] { key(KEY_ESCAPE); });
    EXPECT_EQ(moveLine(7), "C3        1  =   0.0%  100.0%");
    EXPECT_EQ(moveLine(8), std::string(29, ' '));
    EXPECT_EQ(moveLine(17), "--        2  =  50.0%   50.0%");
}

TEST_F(StatisticsScreen, NoMatchingGameShowsTheHeaderAlone) {
    fixture.setGame(0, "F5D6", 33);
    play("F5F6");
    openWith([] {
        // If L opened an empty list, the single Escape would only close that list and the screen
        // would then run out of input.
        type("L"); // nothing to list
        key(KEY_ESCAPE);
    });
    EXPECT_EQ(cells(45, 6, 29), "Coup  Parties = Noir   Blanc ");
    EXPECT_EQ(moveLine(7), std::string(29, ' '));
    EXPECT_EQ(moveLine(17), std::string(29, ' '));
    EXPECT_EQ(matchingGames, 0);
}

TEST_F(StatisticsScreen, AMoveOrATakeBackChangesTheGameAndTheTable) {
    for (int i = 0; i < 4; ++i) fixture.setGame(i, "F5D6", 33);
    std::vector<std::string> seen;
    const auto look = [&seen] {
        // The action runs when the screen reaches it in the queue, so each look records the state
        // between two inputs. Column 60 is where the last move stands, after the 15 characters of
        // its label.
        pushAction([&seen] {
            seen.push_back(cells(46, 7, 2) + " " + std::to_string(gameRecord.moveCount) + " " +
                           cells(60, 23, 2));
        });
    };
    openWith([&] {
        look();
        click(18, 11); // D3
        look();
        type("r"); // back, in French
        look();
        // Four steps right and four down lead to a square occupied from the start. Enter there
        // must leave the cursor in place, because the next single step down has to reach E6.
        keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN,
              KEY_ENTER});           // from A1 to E5: taken, refused
        keys({KEY_DOWN, KEY_ENTER}); // E6
        look();
        type("P"); // a pass the rules refuse
        key(KEY_ESCAPE);
    });
    // After E6 the stored D6 is shown as F4, since that opening swaps column and row. The blanks
    // after the zero are the empty last-move field.
    EXPECT_EQ(seen, (std::vector<std::string>{"F5 0   ", "C5 1 D3", "F5 0   ", "F4 1 E6"}));
    EXPECT_EQ(gameRecord.moveCount, 1);
    // Squares are numbered row * 10 + column, so E6 is 65.
    EXPECT_EQ(currentBoard[65], BLACK);
}

TEST_F(StatisticsScreen, BackTakesBackAPassAlone) {
    fixture.setGame(0, "F5D6", 33);
    play("F5");
    // Moves are stored from index 1 and a pass as 0, hence the increment before the write. The
    // pass goes straight into the record because the rules would refuse it here.
    gameRecord.moves[++gameRecord.moveCount] = 0; // as if White had passed
    openWith([] {
        type("R");
        key(KEY_ESCAPE);
    });
    // The pass alone is gone and F5, square 56, is still the last move.
    EXPECT_EQ(gameRecord.moveCount, 1);
    EXPECT_EQ(gameRecord.moves[1], 56);
}

TEST_F(StatisticsScreen, EnglishLettersAndTexts) {
    // The language must be chosen before the screen opens, as both its texts and its letter for
    // taking back depend on it.
    selectLanguage(LANGUAGE_ENGLISH);
    fixture.setGame(0, "F5D6", 33);
    play("F5");
    openWith([] {
        type("B"); // back
        key(KEY_ESCAPE);
    });
    EXPECT_EQ(gameRecord.moveCount, 0);
    EXPECT_EQ(cells(45, 6, 29), "Move  Games   = Black  White ");
    EXPECT_EQ(cells(45, 21, 18), "<P=pass>  <B=back>");
}

TEST_F(StatisticsScreen, WithoutADatabaseItSaysSoAndWaitsForAKey) {
    resetDatabase();
    key(KEY_SPACE);
    databaseCommand();
    EXPECT_TRUE(headlessQueueEmpty());
    EXPECT_EQ(cells(45, 5, 14), "Base absente !");
    // The title's place stays blank: the message replaces the statistics screen instead of being
    // drawn over it.
    EXPECT_EQ(cells(45, 4, 12), std::string(12, ' '));
}

TEST_F(StatisticsScreen, AFullBoardEndsTheCommandAtOnce) {
    fixture.load();
    for (int i = 1; i <= 60; ++i) gameRecord.moves[i] = 56; // only compared
    gameRecord.moveCount = 60;
    // With an empty queue any attempt to read would throw InputExhausted, so a normal return
    // proves that none was made.
    databaseCommand(); // reads no key
    EXPECT_EQ(cells(45, 4, 12), "Statistiques");
}

TEST_F(StatisticsScreen, TheShippedDatabaseStartsWithF5InAllItsGames) {
    // The working folder changes before the copy, so that the relative target name and the load
    // that follows both refer to the scratch folder.
    enterScratchFolder();
    std::filesystem::copy_file(std::string(KELVO_SOURCE_DIR) + "/data/SOLK.OVR", "SOLK.OVR");
    loadDatabase();
    key(KEY_ESCAPE);
    databaseCommand();
    EXPECT_EQ(cells(46, 7, 11), "F5      919");
    EXPECT_EQ(cells(46, 17, 11), "--      919");
}

class GameList : public StatisticsScreen {
  protected:
    // Record i is listed with the tournament name "T<i>".
    void matchAt(const std::vector<int>& records) {
        // Each record gets a tournament slot of its own, numbered by its place in the list, so the
        // name shown on a line identifies the record behind it.
        for (size_t slot = 0; slot < records.size(); ++slot) {
            const int record = records[slot];
            fixture.setTournament(static_cast<int>(slot), "T" + std::to_string(record));
            fixture.setGame(record, "F5D6", 33, static_cast<int>(slot));
        }
    }
    static std::string listed(int r) {
        // The cut at the first blank suits the one-word names of matchAt. A blank row starts with
        // a blank and so gives an empty text, which ends the loop in page().
        const std::string text = cells(2, r, 29);
        return text.substr(0, text.find(' '));
    }
    // The tournaments of the page, one per row from row 5.
    static std::string page() {
        std::string names;
        for (int r = 5; r <= 24 && !listed(r).empty(); ++r) names += listed(r) + " ";
        return names;
    }
};

// Three matches do not fill a page, so paging either way has to come round to the same three,
// neither repeating one nor starting in the middle.
TEST_F(GameList, EveryScanShowsTheFewMatchesInCircularOrder) {
    matchAt({5, 400, 918});
    play("F5");
    std::vector<std::string> pages;
    const auto look = [&pages] { pushAction([&pages] { pages.push_back(page()); }); };
    openWith([&] {
        type("L");
        look();
        key(KEY_PGDN);
        look();
        key(KEY_PGUP);
        look();
        key(KEY_ESCAPE);
        // The first Escape closes the list, the second the database screen.
        key(KEY_ESCAPE);
    });
    EXPECT_EQ(pages, (std::vector<std::string>(3, "T5 T400 T918 ")));
}

TEST_F(GameList, PagesOfTwentyWrapAround) {
    std::vector<int> records;
    for (int i = 0; i < 25; ++i) records.push_back(i * 30);
    matchAt(records);
    play("F5");
    std::vector<std::string> pages;
    const auto look = [&pages] { pushAction([&pages] { pages.push_back(page()); }); };
    // The remainder by 25 mirrors the wrap: names(20, 20) runs from T600 to T720 and goes on with
    // T0 up to T420.
    const auto names = [](int from, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "T" + std::to_string(((from + i) % 25) * 30) + " ";
        return text;
    };
    openWith([&] {
        click(45, 19); // <L=liste>
        look();
        click(12, 1); // «-PgDn-«
        look();
        key(KEY_PGUP);
        look();
        // Going back 20 from match 0 of 25 lands on match 5, so the last page expected starts with
        // T150.
        key(KEY_PGUP);
        look();
        type("X");   // ignored
        click(2, 1); // <échap>
        key(KEY_ESCAPE);
    });
    EXPECT_EQ(pages,
              (std::vector<std::string>{names(0, 20), names(20, 20), names(0, 20), names(5, 20)}));
}

TEST_F(GameList, HeadingsAndFullLines) {
    fixture.setTournament(0, "World Championship 1987");
    fixture.setGame(0, "F5D6", 40, 0, 0, 0);
    fixture.setGame(1, "F5", 31, 0, 0, 0); // ended after F5
    play("D3");
    std::vector<std::string> rows;
    openWith([&] {
        type("L");
        pushAction([&rows] {
            for (int r = 1; r <= 6; ++r) rows.push_back(row(r));
        });
        key(KEY_ESCAPE);
        key(KEY_ESCAPE);
    });
    // An assertion rather than an expectation, since the lines below index into rows.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], " <échap>  «-PgDn-«  »-PgUp-»");
    EXPECT_EQ(rows[2],
              padded(" Tournoi", 31) + padded("Noir", 19) + padded("Blanc", 19) + "  Cp Score");
    std::string rule = " ";
    // The line character takes several bytes in UTF-8, so it cannot be repeated with the string
    // constructor that padded uses.
    for (int i = 0; i < 78; ++i) rule += "─";
    EXPECT_EQ(rows[3], rule);
    const std::string players = " " + padded("???", 19) + " " + padded("???", 19);
    // The next move is shown as the D3 board has it, C5 for the stored D6, and White's score is
    // the rest of 64 discs. The game that ended keeps blanks in the move column.
    EXPECT_EQ(rows[4], " " + padded("World Championship 1987", 29) + players + " C5 40-24");
    EXPECT_EQ(rows[5], " " + padded("World Championship 1987", 29) + players + "    31-33");
    // Back on the database screen, with the board drawn again.
    EXPECT_EQ(cells(45, 4, 12), "Statistiques");
    EXPECT_EQ(cells(17, 11, 3), "░░░"); // the black disc on D3
}

TEST_F(GameList, ADamagedRecordStaysInItsColumns) {
    fixture.setTournament(0, std::string(32, 'T'));
    fixture.setGame(0, "F5", 200, 0, 77, 20);
    fixture.setMoveByte(0, 1, 99); // not a square
    fixture.setGame(1, "F5D6", 33, 300, 1, 2);
    fixture.load();
    gameRecord.moveCount = 0;
    ASSERT_EQ(humanMove(56), 0);
    // The prefix is built after the move, as formatGameLine is called here directly, without the
    // screen around it.
    buildSearchPrefix();
    EXPECT_EQ(std::string(formatGameLine(0)), std::string(29, 'T') + " " + padded("???", 19) + " " +
                                                  padded("???", 19) + "    64- 0");
    const std::string second = formatGameLine(1);
    EXPECT_EQ(second.size(), 78u);
    EXPECT_EQ(second.substr(0, 30), padded("???", 30));
}

} // namespace

} // namespace kelvo
