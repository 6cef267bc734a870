// Reading the engine's hint lines:
//
//   search PV EVAL 0 DEPTH     PV the moves run together ("F5D6", "PAF5"
//                              for a side that must pass), EVAL in
//                              discs for the side to move, DEPTH a number
//                              (midgame), 100%W (a verdict) or 100% (exact)
//   status TEXT                progress; the bare "status" ends the answer
//   nodestats NODES SECONDS    ignored, as is anything else
#include "review/position_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "interchange/portable_game.h"

namespace kelvo {

namespace {

// The first move of a PV, 11..88, 0 for a pass, or -1.
int firstSquare(const std::string& pv) {
    if (pv.size() < 2) return -1;
    if ((pv[0] | 0x20) == 'p' && (pv[1] | 0x20) == 'a') return 0;
    const int square = squareOf(pv[0], pv[1]);
    return square == 0 ? -1 : square;
}

// An evaluation in discs. The linear conversion of a midgame evaluation
// can pass the 64 discs a game holds (-71.71 for a lost corner fight); it
// is taken as 64, the most an estimate can say.
bool readNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (*end != 0 || !std::isfinite(value) || std::fabs(value) > 1000) return false;
    value = std::clamp(value, -64.0, 64.0);
    return true;
}

} // namespace

bool HintReader::take(const std::string& line) {
    if (line == "status") return true;
    if (line.rfind("status no hint", 0) == 0 || line.rfind("status set game refused", 0) == 0) {
        if (problem_.empty()) problem_ = "the engine said: " + line.substr(7);
        return line.rfind("status no hint", 0) == 0;
    }
    if (line.rfind("search ", 0) == 0) searchLine(line);
    return false;
}

void HintReader::searchLine(const std::string& line) {
    std::istringstream in(line);
    std::string word, pv, eval, games, depth;
    in >> word >> pv >> eval >> games >> depth;
    const int square = firstSquare(pv);
    double discs = 0;
    if (square < 0 || !readNumber(eval, discs) || depth.empty()) {
        if (problem_.empty()) problem_ = "unreadable search line \"" + line + "\"";
        return;
    }
    if (depth == "100%") {
        exact_.push_back({square, discs});
        return;
    }
    if (depth == "100%W") return; // only a sign; the exact values follow
    char* end = nullptr;
    const long plies = std::strtol(depth.c_str(), &end, 10);
    if (*end != 0 || plies <= 0) {
        if (problem_.empty()) problem_ = "unreadable depth in \"" + line + "\"";
        return;
    }
    // A deeper iteration replaces the one before; its lines come together.
    if (plies != midgameDepth_) {
        midgame_.clear();
        midgameDepth_ = static_cast<int>(plies);
    }
    midgame_.push_back({square, discs});
}

PositionValues HintReader::values() const {
    PositionValues values;
    if (!exact_.empty()) {
        // Best first, equals in board order: whatever order a solver's
        // table left them in, the same position reads the same.
        values.exact = true;
        values.moves = exact_;
        std::sort(values.moves.begin(), values.moves.end(),
                  [](const MoveValue& a, const MoveValue& b) {
                      return a.discs != b.discs ? a.discs > b.discs : a.square < b.square;
                  });
    } else {
        values.depth = midgameDepth_;
        values.moves = midgame_;
    }
    return values;
}

} // namespace kelvo
