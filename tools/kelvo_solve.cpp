// kelvo-solve [--seconds S] FILE
// kelvo-solve --analysis [-t N] [--tt-mib M] [--ffo-scores] [--seconds S] FILE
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
// With --analysis the analysis solver answers instead of the game's engine
// (solveWithAnalysis below): N threads (default 1) on a table
// of M MiB (default 64), SCORE counting the empty squares of a game that
// ends early for the winner with --ffo-scores, as the FFO tables do. Its
// lines add the line of play after SECONDS (three decimals there), a side
// without a move gets the score after its pass, and a line that is no OBF
// position is refused with its column. With --seconds the solve stops
// after S seconds and SCORE is "?".
//
// With --shard K/N -o PART (and --analysis) only the positions of part K
// of N are solved, dealt by their empty squares so that the parts take
// about as long; their lines, numbered as in the whole file, go into the
// part file that kelvo-batch merge joins with the others into the output
// of one run. A line that is no position is refused before any work.
//
// OBF line: 64 characters a1 b1 .. h1, a2 .. h8 ('X' black, 'O' white, '-'
// empty), a blank, the side to move ('X' or 'O'), the rest ignored. Blank
// lines and lines starting with '%' are skipped.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "analysis/obf.h"
#include "analysis/position.h"
#include "analysis/solver.h"
#include "batch/merge_files.h"
#include "batch/part_file.h"
#include "batch/part_kinds.h"
#include "batch/run_id.h"
#include "batch/work_estimate.h"
#include "engine/driver.h"
#include "engine/search_listener.h"
#include "engine/search_state.h"
#include "files/settings.h"
#include "game/board.h"
#include "game/game_record.h"
#include "platform/headless.h"
#include "platform/monotonic_clock.h"
#include "platform/platform.h"
#include "platform/user_folder.h"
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
    "kelvo-solve",
    "usage: kelvo-solve [--seconds S] FILE\n"
    "       kelvo-solve --analysis [-t N] [--tt-mib M] [--ffo-scores] [--seconds S] FILE\n"
    "       kelvo-solve --analysis --shard K/N -o PART [options] FILE\n",
    "\n"
    "For each position of the OBF file, the move the engine chooses as in play,\n"
    "one line each: N MOVE SCORE NODES SECONDS (SCORE exact, or ? when the\n"
    "endgame solvers did not finish).\n"
    "\n"
    "  --seconds S    the time for each move, as at a level (default: no limit)\n"
    "  --analysis     the analysis solver instead of the game's engine: exact\n"
    "                 scores with the line of play after SECONDS\n"
    "  -t N           with --analysis, N threads sharing the table (default 1)\n"
    "  --tt-mib M     with --analysis, a table of M MiB (default 64)\n"
    "  --ffo-scores   with --analysis, empty squares count for the winner\n"
    "  --shard K/N    with --analysis, the positions of part K of N (by their\n"
    "                 cost), into the part file -o PART for kelvo-batch merge\n"
    "  -o, --output PART  the part file of --shard\n"
    "  --help         show this text and exit\n"
    "  --version      show the name and version and exit\n"};

int usage(const std::string& what) {
    usageError(HELP, what);
}

struct AnalysisOptions {
    bool on = false;
    long threads = 1;
    long tableMebibytes = 64;
    bool ffoScores = false;
    std::optional<Shard> shard;
    std::string partFile;
    std::string command; // of the part file
};

