// Fuzzes how kelvo-review reads a worker's answer to hint 64: the bytes as
// the lines an engine might print. Every line is taken without a crash;
// an answer read without a problem has values of at most 64 discs; the
// review made of it (the game f5, valued by the answer) has no negative
// loss, and its texts are sound: the annotated game reads back as GGF, the
// plot holds no byte XML forbids.
#include <cmath>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "interchange/ggf.h"
#include "review/game_review.h"
#include "review/plot.h"
#include "review/position_values.h"
#include "review/review_text.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    HintReader reader;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (reader.take(line)) break;
    }
    if (!reader.problem().empty()) return 0;
    const PositionValues values = reader.values();
    for (const MoveValue& move : values.moves) {
        FUZZ_CHECK(move.square == 0 || (move.square >= 11 && move.square <= 88));
        FUZZ_CHECK(std::isfinite(move.discs) && std::fabs(move.discs) <= 64);
    }
    PortableGame game = newPortableGame();
    game.plies.push_back(56); // f5
    game.black = text.substr(0, 40);
    GameReview review;
    if (!reviewGame(game, {values}, DEFAULT_THRESHOLD, review).empty()) return 0;
    const PlyReview& row = review.plies.front();
    FUZZ_CHECK(row.analysed && row.loss >= 0 && row.bestValue >= row.value);
    FUZZ_CHECK(row.mistake == (row.loss >= DEFAULT_THRESHOLD));
    std::istringstream in(annotatedGgf(review));
    GgfReader ggf(in);
    PortableGame back;
    FUZZ_CHECK(ggf.next(back) && back.plies == game.plies);
    std::vector<uint8_t> svg;
    FUZZ_CHECK(drawPlot(review, text.substr(0, 80), PictureKind::SVG, svg));
    for (const uint8_t c : svg) FUZZ_CHECK(c >= 0x20 || c == '\n' || c == '\t');
    FUZZ_CHECK(!reviewJson(review).empty() && !reviewTable(review, 4, true).empty());
    return 0;
}
