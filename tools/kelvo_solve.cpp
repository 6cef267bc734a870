// kelvo-solve [--seconds S] FILE
//
// For each position of an OBF file the engine chooses a move exactly as in
// play, for the side to move, with an allotment of S seconds (default: no
// limit), and one line is printed:
//
//   N MOVE SCORE NODES SECONDS
//
// N counts the positions from 1; SCORE is the exact final disc difference
// for the side to move (empty squares counting for nobody) when the endgame
// solvers finished, "?" otherwise; SECONDS is the wall time of the move.
// A side without a move prints "--", with the final score when nobody can
// move. A summary goes to standard error.
//
// OBF line: 64 characters a1 b1 .. h1, a2 .. h8 ('X' black, 'O' white, '-'
// empty), a blank, the side to move ('X' or 'O'), the rest ignored. Blank
// lines and lines starting with '%' are skipped.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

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

// The scripted clock follows the nodes when no time limit is set, so that
// the poll interval grows as in play; nothing can time out.
constexpr uint64_t SCRIPTED_NODES_PER_SECOND = 1000000;

bool parsePosition(const std::string& line, Board& board, Colour& side) {
    if (line.size() < 66 || line[64] != ' ') return false;
    board.fill(BORDER);
    for (int i = 0; i < 64; ++i) {
        const int square = (i / 8 + 1) * 10 + i % 8 + 1;
        switch (line[i]) {
        case 'X':
        case 'x': board[square] = BLACK; break;
        case 'O':
        case 'o': board[square] = WHITE; break;
        case '-':
        case '.': board[square] = EMPTY; break;
        default: return false;
        }
    }
    if (line[65] == 'X' || line[65] == 'x')
        side = BLACK;
    else if (line[65] == 'O' || line[65] == 'o')
        side = WHITE;
    else
        return false;
    return line.size() == 66 || line[66] == ' ' || line[66] == ';' || line[66] == '\t' ||
           line[66] == '\r';
}

std::string squareName(int square) {
    if (square == 0) return "--";
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

int discDifference(Colour side) {
    int difference = 0;
    for (int square = 11; square <= 88; ++square) {
        if (currentBoard[square] == side)
            ++difference;
        else if (currentBoard[square] == opponentOf(side))
            --difference;
    }
    return difference;
}

const ToolHelp HELP = {
    "kelvo-solve", "usage: kelvo-solve [--seconds S] FILE\n",
    "\n"
    "For each position of the OBF file, the move the engine chooses as in play,\n"
    "one line each: N MOVE SCORE NODES SECONDS (SCORE exact, or ? when the\n"
    "endgame solvers did not finish).\n"
    "\n"
    "  --seconds S  the time for each move, as at a level (default: no limit)\n"
    "  --help       show this text and exit\n"
    "  --version    show the name and version and exit\n"};

int usage(const std::string& what) {
    usageError(HELP, what);
}

} // namespace

int main(int argc, char** argv) {
    // Step 1. Arguments.
    answerHelpOrVersion(argc, argv, HELP);
    long seconds = -1;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtol(argv[++i], &end, 10);
            if (*end != 0 || seconds < 1 || seconds > 359999)
                return usage("--seconds takes a number from 1 to 359999");
        } else if (path == nullptr && argv[i][0] != '-') {
            path = argv[i];
        } else {
            if (std::strcmp(argv[i], "--seconds") == 0) return usage("--seconds needs a value");
            return usage(isOption(argv[i]) ? std::string("unknown option ") + argv[i]
                                           : "one FILE only");
        }
    }
    if (path == nullptr) return usage("no FILE given");
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "kelvo-solve: cannot read %s\n", path);
        return 1;
    }

    // Step 2. The program's state; the clock of the headless platform, the
    // machine's with --seconds, and a search that shows nothing.
    HeadlessOptions options;
    options.realClock = seconds > 0;
    if (!startHeadlessPlatform(options)) return 1;
    resetSettings();
    resetGameState();
    resetEngineState();
    if (seconds < 0) setHeadlessWorkCounter(&totalNodeCount, SCRIPTED_NODES_PER_SECOND);
    engineOverrides.allotment = seconds > 0 ? static_cast<int32_t>(seconds) : NO_TIME_LIMIT;
    SilentListener silent(calendarSeconds);

    // Step 3. The positions.
    int count = 0;
    int refused = 0;
    int lineNumber = 0;
    uint64_t totalNodes = 0;
    double totalSeconds = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '%') continue;
        Board board;
        Colour side = BLACK;
        if (!parsePosition(line.substr(first), board, side)) {
            std::fprintf(stderr, "kelvo-solve: %s:%d: not a position\n", path, lineNumber);
            ++refused;
            continue;
        }
        ++count;
        // The engine plays the opponent of sideToMove, as after a human move.
        gameRecord.startBoard = board;
        gameRecord.startSide = opponentOf(side);
        gameRecord.moveCount = 0;
        gameRecord.setUpPosition = 1;
        replayGame();
        expectedReply = 0;
        if (countLegalMoves(side) == 0) {
            const bool over = countLegalMoves(opponentOf(side)) == 0;
            if (over)
                std::printf("%d -- %+d 0 0.00\n", count, discDifference(side));
            else
                std::printf("%d -- ? 0 0.00\n", count);
            std::fflush(stdout);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const int move = chooseMove(silent);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totalNodes += search.nodeCount;
        totalSeconds += elapsed;
        char score[16] = "?";
        if (lastOutcome.solved) std::snprintf(score, sizeof score, "%+d", lastOutcome.score);
        std::printf("%d %s %s %llu %.2f\n", count, squareName(move).c_str(), score,
                    static_cast<unsigned long long>(search.nodeCount), elapsed);
        std::fflush(stdout);
    }
    std::fprintf(stderr, "positions %d nodes %llu seconds %.2f nps %.0f\n", count,
                 static_cast<unsigned long long>(totalNodes), totalSeconds,
                 totalSeconds > 0 ? static_cast<double>(totalNodes) / totalSeconds : 0.0);
    return refused > 0 ? 1 : 0;
}
