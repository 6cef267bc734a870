// Fuzzes how kelvo-match reads an engine's answers: the bytes as lines an
// engine might print. Every line is read without a crash; an answer read
// as a move names a square or the pass, its evaluation, when it has one,
// is a number of discs; and a game record holding that evaluation, with
// the line itself as the players' names and the forfeit's reason, reads
// back as GGF.
#include <cmath>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "game/board.h"
#include "interchange/ggf.h"
#include "protocol/match_engine.h"
#include "protocol/match_game.h"
#include "protocol/match_record.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        int square = -1;
        std::optional<double> eval;
        if (!readAnswerLine(line, square, eval)) continue;
        FUZZ_CHECK(square == 0 || isPlayingSquare(square));
        if (eval) FUZZ_CHECK(std::isfinite(*eval) && std::fabs(*eval) <= 64);
        MatchGame game;
        game.game = newPortableGame();
        game.game.plies.push_back(56); // F5
        game.notes.push_back({eval, 0.5});
        game.reason = line;
        game.forfeited = WHITE;
        game.result = 64;
        const std::string record = matchGameText(game, line, line, line);
        FUZZ_CHECK(record.find('\n') == record.size() - 1);
        std::istringstream in(record);
        GgfReader reader(in);
        PortableGame back;
        FUZZ_CHECK(reader.next(back));
        FUZZ_CHECK(back.plies == game.game.plies && back.result == 64);
    }
    return 0;
}
