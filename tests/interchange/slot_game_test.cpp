// Games in and out of slots: the slot names, the record made through the
// game's own conversion, titles in CP437, the game in memory left alone,
// what is refused, and the round trips through each format.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "files/settings.h"
#include "game/game_record.h"
#include "interchange/ggf.h"
#include "interchange/obf.h"
#include "interchange/slot_game.h"
#include "interchange/text_encoding.h"
#include "interchange/transcript.h"
#include "interchange/wthor_file.h"
#include "reading.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

using Record = std::array<uint8_t, GAME_RECORD_SIZE>;

// Reports a failed read with the reader's own message. If there is no game at all, at(0) throws,
// so a caller does not go on with an empty one.
PortableGame onlyGame(GameFormat format, const std::string& text) {
    const ReadResult result = readText(format, text);
    EXPECT_FALSE(result.failed) << result.error.what;
    EXPECT_EQ(result.games.size(), 1u);
    return result.games.at(0);
}

// An empty error text means that the conversion worked. Together with gameOf this makes the round
// trip that most tests below put between reading a format and writing it.
Record slotOf(const PortableGame& game) {
    Record record{};
    EXPECT_EQ(gameToSlot(game, record.data()).error, "");
    return record;
}

PortableGame gameOf(const Record& record) {
    PortableGame game;
    EXPECT_EQ(slotToGame(record.data(), game), "");
    return game;
}

} // namespace

// The letter is the slot divided by 20 and the two digits are the remainder: 117 = 5 * 20 + 17 is
// F17. Slot 499 is Y19, the last name, so Z00 is refused. Small letters are accepted, but the row
// needs exactly two digits from 00 to 19; other names give -1.
TEST(SlotGame, SlotsAreNamedByPageLetterAndRow) {
    const std::pair<int, const char*> names[] = {{0, "A00"},   {19, "A19"},  {20, "B00"},
                                                 {117, "F17"}, {137, "G17"}, {499, "Y19"}};
    for (const auto& [slot, name] : names) {
        EXPECT_EQ(slotName(slot), name);
        EXPECT_EQ(slotOfName(name), slot);
    }
    EXPECT_EQ(slotOfName("g17"), 137);
    for (const char* wrong : {"Z00", "A20", "A1", "A001", "", "a-1"})
        EXPECT_EQ(slotOfName(wrong), -1);
}

// This pins the bytes of a record, so a change of its layout shows up here. The title comes first
// and ends with a zero byte, and the 64 squares fill bytes 36 to 99.
TEST(SlotGame, AGameBecomesARecordThatTheGameLoads) {
    PortableGame game = onlyGame(GameFormat::TRANSCRIPT, TWO_PASSES);
    game.title = "Inoue - Heiberg";
    const Record record = slotOf(game);
    EXPECT_EQ(slotState(record.data()), SlotState::GAME);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data())), "Inoue - Heiberg");
    // The 60 moves and Black's two passes.
    EXPECT_EQ(record[105], 62);  // plies, the passes counted
    EXPECT_EQ(record[102], 1);   // two players
    EXPECT_EQ(record[103], 0);   // not set up
    EXPECT_EQ(record[108], 253); // Black began
    // A two-byte number with the low byte first: 44 + 1 * 256 = 300.
    EXPECT_EQ(record[100] | record[101] << 8, 300);
    // The passes at plies 59 and 61 stand on no square.
    for (int i = 36; i < 100; ++i) {
        // Each of these bytes holds the ply played on its square. A pass can therefore be seen
        // just as a number that no square has, and reading the record back must turn such gaps
        // into passes again.
        EXPECT_NE(record[i], 59);
        EXPECT_NE(record[i], 61);
    }
    const PortableGame back = gameOf(record);
    EXPECT_EQ(back.plies, game.plies);
    EXPECT_EQ(back.start, game.start);
    EXPECT_EQ(back.title, "Inoue - Heiberg");
    // The players were not given to the game before it was stored; they come from splitting the
    // stored title at " - ".
    EXPECT_EQ(back.black, "Inoue");
    EXPECT_EQ(back.white, "Heiberg");
}