// Raises the stop flag once the seconds have run out, unless told to end
// before.
class Deadline {
  public:
    Deadline(long seconds, std::atomic<bool>& stop) {
        if (seconds > 0)
            thread_ = std::thread([this, seconds, &stop] {
                std::unique_lock<std::mutex> lock(mutex_);
                if (!ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
                    stop.store(true);
            });
    }
    ~Deadline() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// One position solved on a clear table, so that its figures do not
// depend on the positions before it: its line as printed, N its number.
struct SolvedRow {
    std::string text;
    uint64_t nodes = 0;
    double seconds = 0;
};

SolvedRow solveRow(analysis::Solver& solver, analysis::SolveOptions solve,
                   const analysis::ObfRecord& record, int count, long seconds) {
    solver.clearTable();
    std::atomic<bool> stop{false};
    solve.stop = &stop;
    const int64_t start = monotonicMicroseconds();
    analysis::SolveResult result;
    {
        Deadline deadline(seconds, stop);
        result = solver.solve(record.position, solve);
    }
    SolvedRow row;
    row.seconds = static_cast<double>(monotonicMicroseconds() - start) / 1e6;
    row.nodes = result.nodes;
    char score[16] = "?";
    if (result.complete) std::snprintf(score, sizeof score, "%+d", result.score);
    std::string played;
    for (const int move : result.line) {
        played += ' ';
        played += analysis::moveName(move);
    }
    char text[128];
    std::snprintf(text, sizeof text, "%d %s %s %llu %.3f", count,
                  analysis::moveName(result.bestMove).c_str(), score,
                  static_cast<unsigned long long>(result.nodes), row.seconds);
    row.text = text + played + "\n";
    return row;
}

std::unique_ptr<analysis::Solver> makeSolver(const AnalysisOptions& options) {
    try {
        return std::make_unique<analysis::Solver>(static_cast<size_t>(options.tableMebibytes));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "kelvo-solve: cannot allocate a table of %ld MiB\n",
                     options.tableMebibytes);
        return nullptr;
    }
}

analysis::SolveOptions solveOptions(const AnalysisOptions& options) {
    analysis::SolveOptions solve;
    solve.threads = static_cast<int>(options.threads);
    solve.emptiesToWinner = options.ffoScores;
    return solve;
}

// One line of the file read: a line that is no position is said on the
// error output with its column.
analysis::ObfLine readLine(const std::string& line, const char* path, int lineNumber,
                           analysis::ObfRecord& record) {
    int column = 0;
    std::string error;
    const analysis::ObfLine read = analysis::readObfLine(line, record, column, error);
    if (read == analysis::ObfLine::MALFORMED)
        std::fprintf(stderr, "kelvo-solve: %s:%d:%d: %s\n", path, lineNumber, column,
                     error.c_str());
    return read;
}

// The analysis solver on the positions of one part of the file, after
// every line of it was read: what makes the run is the whole file.
int solveShard(std::ifstream& in, const char* path, long seconds, const AnalysisOptions& options) {
    // Step 1. Every position, or the first line that is none.
    const std::string place = checkPartFilePlace(options.partFile);
    if (!place.empty()) {
        std::fprintf(stderr, "kelvo-solve: %s\n", place.c_str());
        return 1;
    }
    std::vector<analysis::ObfRecord> records;
    std::vector<double> estimates;
    RunId run;
    run.add("kelvo-solve --analysis").add(KELVO_VERSION);
    run.add(static_cast<long long>(options.ffoScores)).add(static_cast<long long>(seconds));
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        analysis::ObfRecord record;
        const analysis::ObfLine read = readLine(line, path, lineNumber, record);
        if (read == analysis::ObfLine::NOTHING) continue;
        if (read == analysis::ObfLine::MALFORMED) return 1;
        records.push_back(record);
        estimates.push_back(solveEstimate(analysis::emptyCount(record.position)));
        run.add(line);
    }
    // Step 2. This part's positions, each line printed as it is solved.
    const std::unique_ptr<analysis::Solver> solver = makeSolver(options);
    if (!solver) return 1;
    PartFile part{SOLVE_KIND, run.text(), options.command, *options.shard, records.size(), {}};
    for (const size_t index : itemsOfShard(estimates, *options.shard)) {
        const SolvedRow row = solveRow(*solver, solveOptions(options), records[index],
                                       static_cast<int>(index) + 1, seconds);
        std::fputs(row.text.c_str(), stdout);
        std::fflush(stdout);
        part.entries.push_back(solveItem(index, row.text, row.nodes, row.seconds));
    }
    // Step 3. The part file, whole.
    const std::string text = partFileText(part);
    const std::string problem = replaceFileWhole(options.partFile, text.data(), text.size());
    if (!problem.empty()) {
        std::fprintf(stderr, "kelvo-solve: cannot write %s: %s\n", options.partFile.c_str(),
                     problem.c_str());
        return 1;
    }
    return 0;
}

