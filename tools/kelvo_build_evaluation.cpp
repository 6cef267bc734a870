// kelvo-build-evaluation [-t N] WTHOR_FOLDER WEIGHTS_FILE
//
// Makes the weights of the analysis solver's ordering evaluation
// (data/analysis.weights, see src/analysis/evaluation.h) from the games of
// the WTHOR database.
//
// Step 1. Every game that replays legally gives the positions of its side
//         to move with 8 to 47 empty squares (none where that side has to
//         pass).
// Step 2. Each position gets the final disc difference for its mover,
//         empty squares to the winner: with perfect play, solved by the
//         analysis solver on N threads (default 4), for the positions of
//         at most EXACT_EMPTIES empty squares; the game's own result,
//         as WTHOR counts it, for the others.
// Step 3. Each stage learns its weights from the positions within one
//         empty square of its range: least squares by Adam over batches of
//         256 positions in a fixed random order, twelve rounds, with a
//         small pull of every weight towards 0. A pattern and its mirrored
//         reading share one weight.
// Step 4. The weights in eighths of a disc, the stage's mean score added
//         to the weights of the mover's mobility, make the file.
//
// The same WTHOR files and the same build give the same bytes; whatever
// weights the solver has meanwhile only changes how fast Step 2 goes.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/evaluation.h"
#include "analysis/patterns.h"
#include "analysis/position.h"
#include "analysis/solver.h"
#include "database/wthor.h"

using namespace kelvo;
using namespace kelvo::analysis;

