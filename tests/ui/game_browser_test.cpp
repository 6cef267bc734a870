// The games file as the user meets it: whole games through a slot and back,
// the browser's pages, rows and clicks, reading and writing one slot, and
// damaged files that must never crash or load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/game_file.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "game/turns.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/messages.h"
#include "support/test_support.h"
#include "ui/game_browser.h"

namespace kelvo {

namespace {

// Everything a slot restores, and what the replay derives from it.
std::string describeGame() {
    std::ostringstream out;
    out << "start";
    // The cast prints a number; an int8_t would go to the stream as a character.
    for (int8_t cell : gameRecord.startBoard) out << ' ' << int(cell);
    out << "\nside " << gameRecord.startSide << " count " << gameRecord.moveCount << " setup "
        << gameRecord.setUpPosition << "\nmoves";
    for (uint8_t move : gameRecord.moves) out << ' ' << int(move);
    out << "\nclock " << level9Clock << " level " << settings.level << " mode " << settings.playMode
        << " expected " << expectedReply << "\nboard";
    for (int8_t cell : currentBoard) out << ' ' << int(cell);
    // The forward list has to stay last: tests that leave it out of a comparison cut the text at
    // "\nforward".
    out << "\nto move " << sideToMove << "\nforward " << forwardCount;
    for (uint8_t move : forwardMoves) out << ' ' << int(move);
    return out.str();
}

// Both sides by hand, the first legal square in board order; a pass is
// recorded where the list says so, whether or not the side could move.
void playPlies(int count, const std::vector<int>& passesAt = {}) {
    // A failed ASSERT leaves only this function, not the calling test, which then goes on with a
    // shorter game.
    for (int ply = 1; ply <= count; ++ply) {
        int square = 0;
        // The scan covers 11 to 88, and the EMPTY test passes over the border cells in between.
        // Square 0 means that no move was found.
        for (int s = 11; s <= 88 && square == 0; ++s) {
            if (currentBoard[s] == EMPTY && isLegalMove(s, sideToMove)) square = s;
        }
        const bool pass =
            square == 0 || std::find(passesAt.begin(), passesAt.end(), ply) != passesAt.end();
        // The two calls report success differently: appendPly returns true, humanMove returns 0. A
        // pass is recorded as move 0.
        ASSERT_TRUE(pass ? appendPly(0) : humanMove(square) == 0) << "ply " << ply;
        sideToMove = opponentOf(sideToMove);
    }
}

std::vector<uint8_t> toRecord() {
    // Starting from zeros means that a byte gameToRecord doesn't set can't differ between two
    // records of the same game.
    std::vector<uint8_t> record(GAME_RECORD_SIZE, 0);
    gameToRecord(record.data());
    return record;
}

// Writes blank slots of 112 bytes each: 56000 bytes make 500 slots, 25 pages of 20. The temporary
// stream closes at the end of the statement, so the file is complete when the function returns.
void makeGameFile(size_t size) {
    std::ofstream("SOLK.PAR", std::ios::binary)
        .write(std::string(size, '\0').data(), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> fileBytes() {
    std::ifstream in("SOLK.PAR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file must reach the end of the slot, (slot + 1) x 112 bytes; with a shorter one the
// iterators would run past the vector.
std::vector<uint8_t> slotBytes(int slot) {
    const std::vector<uint8_t> bytes = fileBytes();
    return {bytes.begin() + slot * GAME_RECORD_SIZE, bytes.begin() + (slot + 1) * GAME_RECORD_SIZE};
}

// Codes below 256 are pushed as a character. Higher ones are pushed as character 0 with the code
// less 256 in the second byte, so 257 becomes the pair 0, 1.
void key(KeyCode code) {
    if (code < 256) {
        pushKey(static_cast<uint8_t>(code), 0);
    } else {
        pushKey(0, static_cast<uint8_t>(code - 256));
    }
}

void type(const char* text) {
    // The cast keeps a char above 127 from turning into a negative key code.
    for (const char* c = text; *c != 0; ++c) key(static_cast<uint8_t>(*c));
}

std::string rowText(int row) {
    return consoleGrid().rowText(row);
}

// A screen row as rowText gives it, from texts placed at their columns.
std::string rowOf(std::initializer_list<std::pair<int, std::string>> texts) {
    // Columns count from 1, hence the column - 1. With nothing but blanks, find_last_not_of gives
    // npos, npos + 1 wraps to 0 and the result is the empty string.
    std::string row(80, ' ');
    for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

class GameBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        startHeadlessProgramState();
        // A test that runs out of input leaves every dialog with Escape.
        setEndOfInput([] { pushKey(27, 1); });
        enterScratchFolder();
    }
    // The hook outlives the fixture object, so it is taken out here before it can push Escape in
    // another suite's tests.
    void TearDown() override { setEndOfInput(nullptr); }
};

} // namespace

TEST_F(GameBrowser, WholeGamesComeBackFromTheirSlot) {
    struct Case {
        const char* what;
        void (*setUp)();
    } cases[] = {
        {"a pass at ply 20",
         [] {
             playPlies(30, {20});
             expectedReply = 0;
         }},
        {"a set-up position with White to move",
         [] {
             gameRecord.startBoard =
                 boardFromRows({"........", "..XXX...", "..XOOO..", "...OX...", "..XXO...",
                                ".....O..", "........", "........"});
             gameRecord.startSide = WHITE;
             gameRecord.setUpPosition = 1;
             // The board in play has to be rebuilt from the new start position before any ply is
             // played on it.
             replayGame();
             playPlies(6);
         }},
        {"the level-9 clock and the expected reply",
         [] {
             playPlies(12);
             settings.level = 9;
             // 1799 is 7 x 256 + 7, so losing either byte would change the value.
             level9Clock = 1799; // both bytes of the clock in use
             expectedReply = 34;
         }},
        {"two players, a finished record of 99 plies",
         [] {
             settings.playMode = 1;
             settings.level = 3;
             playPlies(99); // the game ends early; passes fill the record
         }},
    };
    for (const Case& c : cases) {
        startHeadlessProgramState();
        c.setUp();
        // The reference text is taken after a replay, so it describes what the moves give and not
        // what live play happened to leave behind.
        replayGame();
        const std::string game = describeGame();
        std::vector<uint8_t> record = toRecord();
        EXPECT_EQ(record[109], static_cast<uint8_t>(sideToMove)) << c.what;

        // Wipes game, settings and clock, so that a field the record fails to restore can't pass
        // with its old value.
        resetGameState();
        resetSettings();
        level9Clock = 5;
        ASSERT_TRUE(recordToGame(record.data())) << c.what;
        forwardCount = 0; // not part of a slot
        std::memset(forwardMoves, 0, sizeof forwardMoves);
        std::string again = describeGame();
        std::string before = game;
        // The forward list is the reader's business, not the record's.
        before.erase(before.find("\nforward"));
        again.erase(again.find("\nforward"));
        EXPECT_EQ(again, before) << c.what;
        // Writing the loaded game again must give the same bytes, which also covers what
        // describeGame doesn't print.
        EXPECT_EQ(toRecord(), record) << c.what;
    }
}

TEST_F(GameBrowser, APassHasNoGridByte) {
    playPlies(25, {20});
    const std::vector<uint8_t> record = toRecord();
    // Bytes 36 to 99 stand for the 64 squares and hold the number of the ply played there. Ply 20
    // was a pass, so no square carries 20, yet the count in byte 105 still includes it.
    for (int i = 36; i < 100; ++i) EXPECT_NE(record[i], 20) << "grid byte " << i - 36;
    EXPECT_EQ(record[105], 25);
}

TEST_F(GameBrowser, TheDiscCountsAndTheSideToMoveAreWritten) {
    playPlies(2); // F5? no: the first legal squares, D3 then C3
    const std::vector<uint8_t> record = toRecord();
    int black = 0, white = 0;
    for (int8_t cell : currentBoard) {
        black += cell == BLACK;
        white += cell == WHITE;
    }
    EXPECT_EQ(record[106], black);
    EXPECT_EQ(record[107], white);
    // 253 is -3 as an unsigned byte, the value of BLACK. Byte 108 is the side that started and
    // byte 109 the side to move, which is Black again after two plies.
    EXPECT_EQ(record[108], 253);
    EXPECT_EQ(record[109], 253);
    EXPECT_EQ(record[111], 0);
}

TEST_F(GameBrowser, AnUnsoundRecordLeavesTheGameAlone) {
    playPlies(8);
    // Fills the forward list too, since describeGame prints it and a refused record must leave it
    // alone.
    snapshotForwardList();
    const std::string game = describeGame();
    std::vector<uint8_t> damaged = toRecord();
    damaged[36 + 5] = 99; // a ply number beyond the count
    for (const std::vector<uint8_t>& record :
         {std::vector<uint8_t>(GAME_RECORD_SIZE, 0), damaged}) {
        EXPECT_FALSE(recordToGame(record.data()));
        EXPECT_EQ(describeGame(), game);
    }
}

TEST_F(GameBrowser, PagesAndRowsFollowKeysAndPrompts) {
    struct Step {
        enum { KEY, CLICK } kind;
        int a, b;
    };
    // A slot is 20 x page + row, with page A as 0. Rows are listed from screen row 5, so two
    // clicks on row 22 of page F give 5 x 20 + 17 = 117. Jumps stop at the first and last page: +5
    // from W ends on Y, 480. Up and Down wrap within the page, and changing page goes back to row
    // 0, which is why two Downs, C and one Down give 41.
    auto k = [](int code) { return Step{Step::KEY, code, 0}; };
    auto click = [](int column, int row) { return Step{Step::CLICK, column, row}; };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int slot;
    } cases[] = {
        {"Enter at once", {k(KEY_ENTER)}, 0},
        {"Right twice", {k(KEY_RIGHT), k(KEY_RIGHT), k(KEY_ENTER)}, 40},
        {"Left on page A", {k(KEY_LEFT), k(KEY_ENTER)}, 0},
        {"Right on page Y", {k(KEY_END), k(KEY_RIGHT), k(KEY_ENTER)}, 480},
        {"Home", {k('K'), k(KEY_HOME), k(KEY_ENTER)}, 0},
        {"Begin prompt", {k('K'), click(14, 1), k(KEY_ENTER)}, 0},
        {"End prompt", {click(49, 1), k(KEY_ENTER)}, 480},
        {"+5 from W", {k('W'), click(42, 1), k(KEY_ENTER)}, 480},
        {"+5 from A", {click(42, 1), k(KEY_ENTER)}, 100},
        {"-5 from C", {k('C'), click(21, 1), k(KEY_ENTER)}, 0},
        {"-5 from H", {k('H'), click(21, 1), k(KEY_ENTER)}, 40},
        {"-1 and +1 prompts",
         {k('H'), click(28, 1), click(28, 1), click(35, 1), k(KEY_ENTER)},
         120},
        {"a lower-case letter", {k('c'), k(KEY_ENTER)}, 40},
        {"Z is no page", {k('C'), k('Z'), k(KEY_ENTER)}, 40},
        {"Up on row 0", {k(KEY_UP), k(KEY_ENTER)}, 19},
        {"Down on row 19", {k(KEY_UP), k(KEY_DOWN), k(KEY_ENTER)}, 0},
        {"rows then a new page", {k(KEY_DOWN), k(KEY_DOWN), k('C'), k(KEY_DOWN), k(KEY_ENTER)}, 41},
        {"one click highlights", {click(10, 12), k(KEY_ENTER)}, 7},
        {"a second click chooses", {k('F'), click(3, 22), click(3, 22)}, 117},
        {"a click right of column 40", {click(41, 12), k(KEY_ENTER)}, 0},
        {"a click on row 4", {click(10, 4), k(KEY_ENTER)}, 0},
        {"Escape", {k('D'), k(KEY_ESCAPE)}, -1},
    };
    makeGameFile(56000);
    for (const Case& c : cases) {
        for (const Step& step : c.steps) {
            if (step.kind == Step::KEY) {
                key(static_cast<KeyCode>(step.a));
            } else {
                pushClick(step.a, step.b, 1);
            }
        }
        // Each call opens on page A, row 0, whatever the case before had selected; the expected
        // slots rely on it.
        EXPECT_EQ(chooseGameSlot(), c.slot) << c.what;
        EXPECT_TRUE(headlessQueueEmpty()) << c.what;
    }
}

TEST_F(GameBrowser, APageListsItsTwentySlots) {
    makeGameFile(56000);
    std::vector<uint8_t> record(GAME_RECORD_SIZE, 0);
    // 35 letters leave byte 35 at zero, which ends the title.
    std::memset(record.data(), 'x', 35);
    record[106] = 3;
    record[107] = 61;
    record[109] = 253;
    // Slots 40 and 59 are the first and the last row of page C.
    ASSERT_TRUE(writeGameSlot(40, record.data()));
    std::memset(record.data(), 'y', 36); // no end byte: still 35 shown
    record[109] = 252;
    ASSERT_TRUE(writeGameSlot(59, record.data()));

    std::vector<std::string> rows, attributes;
    type("C");
    // The screen is copied while the browser waits for its next key, then checked after the call.
    pushAction([&] {
        for (int row = 1; row <= 25; ++row) {
            rows.push_back(rowText(row));
            attributes.push_back(consoleGrid().rowAttributes(row));
        }
    });
    key(KEY_ESCAPE);
    EXPECT_EQ(chooseGameSlot(), -1);
    // Shows that the action ran, and guards the indexing below. The vector counts from 0, so
    // rows[4] is screen row 5, the first slot listed.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[2], rowOf({{1, msg(10)}, {46, msg(32)}}));
    EXPECT_EQ(rows[4],
              rowOf({{1, "C00  " + std::string(35, 'x')}, {46, " 3-61"}, {54, blackName}}));
    EXPECT_EQ(rows[5].substr(0, 3), "C01");
    EXPECT_EQ(rows[23],
              rowOf({{1, "C19  " + std::string(35, 'y')}, {46, " 3-61"}, {54, whiteName}}));
    // The highlight stops at column 40, the same limit as for clicks on a row.
    EXPECT_EQ(attributes[4].substr(0, 41), std::string(40, '#') + ".");
    EXPECT_EQ(attributes[5].substr(0, 40), std::string(40, '.'));
}

TEST_F(GameBrowser, WithoutAGamesFileNothingHappens) {
    const int waits = headlessWaitCount();
    EXPECT_EQ(chooseGameSlot(), -1);
    EXPECT_EQ(headlessWaitCount(), waits); // no key was asked for
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(row), "") << row;

    playPlies(4);
    const std::string game = describeGame();
    key('O');
    readGame(3);
    type("Titre");
    key(KEY_ENTER);
    key('O');
    writeGame(3);
    EXPECT_TRUE(headlessQueueEmpty());
    EXPECT_EQ(describeGame(), game);
    // Writing must not create the games file when there is none.
    EXPECT_FALSE(std::ifstream("SOLK.PAR").good());
}

TEST_F(GameBrowser, ReadingLoadsASoundSlotAfterConfirmation) {
    makeGameFile(56000);
    playPlies(14);
    settings.level = 9;
    level9Clock = 211;
    expectedReply = 43;
    std::vector<uint8_t> record = toRecord();
    std::memcpy(record.data(), "Essai", 5);
    ASSERT_TRUE(writeGameSlot(137, record.data()));
    const std::string saved = describeGame();

    resetGameState();
    resetSettings();
    const std::string fresh = describeGame();
    // The sound slot is declined first, to show that the game changes only after the confirmation.
    key('N');
    readGame(137);
    EXPECT_EQ(describeGame(), fresh); // declined

    key('O');
    readGame(137);
    EXPECT_EQ(gameRecord.moveCount, 14);
    EXPECT_EQ(forwardCount, 14); // Forward can step through it after Back
    std::string loaded = describeGame();
    // The forward list is cut off because it differs by design: it was empty when the game was
    // saved, and reading has just filled it with the 14 plies.
    EXPECT_EQ(loaded.substr(0, loaded.find("\nforward")), saved.substr(0, saved.find("\nforward")));
    EXPECT_TRUE(stepBack());
    EXPECT_TRUE(stepForward());
}

TEST_F(GameBrowser, BlankOrMissingSlotsAreNeverLoaded) {
    makeGameFile(3 * GAME_RECORD_SIZE + 40);
    playPlies(5);
    const std::string game = describeGame();
    // The file holds three blank slots and 40 bytes of a fourth. Slot 0 is therefore blank, slot 3
    // cut short and slot 499 wholly past the end.
    for (int slot : {0, 3, 499}) {
        key('O');
        readGame(slot);
        EXPECT_EQ(describeGame(), game) << slot;
    }
}

TEST_F(GameBrowser, WritingStoresTheGameUnderItsTitle) {
    makeGameFile(56000);
    playPlies(9);
    type("Ma partie");
    key(KEY_ENTER);
    key('O');
    writeGame(42);
    std::vector<uint8_t> expected = toRecord();
    // The first 36 bytes are the title: nine letters here, then zeros. The rest must equal the
    // record of the game in play.
    std::memset(expected.data(), 0, 36);
    std::memcpy(expected.data(), "Ma partie", 9);
    EXPECT_EQ(slotBytes(42), expected);
    EXPECT_EQ(forwardCount, 9);
    EXPECT_EQ(rowText(24), "");
    std::vector<uint8_t> all = fileBytes();
    EXPECT_EQ(all.size(), 56000u);
    // Blanks slot 42, bytes 4704 to 4815, in the copy; what remains must be all zeros, as the file
    // was made.
    std::fill(all.begin() + 42 * 112, all.begin() + 43 * 112, 0);
    EXPECT_EQ(all, std::vector<uint8_t>(56000, 0)); // no other slot touched

    // Escape in the title, or No, leaves the file and the game alone.
    const std::vector<uint8_t> before = fileBytes();
    // The write above set this to 9. From 0, a cancelled write that still took the snapshot would
    // show.
    forwardCount = 0;
    type("Autre");
    key(KEY_ESCAPE);
    writeGame(42);
    type("Autre");
    key(KEY_ENTER);
    key('N');
    writeGame(42);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(forwardCount, 0);
}

TEST_F(GameBrowser, ADamagedGamesFileNeitherCrashesNorLoadsUnsoundData) {
    // Sound records with one byte changed at random: some stay sound.
    std::mt19937 random(20240501);
    playPlies(20);
    const std::vector<uint8_t> sound = toRecord();
    std::vector<uint8_t> file;
    for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
        std::vector<uint8_t> record = sound;
        record[random() % GAME_RECORD_SIZE] = static_cast<uint8_t>(random());
        // Every seventh slot, from slot 0 on, is random throughout instead of in a single byte.
        if (slot % 7 == 0) {
            for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
        }
        file.insert(file.end(), record.begin(), record.end());
    }
    file.resize(file.size() - 50); // the last slot is cut short
    std::ofstream("SOLK.PAR", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    int loaded = 0, refused = 0;
    for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
        resetGameState();
        const std::string fresh = describeGame();
        // The shortened last slot keeps these zeros, a record that is refused, so it is expected
        // to leave the game alone.
        std::vector<uint8_t> bytes(GAME_RECORD_SIZE, 0);
        if (slot < GAME_SLOT_COUNT - 1) {
            std::copy(file.begin() + slot * 112, file.begin() + (slot + 1) * 112, bytes.begin());
        }
        key('O');
        readGame(slot);
        // The same check on the bytes in memory tells which outcome to expect from reading the
        // slot: a loaded game with its border cells intact, or a game that hasn't changed.
        if (isSoundGameRecord(bytes.data())) {
            ++loaded;
            for (int i = 0; i < 100; ++i) {
                if (!isPlayingSquare(i)) {
                    ASSERT_EQ(currentBoard[i], BORDER) << slot;
                }
            }
        } else {
            ++refused;
            EXPECT_EQ(describeGame(), fresh) << "slot " << slot;
        }
    }
    // Both outcomes have to occur, or one branch of the loop would have checked nothing.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);

    // Every page can be listed.
    for (int page = 0; page < 25; ++page) key(KEY_RIGHT);
    key(KEY_ESCAPE);
    EXPECT_EQ(chooseGameSlot(), -1);
}

} // namespace kelvo