TEST(SlotGame, TitlesAreCp437BytesTheBrowserShows) {
    const struct {
        const char* text;
        const char* bytes;
        bool cut, replaced;
    } cases[] = {
        {"Pérez – O’Brien", "P\x82rez - O'Brien", false, false},
        {"Ça «va» ½",
         "\x80"
         "a \xAEva\xAF \xAB",
         false, false},
        {"smile 😀 tab\there", "smile ? tab?here", false, true},
        {"Latin-1 \xE9 is no UTF-8", "Latin-1 ? is no UTF-8", false, true},
        {"Inoue Hiroshi - Heiberg Thomas, World Championship 1977",
         "Inoue Hiroshi - Heiberg Thomas, Wor", true, false},
        {"", "", false, false},
    };
    for (const auto& c : cases) {
        const TitleBytes title = titleBytes(c.text);
        EXPECT_EQ(title.bytes, c.bytes) << c.text;
        EXPECT_EQ(title.cut, c.cut) << c.text;
        EXPECT_EQ(title.replaced, c.replaced) << c.text;
    }
    // The x after the zero byte must not appear in the text: the title stops at the first zero,
    // whatever the rest of the field holds.
    const uint8_t field[36] = {'P', 0x82, 'r', 'e', 'z', 0, 'x'};
    EXPECT_EQ(titleText(field, sizeof field), "Pérez");
}

// A year alone makes no title. Once one player is known, the other is shown as '?'. The year
// follows the event unless the event already has it, so 1987 is not written twice. A title of the
// game's own wins over all of this.
TEST(SlotGame, TheTitleIsTheGamesOwnOrMadeFromWhatIsKnown) {
    PortableGame game = newPortableGame();
    game.year = 1987;
    EXPECT_EQ(gameTitle(game), "");
    game.black = "Rose Brian";
    EXPECT_EQ(gameTitle(game), "Rose Brian - ?, 1987");
    game.white = "Tastet Marc";
    EXPECT_EQ(gameTitle(game), "Rose Brian - Tastet Marc, 1987");
    game.event = "World Championship";
    EXPECT_EQ(gameTitle(game), "Rose Brian - Tastet Marc, World Championship 1987");
    game.event = "World Championship 1987";
    EXPECT_EQ(gameTitle(game), "Rose Brian - Tastet Marc, World Championship 1987");
    game.black = game.white = "";
    EXPECT_EQ(gameTitle(game), "World Championship 1987");
    game.title = "Mine";
    EXPECT_EQ(gameTitle(game), "Mine");
}

// The conversions work through the program's own game code, so they have to put its global state
// back. A game and settings are set up first and copied, then a different, finished game goes
// through both directions, so anything left behind would differ from the copies.
TEST(SlotGame, TheGameInMemoryIsLeftAsItWas) {
    resetSettings();
    resetGameState();
    ASSERT_EQ(humanMove(squareAt(6, 5)), 0); // f5
    replayGame();
    settings.level = 5;
    settings.playMode = 0;
    const GameRecord before = gameRecord;
    const Board board = currentBoard;
    const Colour side = sideToMove;

    const Record record = slotOf(onlyGame(GameFormat::TRANSCRIPT, WIPE_OUT));
    gameOf(record);
    EXPECT_EQ(std::memcmp(&gameRecord, &before, sizeof before), 0);
    EXPECT_EQ(currentBoard, board);
    EXPECT_EQ(sideToMove, side);
    EXPECT_EQ(settings.level, 5);
    EXPECT_EQ(settings.playMode, 0);
}

TEST(SlotGame, WhatCannotBecomeARecordOrAGame) {
    PortableGame tooLong = newPortableGame();
    // Ply 0 is a pass. A hundred passes could not be played either, yet the error is about the
    // count, so the length is checked before the moves.
    tooLong.plies.assign(100, 0);
    Record record{};
    EXPECT_EQ(gameToSlot(tooLong, record.data()).error,
              "100 plies, passes counted: a slot holds 99");

    PortableGame game;
    Record empty{};
    EXPECT_EQ(slotToGame(empty.data(), game), "the slot is empty");
    EXPECT_EQ(slotState(empty.data()), SlotState::EMPTY);
    Record damaged = slotOf(onlyGame(GameFormat::TRANSCRIPT, "f5d6"));
    // The first side must be 253 for Black or 252 for White. Any other value makes the whole slot
    // count as damaged, though its other bytes are good.
    damaged[108] = 7; // no colour
    EXPECT_EQ(slotState(damaged.data()), SlotState::DAMAGED);
    EXPECT_EQ(slotToGame(damaged.data(), game),
              "the slot does not hold a game the program can read");
    // Sound bytes, but the first ply at A1 is no legal move.
    Record illegal = slotOf(onlyGame(GameFormat::TRANSCRIPT, "f5"));
    // Square bytes run row by row from a1, so f5 is at 4 * 8 + 5 = 37 after byte 36. Ply 1 is
    // moved from there to a1. The slot's state looks at the bytes alone and still says GAME; the
    // illegal move is found when the game is replayed.
    illegal[36 + 37] = 0;
    illegal[36] = 1;
    EXPECT_EQ(slotState(illegal.data()), SlotState::GAME);
    EXPECT_EQ(slotToGame(illegal.data(), game),
              "the slot's game has illegal move a1 at ply 1 (Black to move)");
}

