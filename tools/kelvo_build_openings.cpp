// kelvo-build-openings NAMED_OPENINGS.CSV OPENINGS.TXT
//
// Makes the openings kelvo-match plays by default (data/match-openings.txt)
// from the list of named Othello openings, ../shared/data/openings/
// named-openings.csv ("MOVES,NAME", each opening in its four symmetric
// orientations).
//
// Step 1. Every line replayed from the initial position and turned to
//         begin with F5, as the library holds its games; an opening whose
//         position, or a mirror image of it, one kept before reached is the
//         same opening (in another orientation or move order, or under
//         another name) and is left out.
// Step 2. The position each opening reaches, ranked by the game engine to
//         depth 10, and its best move's value turned into discs for the
//         side to move (eval_scale.h).
// Step 3. The balanced openings kept: at least four moves, and a value
//         within 3 discs of an even game. They are written one move list a
//         line in the order of the list, and a table of every opening with
//         its value goes to standard output.
// The same list always gives the same file: the engine's searches do not
// depend on the clock.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "interchange/transcript.h"
#include "protocol/eval_scale.h"
#include "protocol/midgame_search.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

constexpr int EVALUATION_DEPTH = 10;
constexpr double BALANCED_DISCS = 3.0;
constexpr size_t SHORTEST_OPENING = 4;
constexpr int F5 = 56, E6 = 65, D3 = 34;

const ToolHelp HELP = {"kelvo-build-openings",
                       "usage: kelvo-build-openings NAMED_OPENINGS.CSV OPENINGS.TXT\n",
                       "\n"
                       "Makes kelvo-match's openings: the named openings of the list that the\n"
                       "engine finds balanced, one move list a line.\n"
                       "\n"
                       "  --help     show this text and exit\n"
                       "  --version  show the name and version and exit\n"};

// The symmetry of the initial position that turns `first` into F5, on a square.
int towardsF5(int first, int square) {
    if (square == 0) return 0;
    const int row = square / 10, column = square % 10;
    switch (first) {
    case F5: return square;
    case E6: return column * 10 + row;
    case D3: return (9 - column) * 10 + (9 - row);
    default: return (9 - row) * 10 + (9 - column);
    }
}

// The position as text under each of the board's eight symmetries, the
// smallest of them: equal for two positions that are mirror images.
std::string positionKey(const Position& position) {
    std::string best;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        std::string key(1, position.side == BLACK ? 'b' : 'w');
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 8; ++column) {
                int r = row, c = column;
                if (symmetry & 1) r = 9 - r;
                if (symmetry & 2) c = 9 - c;
                if (symmetry & 4) std::swap(r, c);
                const int8_t cell = position.board[squareAt(c, r)];
                key.push_back(cell == BLACK ? 'x' : cell == WHITE ? 'o' : '-');
            }
        }
        if (best.empty() || key < best) best = key;
    }
    return best;
}

// "MOVES,NAME" or "MOVES,"QUOTED, NAME"": the moves and the name.
bool splitLine(const std::string& line, std::string& moves, std::string& name) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) return false;
    moves = line.substr(0, comma);
    name = line.substr(comma + 1);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        std::string unquoted;
        for (size_t i = 1; i + 1 < name.size(); ++i) {
            if (name[i] == '"' && name[i + 1] == '"') ++i;
            unquoted.push_back(name[i]);
        }
        name = unquoted;
    }
    return !moves.empty();
}

} // namespace

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    if (argc != 3 || isOption(argv[1]) || isOption(argv[2])) usageError(HELP);
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "kelvo-build-openings: cannot read %s\n", argv[1]);
        return 1;
    }
    resetSettings();
    resetGameState();
    resetEngineState();

    // Step 1. The openings, once each, from F5.
    std::set<std::string> seen;
    std::string kept;
    std::string line;
    int lineNumber = 0, count = 0;
    std::printf("%-40s %-40s %7s\n", "moves", "name", "discs");
    while (std::getline(in, line)) {
        ++lineNumber;
        std::string moves, name;
        if (!splitLine(line, moves, name)) {
            std::fprintf(stderr, "kelvo-build-openings: %s:%d: not MOVES,NAME\n", argv[1],
                         lineNumber);
            return 2;
        }
        std::istringstream text(moves);
        TranscriptReader reader(text);
        PortableGame game;
        if (!reader.next(game)) {
            std::fprintf(stderr, "kelvo-build-openings: %s:%d: %s\n", argv[1], lineNumber,
                         reader.failed() ? reader.error().what.c_str() : "no moves");
            return 2;
        }
        const int first = game.plies.empty() ? F5 : game.plies.front();
        PortableGame turned = newPortableGame();
        Replay replay(initialPosition());
        for (const uint8_t ply : game.plies) {
            const int square = towardsF5(first, ply);
            square == 0 ? replay.pass() : replay.move(square, false);
        }
        turned.plies = replay.plies();
        const Position end = finalPosition(turned);
        if (!seen.insert(positionKey(end)).second) continue;
        // Step 2. The value of the position it reaches.
        int value = 0, depth = 0;
        rankMoves(end, EVALUATION_DEPTH, 1, nullptr,
                  [&](int d, const std::vector<RankedEvaluation>& ranking, uint64_t) {
                      value = ranking.front().value;
                      depth = d;
                  });
        const double discs = discsOfEvaluation(value, depth);
        // Step 3. The balanced ones.
        const bool balanced =
            turned.plies.size() >= SHORTEST_OPENING && std::fabs(discs) <= BALANCED_DISCS;
        std::ostringstream written;
        writeTranscript(written, turned, false);
        std::string movesText = written.str();
        if (!movesText.empty() && movesText.back() == '\n') movesText.pop_back();
        std::printf("%-40s %-40s %+7.2f%s\n", movesText.c_str(), name.substr(0, 40).c_str(), discs,
                    balanced ? "" : "  (left out)");
        if (!balanced) continue;
        kept += movesText + "\n";
        ++count;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << kept;
    if (!out.flush()) {
        std::fprintf(stderr, "kelvo-build-openings: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "kelvo-build-openings: %d openings\n", count);
    return 0;
}