namespace {

constexpr int LEAST_EMPTIES = 8;
constexpr int MOST_EMPTIES = 47;
constexpr int EXACT_EMPTIES = 18;
constexpr int ROUNDS = 12;
constexpr int BATCH = 256;
constexpr float LEARNING_RATE = 0.01f;
constexpr float PULL = 1e-4f;

struct Sample {
    Position position;
    int empties;
    float score;
};

// Step 1. The positions of one game, in the order played; false when the
// game does not replay.
bool gamePositions(const WthorGame& game, std::vector<Sample>& out) {
    Position position = initialPosition();
    bool blackToMove = true;
    const float blackScore = 2.0f * static_cast<float>(game.blackCount) - 64.0f;
    for (int k = 0; k < WTHOR_MOVES && game.moves[k] != 0; ++k) {
        const int row = game.moves[k] / 10, column = game.moves[k] % 10;
        if (row < 1 || row > 8 || column < 1 || column > 8) return false;
        if (legalMoveSet(position) == 0) {
            position = afterMove(position, PASS);
            blackToMove = !blackToMove;
        }
        const int square = (row - 1) * 8 + column - 1;
        if ((legalMoveSet(position) >> square & 1) == 0) return false;
        const int empties = emptyCount(position);
        if (empties >= LEAST_EMPTIES && empties <= MOST_EMPTIES)
            out.push_back({position, empties, blackToMove ? blackScore : -blackScore});
        position = afterMove(position, square);
        blackToMove = !blackToMove;
    }
    return true;
}

// Step 2. Perfect-play scores for the endgame positions, game by game
// (from the most empty squares down, so that each solve finds the one
// before it in the table).
void solveEndgames(std::vector<std::vector<Sample>>& games, int threads) {
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    const auto work = [&] {
        Solver solver(16);
        SolveOptions options;
        options.emptiesToWinner = true;
        for (size_t g = next++; g < games.size(); g = next++) {
            for (Sample& sample : games[g])
                if (sample.empties <= EXACT_EMPTIES)
                    sample.score = static_cast<float>(solver.solve(sample.position, options).score);
            const size_t finished = ++done;
            if (finished % 10000 == 0)
                std::fprintf(stderr, "kelvo-build-evaluation: %zu of %zu games solved\n", finished,
                             games.size());
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();
}

// Step 3. One stage's weights (canonical indices only; the others stay 0).
std::vector<float> trainStage(const std::vector<Sample>& samples, int stage, float& mean) {
    const int lowest = FIRST_STAGE_EMPTIES + stage * STAGE_EMPTIES - 1;
    const int highest = lowest + STAGE_EMPTIES + 1;
    std::vector<std::array<int, FEATURES>> features;
    std::vector<float> scores;
    for (const Sample& sample : samples) {
        if (sample.empties < lowest || sample.empties > highest) continue;
        std::array<int, FEATURES> f;
        positionFeatures(sample.position.player, sample.position.opponent, f);
        for (int& index : f) index = canonicalWeight(index);
        features.push_back(f);
        scores.push_back(sample.score);
    }
    const size_t n = features.size();
    mean = 0;
    for (const float score : scores) mean += score;
    mean = n > 0 ? mean / static_cast<float>(n) : 0;
    std::vector<float> w(STAGE_WEIGHTS, 0), first(STAGE_WEIGHTS, 0), second(STAGE_WEIGHTS, 0),
        gradient(STAGE_WEIGHTS, 0);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::mt19937 rng(static_cast<uint32_t>(1 + stage));
    constexpr float BETA1 = 0.9f, BETA2 = 0.999f;
    float power1 = 1, power2 = 1;
    std::vector<int> touched;
    for (int round = 0; round < ROUNDS; ++round) {
        // A fixed shuffle (Fisher-Yates on the generator's own numbers, the
        // same with every library).
        for (size_t i = n; i > 1; --i) std::swap(order[i - 1], order[rng() % i]);
        double squares = 0;
        for (size_t start = 0; start < n; start += BATCH) {
            const size_t end = std::min(n, start + BATCH);
            touched.clear();
            for (size_t k = start; k < end; ++k) {
                const auto& f = features[order[k]];
                float predicted = mean;
                for (const int index : f) predicted += w[index];
                const float error = predicted - scores[order[k]];
                squares += static_cast<double>(error) * error;
                for (const int index : f) {
                    if (gradient[index] == 0) touched.push_back(index);
                    gradient[index] += error;
                }
            }
            power1 *= BETA1;
            power2 *= BETA2;
            for (const int index : touched) {
                const float g = gradient[index] / static_cast<float>(end - start) + PULL * w[index];
                first[index] = BETA1 * first[index] + (1 - BETA1) * g;
                second[index] = BETA2 * second[index] + (1 - BETA2) * g * g;
                const float m = first[index] / (1 - power1), v = second[index] / (1 - power2);
                w[index] -= LEARNING_RATE * m / (std::sqrt(v) + 1e-8f);
                gradient[index] = 0;
            }
        }
        if (round == ROUNDS - 1)
            std::fprintf(stderr,
                         "kelvo-build-evaluation: stage %d: %zu positions, error %.2f discs\n",
                         stage, n, n > 0 ? std::sqrt(squares / static_cast<double>(n)) : 0.0);
    }
    return w;
}

int usage() {
    std::fprintf(stderr, "usage: kelvo-build-evaluation [-t N] WTHOR_FOLDER WEIGHTS_FILE\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int threads = 4;
    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-t") == 0 && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
            if (threads < 1 || threads > 256) return usage();
        } else {
            paths.push_back(argv[i]);
        }
    }
    if (paths.size() != 2) return usage();
    WthorBase base;
    if (!readWthorBase(paths[0], base)) {
        std::fprintf(stderr, "kelvo-build-evaluation: %s: not a WTHOR folder\n", paths[0]);
        return 1;
    }
    // Steps 1 and 2.
    std::vector<std::vector<Sample>> games;
    for (const WthorGame& game : base.games) {
        std::vector<Sample> positions;
        if (gamePositions(game, positions)) games.push_back(std::move(positions));
    }
    solveEndgames(games, threads);
    std::vector<Sample> samples;
    for (const auto& game : games) samples.insert(samples.end(), game.begin(), game.end());
    // Steps 3 and 4.
    std::vector<int8_t> weights(static_cast<size_t>(EVALUATION_STAGES) * STAGE_WEIGHTS, 0);
    int clamped = 0;
    for (int stage = 0; stage < EVALUATION_STAGES; ++stage) {
        float mean = 0;
        std::vector<float> w = trainStage(samples, stage, mean);
        for (int i = 0; i <= MAX_MOBILITY; ++i) w[MOBILITY_OFFSET + i] += mean;
        int8_t* out = weights.data() + static_cast<size_t>(stage) * STAGE_WEIGHTS;
        for (int i = 0; i < STAGE_WEIGHTS; ++i) {
            long units = std::lround(w[canonicalWeight(i)] * WEIGHT_UNITS);
            if (units > 127 || units < -127) {
                ++clamped;
                units = units > 0 ? 127 : -127;
            }
            out[i] = static_cast<int8_t>(units);
        }
    }
    if (clamped > 0)
        std::fprintf(stderr, "kelvo-build-evaluation: %d weights clamped to +-127\n", clamped);
    const std::vector<uint8_t> bytes = encodeWeights(weights);
    const std::string temporary = std::string(paths[1]) + ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(temporary.c_str(), paths[1]) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "kelvo-build-evaluation: cannot write %s\n", paths[1]);
        return 1;
    }
    std::fprintf(stderr, "kelvo-build-evaluation: %zu positions of %zu games, %zu bytes\n",
                 samples.size(), games.size(), bytes.size());
    return 0;
}
