// kelvo-bench [--quick]
//
// The search's signature and speed: a fixed set of positions searched to
// fixed depths, one line per position
//
//   NAME MOVE NODES SECONDS
//
// and a last line "nodes N nps R seconds S". N is the same on every machine
// and every build; a change of N is a change of the search. --quick runs the
// small subset that the tests run in the sanitizer build.
//
// The positions come from one tournament game (World Championship 1977,
// Inoue - Heiberg), taken after a number of plies: the opening, midgame
// positions searched to a fixed depth by chooseMove and by evaluatePosition,
// and endgame positions that chooseMove plays out with its solvers.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/search_listener.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

const char* const GAME = "f5 d6 c3 f3 f4 d3 c4 g6 f6 e6 c5 c6 d7 d8 e7 g5 e3 d2 g4 h3 f7 b5 h5 g3 "
                         "b4 b6 c8 b8 c7 e8 f8 g8 h4 h6 e2 d1 c1 a3 a6 a5 e1 f2 g7 c2 a4 h8 a2 b7 "
                         "f1 b3 b1 b2 h7 a7 a8 a1 g1 g2 h2 h1";

enum Search { CHOOSE, EVALUATE };

struct BenchPosition {
    const char* name;
    int plies; // of the game played before the search
    Search kind;
    int depth; // deepest midgame iteration; 0: as in play, solvers included
    bool quick;
};

const BenchPosition POSITIONS[] = {
    {"opening-d12", 0, CHOOSE, 12, false},      {"opening-d8", 0, CHOOSE, 8, true},
    {"midgame-12-d10", 12, CHOOSE, 10, false},  {"midgame-20-d10", 20, CHOOSE, 10, false},
    {"midgame-20-d7", 20, CHOOSE, 7, true},     {"midgame-30-d11", 30, CHOOSE, 11, false},
    {"evaluate-24-d9", 24, EVALUATE, 9, false}, {"evaluate-24-d6", 24, EVALUATE, 6, true},
    {"endgame-41", 41, CHOOSE, 0, false},       {"endgame-42", 42, CHOOSE, 0, false},
    {"endgame-43", 43, CHOOSE, 0, false},       {"endgame-44", 44, CHOOSE, 0, false},
    {"endgame-46", 46, CHOOSE, 0, true},
};

// The position after the given number of plies; passes are implied where
// the side to move has no move, as in the game records.
void setUpAfter(int plies) {
    newGame();
    const char* p = GAME;
    for (int i = 0; i < plies && *p != 0; ++i) {
        const int square = (p[1] - '0') * 10 + (p[0] - 'a' + 1);
        if (countLegalMoves(sideToMove) == 0) sideToMove = opponentOf(sideToMove);
        playMove(square, sideToMove);
        sideToMove = opponentOf(sideToMove);
        p += p[2] == ' ' ? 3 : 2;
    }
    if (countLegalMoves(sideToMove) == 0) sideToMove = opponentOf(sideToMove);
}

std::string squareName(int square) {
    if (square == 0) return "--";
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

} // namespace

const ToolHelp HELP = {
    "kelvo-bench", "usage: kelvo-bench [--quick]\n",
    "\n"
    "Fixed positions searched to fixed depths, one line each (NAME MOVE NODES\n"
    "SECONDS), then \"nodes N nps R seconds S\": N, the search's signature, is the\n"
    "same on every machine.\n"
    "\n"
    "  --quick    only the few positions the tests search\n"
    "  --help     show this text and exit\n"
    "  --version  show the name and version and exit\n"};

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
    if (argc > 2 || (argc == 2 && !quick)) usageError(HELP);
    HeadlessOptions options;
    if (!startHeadlessPlatform(options)) return 1;
    resetSettings();
    resetGameState();
    resetEngineState();
    // The scripted clock follows the nodes, so the poll interval grows as in
    // play; without a time limit nothing can time out. Nothing is shown.
    setHeadlessWorkCounter(&totalNodeCount, 1000000);
    engineOverrides.allotment = NO_TIME_LIMIT;
    SilentListener silent(calendarSeconds);

    uint64_t nodes = 0;
    double seconds = 0;
    for (const BenchPosition& position : POSITIONS) {
        if (quick != position.quick) continue;
        setUpAfter(position.plies);
        engineOverrides.maxDepth = position.depth;
        const auto start = std::chrono::steady_clock::now();
        int move = 0;
        if (position.kind == CHOOSE) {
            // chooseMove plays for the opponent of sideToMove.
            sideToMove = opponentOf(sideToMove);
            move = chooseMove(silent);
        } else {
            evaluatePosition(silent);
            move = search.rootMoves[0];
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        nodes += search.nodeCount;
        seconds += elapsed;
        std::printf("%-16s %s %12llu %8.2f\n", position.name, squareName(move).c_str(),
                    static_cast<unsigned long long>(search.nodeCount), elapsed);
        std::fflush(stdout);
    }
    std::printf("nodes %llu nps %.0f seconds %.2f\n", static_cast<unsigned long long>(nodes),
                seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0, seconds);
    return 0;
}
