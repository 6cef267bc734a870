// The opening library as shipped, data/SOLK.BIB: rebuilt byte for byte by
// kelvo-build-library, within every limit of the loader, legal, canonical,
// and ordered so that the first matching line always goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_record.h"
#include "library/normalise.h"
#include "library/opening_library.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

const std::string SHIPPED = std::string(KELVO_SOURCE_DIR) + "/data/SOLK.BIB";

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BuildLibrary, RebuildsTheShippedFileByteForByte) {
    const std::string wthor = sharedDataPath("wthor");
    if (wthor.empty()) GTEST_SKIP() << "no WTHOR games in ../shared/data/wthor";
    enterScratchFolder();
    const std::string command =
        std::string(KELVO_BIN_DIR) + "/kelvo-build-library '" + wthor + "' SOLK.BIB > built.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(contentsOf("SOLK.BIB"), contentsOf(SHIPPED));
}

class ShippedLibrary : public ::testing::Test {
  protected:
    std::vector<std::vector<uint8_t>> lines;

    void SetUp() override {
        resetGameState();
        resetOpeningLibrary();
        enterScratchFolder();
        std::filesystem::copy_file(SHIPPED, "SOLK.BIB");
        loadOpeningLibrary();
        for (int i = 0; i < libraryLineCount; ++i) {
            const uint8_t* at = libraryMoves + libraryLineStart[i];
            lines.emplace_back(
                at, std::find(at, static_cast<const uint8_t*>(libraryMoves + libraryByteCount),
                              uint8_t{0}));
        }
    }
    void TearDown() override {
        resetOpeningLibrary();
        resetGameState();
    }

    // The game F5 followed by the moves, in the game record.
    static void recordGame(const std::vector<uint8_t>& moves, size_t count) {
        newGame();
        gameRecord.moves[1] = 56;
        std::copy_n(moves.begin(), count, gameRecord.moves + 2);
        gameRecord.moveCount = static_cast<int16_t>(count + 1);
    }
};

TEST_F(ShippedLibrary, LoadsWholeWithinTheLimits) {
    std::ifstream in("SOLK.BIB");
    std::string text;
    int fileLines = 0;
    while (std::getline(in, text)) {
        ++fileLines;
        EXPECT_EQ(text.size() % 2, 0u) << text;
        EXPECT_LE(text.size(), 96u) << text; // 48 moves
        EXPECT_EQ(text.find_first_not_of("ABCDEFGH12345678"), std::string::npos) << text;
    }
    EXPECT_EQ(libraryLineCount, fileLines); // no line was cut or left out
    EXPECT_GT(libraryLineCount, 100);
    EXPECT_LE(libraryLineCount, LIBRARY_MAX_LINES);
    EXPECT_LE(libraryByteCount, LIBRARY_BYTE_LIMIT);
}

TEST_F(ShippedLibrary, EveryLineIsALegalGameInCanonicalForm) {
    for (const auto& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line));
        ASSERT_FALSE(line.empty());
        newGame();
        ASSERT_EQ(humanMove(56), 0);
        sideToMove = opponentOf(sideToMove);
        for (const uint8_t move : line) {
            ASSERT_EQ(humanMove(move), 0) << "move " << int(move); // no pass either
            sideToMove = opponentOf(sideToMove);
        }
        normaliseGame(gameRecord.moveCount);
        EXPECT_TRUE(std::equal(line.begin(), line.end(), normalisedMoves + 1));
    }
}

// The lookup takes the first line whose moves begin like the game: within
// the book that line must never end there.
TEST_F(ShippedLibrary, TheFirstLineMatchingAPositionOfTheBookGoesOn) {
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t k = 1; k < lines[i].size(); ++k) {
            const auto first = std::find_if(lines.begin(), lines.end(), [&](const auto& other) {
                return other.size() >= k &&
                       std::equal(other.begin(), other.begin() + k, lines[i].begin());
            });
            ASSERT_GT(first->size(), k) << "line " << i << " after " << k << " moves";
        }
    }
}

TEST_F(ShippedLibrary, TheProgramFollowsTheFirstLineToItsEnd) {
    const std::vector<uint8_t>& line = lines.front();
    recordGame(line, 1);
    while (gameRecord.moveCount < static_cast<int>(line.size()) + 1) {
        ASSERT_EQ(libraryMove(), 1) << "at move " << gameRecord.moveCount;
        EXPECT_EQ(gameRecord.moves[gameRecord.moveCount], line[gameRecord.moveCount - 2]);
    }
    EXPECT_EQ(libraryMove(), 0);
}

// The openings players know by name are nearly all in the book. The list
// gives each in its four orientations, which normalise to one position.
TEST_F(ShippedLibrary, CoversTheWellKnownNamedOpenings) {
    const std::string path = sharedDataPath("openings/named-openings.csv");
    if (path.empty()) GTEST_SKIP() << "no named-openings.csv in ../shared/data/openings";
    std::ifstream in(path);
    std::string row;
    std::map<std::vector<uint8_t>, std::string> named; // canonical moves after F5
    while (std::getline(in, row)) {
        const std::string moves = row.substr(0, row.find(','));
        newGame();
        for (size_t i = 0; i + 1 < moves.size(); i += 2) {
            const int column = std::toupper(static_cast<unsigned char>(moves[i])) - 'A' + 1;
            gameRecord.moves[++gameRecord.moveCount] =
                static_cast<uint8_t>((moves[i + 1] - '0') * 10 + column);
        }
        normaliseGame(gameRecord.moveCount);
        named.emplace(
            std::vector<uint8_t>(normalisedMoves + 1, normalisedMoves + gameRecord.moveCount),
            row.substr(row.find(',') + 1));
    }
    ASSERT_GT(named.size(), 50u);
    std::vector<std::string> missing;
    for (const auto& [opening, name] : named) {
        const bool inBook = std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.size() >= opening.size() &&
                   std::equal(opening.begin(), opening.end(), line.begin());
        });
        if (!inBook) missing.push_back(name);
    }
    // Some names stand for rare sidelines that strong players avoid.
    EXPECT_LE(missing.size() * 100, named.size() * 15) << ::testing::PrintToString(missing);
}

} // namespace

} // namespace kelvo
