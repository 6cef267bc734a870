// The ordering evaluation: its patterns read the same contents on each of
// the board's eight symmetric images (so that it scores them alike), its
// weights file decodes to what was encoded and refuses what is damaged,
// the built-in weights are there, and they estimate the FFO scores better
// than a blind guess.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "analysis/evaluation.h"
#include "analysis/obf.h"
#include "analysis/patterns.h"
#include "analysis_helpers.h"
#include "support/test_support.h"

namespace kelvo::analysis {

namespace {

// The eight symmetries of the board, as maps of squares.
int symmetric(int square, int symmetry) {
    int row = square / 8, column = square % 8;
    // Each bit of `symmetry` switches one step, and the mirrors come before the swap. Square 1
    // under symmetry 5 goes from row 0, column 1 to column 6, then to row 6, column 0, which is
    // square 48.
    if (symmetry & 1) column = 7 - column;
    if (symmetry & 2) row = 7 - row;
    if (symmetry & 4) std::swap(row, column);
    return row * 8 + column;
}

Bitboard symmetricSet(Bitboard set, int symmetry) {
    Bitboard image = 0;
    for (; set != 0; set &= set - 1) image |= bitAt(symmetric(firstSquare(set), symmetry));
    return image;
}

// The features of a position as a sorted list of canonical weight indices. A symmetry may move a
// pattern's contents to another feature slot, so the lists are compared without regard to slot
// order.
std::vector<int> canonicalFeatures(Bitboard own, Bitboard opponent) {
    std::array<int, FEATURES> features;
    positionFeatures(own, opponent, features);
    std::vector<int> canonical;
    for (const int f : features) canonical.push_back(canonicalWeight(f));
    std::sort(canonical.begin(), canonical.end());
    return canonical;
}

TEST(AnalysisEvaluation, PatternsReadEverySymmetricImageAlike) {
    std::mt19937 rng(9);
    for (int round = 0; round < 200; ++round) {
        Position position;
        bool blackToMove = true;
        // Asks for 4 to 53 empty squares; a game that ends early or leaves no move just uses up
        // the round.
        if (!randomPosition(rng, static_cast<int>(rng() % 50) + 4, position, blackToMove)) continue;
        const std::vector<int> plain = canonicalFeatures(position.player, position.opponent);
        for (int symmetry = 1; symmetry < 8; ++symmetry) {
            const Bitboard own = symmetricSet(position.player, symmetry);
            const Bitboard opponent = symmetricSet(position.opponent, symmetry);
            ASSERT_EQ(canonicalFeatures(own, opponent), plain)
                << writeObfLine(position, blackToMove) << " symmetry " << symmetry;
            EXPECT_EQ(evaluate(own, opponent), evaluate(position.player, position.opponent));
        }
    }
}

TEST(AnalysisEvaluation, WeightsFileKeepsWhatWasWrittenAndRefusesDamage) {
    std::mt19937 rng(4);
    std::vector<int8_t> weights(static_cast<size_t>(EVALUATION_STAGES) * STAGE_WEIGHTS, 0);
    for (int stage = 0; stage < EVALUATION_STAGES; ++stage)
        for (int i = 0; i < STAGE_WEIGHTS; ++i) {
            // Mostly zeros, in runs longer than a count byte holds.
            const int8_t value = rng() % 5 == 0 ? static_cast<int8_t>(rng() % 255 - 127) : 0;
            // Only canonical entries get a value here. The random draw is made for every index all
            // the same, so the sequence does not depend on which are canonical.
            if (canonicalWeight(i) == i) weights[stage * STAGE_WEIGHTS + i] = value;
        }
    // Every entry now takes the value of its canonical one in the same stage, so that equivalent
    // entries agree before encoding. A canonical entry copies onto itself, which lets the pass
    // work in place.
    for (size_t i = 0; i < weights.size(); ++i) {
        const size_t stage = i / STAGE_WEIGHTS;
        weights[i] =
            weights[stage * STAGE_WEIGHTS + canonicalWeight(static_cast<int>(i % STAGE_WEIGHTS))];
    }
    const std::vector<uint8_t> bytes = encodeWeights(weights);
    std::vector<int8_t> decoded;
    ASSERT_TRUE(decodeWeights(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(decoded, weights);

    // Each kind of damage is tried alone, on intact bytes, so a refusal can't come from an earlier
    // change.
    std::vector<uint8_t> damaged = bytes;
    damaged[0] = 'X';
    EXPECT_FALSE(decodeWeights(damaged.data(), damaged.size(), decoded));
    // `decoded` still held the weights of the successful call, so this shows that a refusal
    // empties it.
    EXPECT_TRUE(decoded.empty());
    EXPECT_FALSE(decodeWeights(bytes.data(), bytes.size() - 1, decoded));
    EXPECT_FALSE(decodeWeights(bytes.data(), 5, decoded));
    damaged = bytes;
    // One byte too many is refused just as one too few is: the length must fit exactly.
    damaged.push_back(1);
    EXPECT_FALSE(decodeWeights(damaged.data(), damaged.size(), decoded));
    damaged = bytes;
    damaged[8] = EVALUATION_STAGES + 1;
    EXPECT_FALSE(decodeWeights(damaged.data(), damaged.size(), decoded));
}

TEST(AnalysisEvaluation, BuiltInWeightsEstimateTheFfoScores) {
    ASSERT_TRUE(evaluationLoaded());
    const std::string path = sharedDataPath("ffo/fforum-1-19.obf");
    if (path.empty()) GTEST_SKIP() << "../shared/data/ffo/fforum-1-19.obf is not there";
    std::ifstream in(path);
    std::string line;
    int errorOfEvaluation = 0, errorOfZero = 0, positions = 0;
    while (std::getline(in, line)) {
        ObfRecord record;
        int column = 0;
        std::string error;
        if (readObfLine(line, record, column, error) != ObfLine::POSITION) continue;
        // The lowest possible score, so any listed move score can replace it; the highest one is
        // taken as the position's true value.
        int best = -64;
        for (const MoveScore& item : record.scores) best = std::max(best, item.score);
        errorOfEvaluation +=
            std::abs(evaluate(record.position.player, record.position.opponent) - best);
        // The blind guess is a draw every time, so its error is the size of the true score.
        errorOfZero += std::abs(best);
        ++positions;
    }
    // Both sums start at zero, so without this count a file read only in part could still pass on
    // fewer positions.
    ASSERT_EQ(positions, 19);
    // Both sums cover the same positions, so they compare without averaging. The evaluation must
    // stay below three quarters of the blind error: for a blind sum of 200 the limit is 150, and
    // 149 passes.
    EXPECT_LT(errorOfEvaluation, errorOfZero * 3 / 4);
}

} // namespace

} // namespace kelvo::analysis
