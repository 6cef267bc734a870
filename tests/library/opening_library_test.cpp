// The opening library: how SOLK.BIB text becomes stored lines, and which
// move the lookup gives for a game.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_record.h"
#include "library/opening_library.h"
#include "platform/headless.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// The byte of a character pair, computed in 8 bits as the loader does.
int pairByte(char letter, char digit) {
    return static_cast<uint8_t>((digit - 48) * 10 + (letter - 64));
}

class Library : public ::testing::Test {
  protected:
    void SetUp() override { startClean(); }

    static void startClean() {
        startHeadlessScreen();
        resetGameState();
        resetOpeningLibrary();
    }

    void load(const std::string& text) { loadOpeningLibraryText(text.data(), text.size()); }

    // The stored lines, each without its end byte.
    std::vector<std::vector<int>> lines() {
        std::vector<std::vector<int>> result;
        for (int i = 0; i < libraryLineCount; ++i) {
            std::vector<int> line;
            for (int p = libraryLineStart[i]; libraryMoves[p] != 0; ++p)
                line.push_back(libraryMoves[p]);
            result.push_back(line);
        }
        return result;
    }

    void play(const char* moves) {
        resetGameState();
        const std::vector<int> game = parseMoves(moves);
        for (size_t i = 0; i < game.size(); ++i)
            gameRecord.moves[i + 1] = static_cast<uint8_t>(game[i]);
        gameRecord.moveCount = static_cast<int16_t>(game.size());
        replayGame();
    }

    // The library's move for the game, 0 when it has none (the record is
    // then unchanged), -1 when it appended something other than one ply.
    int answer(const char* moves) {
        play(moves);
        const int before = gameRecord.moveCount;
        if (libraryMove() == 0) return gameRecord.moveCount == before ? 0 : -1;
        return gameRecord.moveCount == before + 1 ? gameRecord.moves[before + 1] : -1;
    }

    // The clock second modulo 4 becomes r (the start second is a multiple of 4).
    void clockRemainder(int r) {
        startClean();
        advanceHeadlessClock(r);
    }
};

} // namespace

TEST_F(Library, TheFirstTwoMovesAreDrawnByTheClock) {
    struct Case {
        int r;
        const char* game;
        const char* answer;
    } cases[] = {
        {0, "", "F5"},   {1, "", "E6"},   {2, "", "D3"},   {3, "", "C4"},
        {0, "D3", "C5"}, {1, "D3", "C5"}, {2, "D3", "C3"}, {3, "D3", "C3"},
        {0, "F5", "D6"}, {2, "F5", "F6"}, {2, "E6", "F6"}, {0, "C4", "E3"},
    };
    for (const Case& c : cases) {
        clockRemainder(c.r);
        EXPECT_EQ(answer(c.game), parseMoves(c.answer)[0]) << c.r << " after '" << c.game << "'";
    }
    // An empty library has nothing from the third move on.
    EXPECT_EQ(answer("F5 D6"), 0);
}

TEST_F(Library, ASetUpPositionNeverUsesTheLibrary) {
    load("D6C5\n");
    play("");
    gameRecord.setUpPosition = 1;
    EXPECT_EQ(libraryMove(), 0);
    play("F5 D6");
    gameRecord.setUpPosition = 1;
    EXPECT_EQ(libraryMove(), 0);
    EXPECT_EQ(gameRecord.moveCount, 2);
}

TEST_F(Library, TheFirstMatchingLineDecides) {
    load("D6C5\nD6C5F4\nF6E6F4E3\n");
    EXPECT_EQ(answer("F5 D6"), 53);       // C5
    EXPECT_EQ(answer("F5 D6 C5"), 0);     // the first line has no more, F4 is not consulted
    EXPECT_EQ(answer("E6 F4"), 35);       // canonical F5 D6: C5 turned back is E3
    EXPECT_EQ(answer("F5 F6 E6 D6"), 53); // held as F5 F6 E6 F4: E3 is played as C5
    EXPECT_EQ(answer("F5 F4"), 0);        // no line begins so
}

