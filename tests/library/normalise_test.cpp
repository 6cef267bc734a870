// The canonical orientation: the symmetry of the first move, the two
// merging rules, and a stored square turned back onto the board.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_record.h"
#include "library/normalise.h"
#include "library/opening_library.h"
#include "support/test_support.h"

namespace kelvo {

TEST(Normalise, GamesTurnIntoTheCanonicalOrientationAndBack) {
    // With E6 first, the turn to F5 exchanges row and column. E6 F6 F5 F4 becomes F5 F6 E6 D6, and
    // the transposing rule exchanges them again to reach F4. The two cancel, so E3 stays E3.
    struct Case {
        const char* game;
        // Only the first n plies count. In the last case D6 at ply 4 would call for the
        // transposing rule, but n is 3 and the result stays plain.
        int n;
        const char* normalised;
        NormaliseCase normaliseCase;
        const char* stored; // a square of a normalised list ...
        const char* board;  // ... and where it lands on the board
    } cases[] = {
        {"", 0, "", NORMALISE_PLAIN, "D3", "D3"},
        {"F5", 1, "F5", NORMALISE_PLAIN, "E3", "E3"},
        {"D3 C3 C4 E3", 4, "F5 F6 E6 F4", NORMALISE_PLAIN, "--", "--"},
        {"D3", 1, "F5", NORMALISE_PLAIN, "D6", "C5"},
        {"D3", 1, "F5", NORMALISE_PLAIN, "F6", "C3"},
        {"C4 E3", 2, "F5 D6", NORMALISE_PLAIN, "F5", "C4"},
        {"E6 F4", 2, "F5 D6", NORMALISE_PLAIN, "C5", "E3"},
        {"E6 F6 F5 F4", 4, "F5 F6 E6 F4", NORMALISE_TRANSPOSED, "E3", "E3"},
        {"E6 F6 F5 D6", 4, "F5 F6 E6 F4", NORMALISE_PLAIN, "E3", "C5"},
        {"F5 F6 E6 D6 -- E3", 6, "F5 F6 E6 F4 -- C5", NORMALISE_TRANSPOSED, "E3", "C5"},
        {"F5 D6 C4 D3 C3", 5, "F5 D6 C3 D3 C4", NORMALISE_REORDERED, "F4", "F4"},
        {"F5 D6 C3 D3 C4", 5, "F5 D6 C3 D3 C4", NORMALISE_PLAIN, "F4", "F4"},
        {"F5 F6 E6", 3, "F5 F6 E6", NORMALISE_PLAIN, "--", "--"},
        {"F5 F6 E6 D6 C5", 3, "F5 F6 E6", NORMALISE_PLAIN, "--", "--"},
    };
    for (const Case& c : cases) {
        resetGameState();
        const std::vector<int> game = parseMoves(c.game);
        // The record counts its moves from 1, while the normalised list starts at 0.
        gameRecord.moveCount = static_cast<int16_t>(game.size());
        for (size_t i = 0; i < game.size(); ++i)
            gameRecord.moves[i + 1] = static_cast<uint8_t>(game[i]);

        EXPECT_EQ(normaliseGame(c.n), c.normaliseCase) << c.game;
        std::vector<int> expected = parseMoves(c.normalised);
        // The whole list is compared, so moves left over from a longer case before this one would
        // show.
        expected.resize(100, 0);
        EXPECT_EQ(std::vector<int>(normalisedMoves, normalisedMoves + 100), expected) << c.game;
        // This must follow normaliseGame while the game is still in the record. The arguments
        // alone do not settle the answer: E3 with the plain case gives E3 after F5 but C5 after E6
        // F6 F5 D6.
        EXPECT_EQ(turnBackSquare(parseMoves(c.stored)[0], c.normaliseCase), parseMoves(c.board)[0])
            << c.game << ": " << c.stored;
    }
}

// A square is 10 * row + column, so the exchange swaps its two digits. Squares on the diagonal and
// the pass, 0, stay as they are.
TEST(Normalise, TransposeExchangesRowAndColumn) {
    EXPECT_EQ(transposeSquare(35), 53); // E3 <-> C5
    EXPECT_EQ(transposeSquare(18), 81); // H1 <-> A8
    EXPECT_EQ(transposeSquare(44), 44);
    EXPECT_EQ(transposeSquare(0), 0);
}

// The scratch list is library state like the lines: a reset empties it.
TEST(Normalise, TheLibraryResetEmptiesTheNormalisedList) {
    resetGameState();
    const std::vector<int> game = parseMoves("E6 F6 F5");
    gameRecord.moveCount = static_cast<int16_t>(game.size());
    for (size_t i = 0; i < game.size(); ++i)
        gameRecord.moves[i + 1] = static_cast<uint8_t>(game[i]);
    // This fills the list first; otherwise it could be empty already and the reset would prove
    // nothing.
    normaliseGame(gameRecord.moveCount);
    resetOpeningLibrary();
    EXPECT_EQ(std::vector<int>(normalisedMoves, normalisedMoves + 100), std::vector<int>(100, 0));
}

} // namespace kelvo
