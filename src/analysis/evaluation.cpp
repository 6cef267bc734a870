// The ordering evaluation and its weights file (see evaluation.h).
#include "analysis/evaluation.h"

#include <array>
#include <cstring>

#include "analysis/patterns.h"

// The weights file as built into the library (weights_data.cpp).
extern "C" const uint8_t kelvoAnalysisWeights[];
extern "C" const uint64_t kelvoAnalysisWeightsSize;

namespace kelvo::analysis {

namespace {

constexpr char MAGIC[8] = {'K', 'E', 'L', 'V', 'O', 'E', 'V', '1'};
constexpr size_t HEADER = 12;

// An empty vector is the sign that decoding failed; evaluationLoaded() and evaluate() both test
// for it instead of a separate flag.
struct BuiltIn {
    std::vector<int8_t> weights;
    BuiltIn() {
        if (!decodeWeights(kelvoAnalysisWeights, kelvoAnalysisWeightsSize, weights))
            weights.clear();
    }
};

const BuiltIn& builtIn() {
    // A function-local static is built on the first call, exactly once even when several threads
    // arrive together. Later calls only read it.
    static const BuiltIn weights;
    return weights;
}

} // namespace

namespace {

// canonicalWeight for every weight of a stage, worked out once.
const std::vector<int>& canonicalWeights() {
    static const std::vector<int> table = [] {
        std::vector<int> canonical(STAGE_WEIGHTS);
        // Every weight starts as its own canonical one, and keeps that unless the loop below finds
        // it a lower mirror.
        for (int i = 0; i < STAGE_WEIGHTS; ++i) canonical[i] = i;
        for (int type = 0; type < PATTERN_TYPES; ++type) {
            const int offset = patternOffset(type);
            for (int index = 0; index < PATTERN_SIZE[type]; ++index) {
                const int mirrored = mirroredIndex(type, index);
                // Only the higher index of a mirrored pair is redirected, so canonical[i] is never
                // above i. decodeWeights() depends on this.
                if (mirrored < index) canonical[offset + index] = offset + mirrored;
            }
        }
        return canonical;
    }();
    return table;
}

} // namespace

int canonicalWeight(int weight) {
    return canonicalWeights()[weight];
}

// Expects all EVALUATION_STAGES x STAGE_WEIGHTS values to be there; the size is not checked.
std::vector<uint8_t> encodeWeights(const std::vector<int8_t>& weights) {
    std::vector<uint8_t> bytes(MAGIC, MAGIC + 8);
    bytes.push_back(EVALUATION_STAGES);
    bytes.push_back(FIRST_STAGE_EMPTIES);
    bytes.push_back(STAGE_EMPTIES);
    bytes.push_back(WEIGHT_UNITS);
    for (int stage = 0; stage < EVALUATION_STAGES; ++stage) {
        const int8_t* w = weights.data() + static_cast<size_t>(stage) * STAGE_WEIGHTS;
        int zeros = 0;
        // Does nothing when no zeros are pending, so it can be called before every non-zero
        // weight. The weights 5, 0, 0, 0, -2 become the bytes 5, 0, 3, 254.
        const auto flush = [&] {
            if (zeros == 0) return;
            bytes.push_back(0);
            bytes.push_back(static_cast<uint8_t>(zeros));
            zeros = 0;
        };
        const std::vector<int>& canonical = canonicalWeights();
        for (int i = 0; i < STAGE_WEIGHTS; ++i) {
            // Mirrored weights are left out and do not interrupt a run of zeros, which counts
            // canonical weights only.
            if (canonical[i] != i) continue;
            if (w[i] == 0) {
                // The count has to fit a byte: 300 zeros are written as 0, 255, 0, 45.
                if (++zeros == 255) flush();
                continue;
            }
            flush();
            bytes.push_back(static_cast<uint8_t>(w[i]));
        }
        flush();
    }
    return bytes;
}

bool decodeWeights(const uint8_t* bytes, size_t size, std::vector<int8_t>& weights) {
    weights.clear();
    // The size is tested first, so that the short-circuit keeps the header reads within the
    // buffer.
    if (size < HEADER || std::memcmp(bytes, MAGIC, 8) != 0 || bytes[8] != EVALUATION_STAGES ||
        bytes[9] != FIRST_STAGE_EMPTIES || bytes[10] != STAGE_EMPTIES || bytes[11] != WEIGHT_UNITS)
        return false;
    weights.assign(static_cast<size_t>(EVALUATION_STAGES) * STAGE_WEIGHTS, 0);
    size_t at = HEADER;
    int zeros = 0;
    const std::vector<int>& canonical = canonicalWeights();
    for (int stage = 0; stage < EVALUATION_STAGES; ++stage) {
        int8_t* w = weights.data() + static_cast<size_t>(stage) * STAGE_WEIGHTS;
        for (int i = 0; i < STAGE_WEIGHTS; ++i) {
            if (canonical[i] != i) {
                // The canonical index is lower than i here, so its weight has already been
                // decoded.
                w[i] = w[canonical[i]];
                continue;
            }
            if (zeros > 0) {
                --zeros;
                continue;
            }
            if (at >= size) return false;
            if (bytes[at] != 0) {
                w[i] = static_cast<int8_t>(bytes[at++]);
                continue;
            }
            if (at + 1 >= size || bytes[at + 1] == 0) return false;
            // The run includes the weight at i, already 0 from the assign above. A count of 3
            // covers it and leaves two to skip.
            zeros = bytes[at + 1] - 1;
            at += 2;
        }
        // A run of zeros never crosses into the next stage.
        if (zeros != 0) return false;
    }
    // Bytes left over after the last stage make the file invalid too.
    if (at != size) return false;
    return true;
}

bool evaluationLoaded() {
    return !builtIn().weights.empty();
}

int evaluate(Bitboard own, Bitboard opponent) {
    const std::vector<int8_t>& all = builtIn().weights;
    if (all.empty()) return 0;
    const int empties = 64 - countBits(own | opponent);
    // With 20 empty squares the stage is (20 - 8) / 4 = 3, so w starts at 3 x STAGE_WEIGHTS.
    const int8_t* w = all.data() + static_cast<size_t>(stageOf(empties)) * STAGE_WEIGHTS;
    std::array<int, FEATURES> features;
    positionFeatures(own, opponent, features);
    int sum = 0;
    for (const int f : features) sum += w[f];
    // Integer division rounds towards zero: a sum of -15 gives -1 disc.
    return sum / WEIGHT_UNITS;
}

} // namespace kelvo::analysis