// The analysis solver on every position of the file.
int solveWithAnalysis(std::ifstream& in, const char* path, long seconds,
                      const AnalysisOptions& options) {
    if (options.shard) return solveShard(in, path, seconds, options);
    const std::unique_ptr<analysis::Solver> solver = makeSolver(options);
    if (!solver) return 1;
    int count = 0;
    int refused = 0;
    int lineNumber = 0;
    uint64_t totalNodes = 0;
    double totalSeconds = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        analysis::ObfRecord record;
        const analysis::ObfLine read = readLine(line, path, lineNumber, record);
        if (read == analysis::ObfLine::NOTHING) continue;
        if (read == analysis::ObfLine::MALFORMED) {
            ++refused;
            continue;
        }
        ++count;
        const SolvedRow row = solveRow(*solver, solveOptions(options), record, count, seconds);
        totalNodes += row.nodes;
        totalSeconds += row.seconds;
        std::fputs(row.text.c_str(), stdout);
        std::fflush(stdout);
    }
    std::fprintf(stderr, "positions %d nodes %llu seconds %.2f nps %.0f\n", count,
                 static_cast<unsigned long long>(totalNodes), totalSeconds,
                 totalSeconds > 0 ? static_cast<double>(totalNodes) / totalSeconds : 0.0);
    return refused > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // Step 1. Arguments.
    answerHelpOrVersion(argc, argv, HELP);
    long seconds = -1;
    const char* path = nullptr;
    AnalysisOptions analysisOptions;
    bool analysisOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--analysis") == 0) {
            analysisOptions.on = true;
        } else if (std::strcmp(argv[i], "-t") == 0) {
            analysisOptions.threads = numberAfter(HELP, argc, argv, i, 1, 256);
            analysisOnly = true;
        } else if (std::strcmp(argv[i], "--tt-mib") == 0) {
            analysisOptions.tableMebibytes = numberAfter(HELP, argc, argv, i, 1, 1 << 20);
            analysisOnly = true;
        } else if (std::strcmp(argv[i], "--ffo-scores") == 0) {
            analysisOptions.ffoScores = true;
            analysisOnly = true;
        } else if (std::strcmp(argv[i], "--shard") == 0) {
            analysisOptions.shard = i + 1 < argc ? shardOfText(argv[++i]) : std::nullopt;
            if (!analysisOptions.shard) return usage("--shard takes K/N, K from 1 to N");
        } else if (std::strcmp(argv[i], "-o") == 0 || std::strcmp(argv[i], "--output") == 0) {
            if (i + 1 == argc) return usage(std::string(argv[i]) + " needs a value");
            analysisOptions.partFile = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = numberAfter(HELP, argc, argv, i, 1, 359999);
        } else if (path == nullptr && argv[i][0] != '-') {
            path = argv[i];
        } else {
            return usage(isOption(argv[i]) ? std::string("unknown option ") + argv[i]
                                           : "one FILE only");
        }
    }
    if (path == nullptr) return usage("no FILE given");
    if (analysisOnly && !analysisOptions.on)
        return usage("-t, --tt-mib and --ffo-scores need --analysis");
    if (analysisOptions.shard && (!analysisOptions.on || analysisOptions.partFile.empty()))
        return usage("--shard is for --analysis, with -o PART");
    if (!analysisOptions.shard && !analysisOptions.partFile.empty())
        return usage("-o is for --shard");
    analysisOptions.command =
        partCommand("kelvo-solve", argc, argv, {"--shard", "-o", "--output", "-t"});
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "kelvo-solve: cannot read %s\n", path);
        return 1;
    }
    if (analysisOptions.on) return solveWithAnalysis(in, path, seconds, analysisOptions);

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
        setUpForMove(board, side);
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