TEST_F(Library, TheLibraryStopsAtMove45) {
    // F5 then 44 plies of A1, and a line that continues them.
    std::string line;
    for (int i = 0; i < 45; ++i) line += "A1";
    load(line + "\n");
    std::string game = "F5";
    for (int i = 0; i < 43; ++i) game += " A1";
    EXPECT_EQ(answer(game.c_str()), 11); // 44 plies: the 45th comes from the library
    game += " A1";
    EXPECT_EQ(answer(game.c_str()), 0);
}

TEST_F(Library, AContinuationThatIsNoPlayingSquareGivesNothing) {
    // I1 = 19 and @2 = 20 are border cells, A9 = 91 is past the board, and
    // an odd character pairs with the line feed.
    for (const char* text : {"D6I1\nD6C5\n", "D6@2\n", "D6A9\n", "D6C\n"}) {
        load(text);
        EXPECT_EQ(answer("F5 D6"), 0) << text;
    }
}

TEST_F(Library, LinesAreReadAsPairsOfCharacters) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::vector<int>> lines;
    } cases[] = {
        {"plain", "D6C5F4E3\nF6\n", {{64, 53, 46, 35}, {66}}},
        {"CRLF ends", "D6C5\r\nF6E6\r\n", {{64, 53}, {66, 65}}},
        {"no last line feed", "D6C5\nF6", {{64, 53}, {66}}},
        {"an empty line", "\nD6\n\n", {{}, {64}, {}}},
        {"a lone CR is a character", "D6\rC5\n", {{64, pairByte('\r', 'C'), pairByte('5', '\n')}}},
        {"lower case, in 8 bits", "d6\n", {{pairByte('d', '6')}}},
        {"odd count pairs with the line feed", "D6C\n", {{64, pairByte('C', '\n')}}},
    };
    for (const Case& c : cases) {
        load(c.text);
        EXPECT_EQ(lines(), c.lines) << c.what;
    }
}

TEST_F(Library, ALongLineIsCutInto97CharacterPieces) {
    // 50 moves: the first piece keeps 48 of them and loses the letter of
    // the 49th; the rest is a line of its own, paired from its start.
    std::string text;
    for (int i = 0; i < 50; ++i) text += i == 48 ? "B2" : i == 49 ? "C3" : "D6";
    load(text + "\n");
    ASSERT_EQ(libraryLineCount, 2);
    EXPECT_EQ(lines()[0], std::vector<int>(48, 64));
    EXPECT_EQ(lines()[1], (std::vector<int>{pairByte('2', 'C'), pairByte('3', '\n')}));
    EXPECT_EQ(libraryByteCount, 49 + 3);

    // A line of exactly 48 moves fits one piece.
    load(std::string(96, 'A') + "\n");
    EXPECT_EQ(libraryLineCount, 1);
}

TEST_F(Library, LoadingStopsAt500LinesOrPast16000Bytes) {
    std::string many;
    for (int i = 0; i < 600; ++i) many += "D6\n";
    load(many);
    EXPECT_EQ(libraryLineCount, 500);
    EXPECT_EQ(libraryByteCount, 1000);

    // Lines of 48 moves take 49 bytes: the 327th brings the count above 16000.
    std::string full;
    for (int i = 0; i < 400; ++i) {
        for (int m = 0; m < 48; ++m) full += "D6";
        full += "\n";
    }
    load(full);
    EXPECT_EQ(libraryLineCount, 327);
    EXPECT_EQ(libraryByteCount, 327 * 49);
}

TEST_F(Library, TheFileIsReadFromTheCurrentFolder) {
    enterScratchFolder();
    load("D6\n");
    loadOpeningLibrary(); // no SOLK.BIB: an empty library
    EXPECT_EQ(libraryLineCount, 0);
    EXPECT_EQ(libraryByteCount, 0);

    std::ofstream("SOLK.BIB", std::ios::binary) << "D6C5\r\nF6E6F4E3";
    loadOpeningLibrary();
    EXPECT_EQ(lines(), (std::vector<std::vector<int>>{{64, 53}, {66, 65, 46, 35}}));
    EXPECT_EQ(answer("F5 D6"), 53);
}

} // namespace kelvo