// The texts hold no passes, so they match when the passes rebuilt from the record are left out
// again on writing. The third game stops in the middle, which shows that a record need not hold a
// finished game.
TEST(SlotGame, ATranscriptThroughASlotIsTheSameTranscript) {
    for (const char* text : {TWO_PASSES, WIPE_OUT, "f5d6c3d3c4f4f6f3e6e7"}) {
        std::ostringstream out;
        ASSERT_EQ(
            writeTranscript(out, gameOf(slotOf(onlyGame(GameFormat::TRANSCRIPT, text))), false),
            "");
        EXPECT_EQ(out.str(), std::string(text) + "\n");
    }
}

// Alice and Bob come back by way of the slot's title. The date does not: "d" is handed to the
// writer again. The board returns without the blanks between its rows, so the expected text
// differs from the input there.
TEST(SlotGame, AGgfGameThroughASlotKeepsItsStartMovesAndPlayers) {
    const std::string ggf =
        "(;GM[Othello]PC[Kelvo]DT[d]PB[Alice]PW[Bob]TY[8]BO[8 -------- -------- --O----- "
        "---OOX-- --XOX--- -------- -------- -------- *]B[C4]W[B5]B[A6];)\n";
    const PortableGame game = onlyGame(GameFormat::GGF, ggf);
    const Record record = slotOf(game);
    EXPECT_EQ(record[103], 1); // another start is a set-up game
    std::ostringstream out;
    writeGgf(out, gameOf(record), "d");
    EXPECT_EQ(out.str(), "(;GM[Othello]PC[Kelvo]DT[d]PB[Alice]PW[Bob]TY[8]BO[8 ------------------O-"
                         "-------OO*----*O*--------------------------- *]B[C4]W[B5]B[A6];)\n");
}

// A record made here is tested in any case, and the games of a real WTHOR file are added when the
// shared data has it. Without that file the test still runs on the one game.
TEST(SlotGame, AWthorGameThroughASlotGivesTheSameMoveBytes) {
    std::vector<std::string> records;
    std::ostringstream made;
    ASSERT_EQ(writeWthorGame(made, onlyGame(GameFormat::TRANSCRIPT, TWO_PASSES)), "");
    records.push_back(made.str());
    const std::string path = sharedDataPath("wthor/WTH_1977.wtb");
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        for (size_t at = WTHOR_HEADER_SIZE; at < bytes.size(); at += WTHOR_GAME_RECORD)
            records.push_back(bytes.substr(at, WTHOR_GAME_RECORD));
    }
    for (const std::string& bytes : records) {
        // The reader expects a whole file, so each record gets a header of its own that announces
        // one game.
        std::ostringstream file;
        writeWthorHeader(file, 1, 1977, CalendarDate{});
        const PortableGame game = onlyGame(GameFormat::WTHOR, file.str() + bytes);
        std::ostringstream out;
        ASSERT_EQ(writeWthorGame(out, gameOf(slotOf(game))), "");
        // The moves start at byte 8. The tournament and player numbers and the scores before them
        // are not compared, as a slot is expected to keep just the moves.
        EXPECT_EQ(out.str().substr(8), bytes.substr(8));
    }
    // One record is the made one, so more than 12 means that the file gave at least 12.
    EXPECT_GT(records.size(), path.empty() ? 0u : 12u);
}

TEST(SlotGame, ASetUpPositionThroughObfIsTheSameSlot) {
    PortableGame game = onlyGame(GameFormat::OBF, std::string(FOURTEEN_EMPTIES) + " O;");
    game.title = "Fourteen empties, White to move";
    const Record record = slotOf(game);
    EXPECT_EQ(record[103], 1);
    EXPECT_EQ(record[108], 252); // White to move
    std::ostringstream obf;
    writeObf(obf, gameOf(record), {});
    // The records are compared whole, title included. The title has 31 characters, so it fits the
    // slot's 35 uncut and returns through the OBF comment.
    EXPECT_EQ(slotOf(onlyGame(GameFormat::OBF, obf.str())), record);
}

} // namespace kelvo
