// kelvo-review [options] SLOT | FILE | MOVES...   kelvo-review --summary FILE...
//
// The analysis of finished games (src/review): every move's loss against
// the engine's best, the table, the JSON, the plot, the annotated GGF and
// the summary of many games. This file reads the options and prints.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/part_file.h"
#include "batch/part_kinds.h"
#include "batch/run_id.h"
#include "batch/work_estimate.h"
#include "interchange/slot_game.h"
#include "platform/interrupt.h"
#include "platform/monotonic_clock.h"
#include "platform/processors.h"
#include "platform/terminal.h"
#include "platform/user_folder.h"
#include "review/game_source.h"
#include "review/plot.h"
#include "review/review_run.h"
#include "review/review_text.h"
#include "review/worker_pool.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

// The ranges in this text are written by hand and repeat the limits that readOptions passes to
// wholeAfter, such as 1 to 20 for --depth, so a changed limit has to be changed in both places.
const char* const DETAILS =
    "\n"
    "Reviews a finished game: for every move the engine's best move and value, the\n"
    "value of the move played (both from the same search, every legal move valued)\n"
    "and the loss between them, in discs for the side to move. Mistakes (a loss of\n"
    "--threshold discs or more) are marked; each side's losses and mistakes are summed.\n"
    "From --exact-from empty squares on the values are the solver's exact final disc\n"
    "differences (below 20 they always are); above, the midgame search at --depth,\n"
    "its evaluation converted to discs, marked as an estimate.\n"
    "\n"
    "The game: a slot of the games file (A03; --file names the file, SOLK.PAR by\n"
    "default), a file of games that kelvo-games reads (GGF, transcript, WTHOR .wtb;\n"
    "--game N picks its Nth game, the first by default), or the moves themselves\n"
    "(f5d6c3d3c4 or f5 d6 c3 d3 c4).\n"
    "\n"
    "  --file FILE        the games file of a slot (SOLK.PAR)\n"
    "  --game N           the Nth game of the file (1)\n"
    "  --summary          every game of the FILEs given: one line each and a total\n"
    "  --shard K/N        with --summary, the games of part K of N (by their cost),\n"
    "                     into the part file -o FILE for kelvo-batch merge\n"
    "  -o, --output FILE  the part file of --shard\n"
    "  --depth D          midgame search depth, 1 to 20 (11)\n"
    "  --exact-from E     exact values from E empty squares on, 0 to 60 (20)\n"
    "  --classic          the game engine's own endgame solvers\n"
    "  -j N, --jobs N     N engine processes in parallel (the number of processors)\n"
    "  --threshold T      a loss of T discs or more is a mistake (4)\n"
    "  --answer-time S    seconds a worker may take for one position before it is\n"
    "                     ended and the position tried again, once (600)\n"
    "  --plot FILE        the evaluation curve as SVG, or PNG when FILE ends in .png\n"
    "  --json             the rows as a JSON array instead of the table\n"
    "  --annotate FILE    the game as GGF with each move's value (B[f5/+2.00])\n"
    "  --no-color         no colours, even on a terminal\n"
    "  --help             show this text and exit\n"
    "  --version          show the name and version and exit\n"
    "\n"
    "Exit status: 0 done, 1 an I/O error or the engine failed, 2 a bad option or a\n"
    "game that does not replay, 130 interrupted (what was done is printed).\n";

const ToolHelp HELP = {"kelvo-review",
                       "usage: kelvo-review [options] SLOT | FILE | MOVES...\n"
                       "       kelvo-review --summary [options] FILE...\n"
                       "       kelvo-review --summary --shard K/N -o PART [options] FILE...\n",
                       DETAILS};

// 128 plus 2, the number of SIGINT: the status a shell reports for a program ended by Ctrl-C.
constexpr int EXIT_INTERRUPTED = 130;

// What the command line asks for. An empty path means that output was not asked for, and an empty
// shard means the run is not split. readOptions refuses the combinations that do not go together,
// so the code after it need not test them again.
struct Options {
    std::vector<std::string> arguments;
    std::string gamesFile = "SOLK.PAR";
    int game = 0; // 0: not given
    bool summary = false;
    bool json = false;
    // Only a permission: main also requires standard output to be a terminal before it colours the
    // table.
    bool colour = true;
    std::string plot, annotate;
    std::optional<Shard> shard;
    std::string partFile;
    ReviewSettings settings;
};

// Ends the program from any depth. std::exit still flushes what was printed to stdout, so finished
// lines are not lost, but destructors of local objects do not run.
[[noreturn]] void fail(int status, const std::string& message) {
    std::fprintf(stderr, "kelvo-review: %s\n", message.c_str());
    std::exit(status);
}

// The whole numbers go through numberAfter; the threshold may be a decimal.
double decimalAfter(int argc, char** argv, int& i, double low, double high) {
    // Kept before i moves on, since the messages below name the option and not its value.
    const std::string option = argv[i];
    if (i + 1 == argc) usageError(HELP, option + " needs a value");
    char* end = nullptr;
    // The caller's i is left on the value, so the ++i of the loop in readOptions goes on to the
    // word after it.
    const double value = std::strtod(argv[++i], &end);
    // An empty value has to be tested apart, because strtod then stops at once on the closing zero
    // and *end looks like a full match. The range is written as a negated "inside" test so that
    // "nan", for which both comparisons are false, is refused too.
    if (*end != 0 || argv[i][0] == 0 || !(value >= low && value <= high))
        usageError(HELP, option + " takes a number from " + std::to_string(int(low)) + " to " +
                             std::to_string(int(high)));
    return value;
}

// The cast to int keeps the value only while high fits an int; the largest limit passed in this
// file is 1000000000.
int wholeAfter(int argc, char** argv, int& i, long low, long high) {
    return static_cast<int>(numberAfter(HELP, argc, argv, i, low, high));
}

// Takes the next word as it stands, even one that starts with a dash, and leaves i on it as
// decimalAfter does.
std::string textAfter(int argc, char** argv, int& i) {
    if (i + 1 == argc) usageError(HELP, std::string(argv[i]) + " needs a value");
    return argv[++i];
}

// Reads the words from left to right, a repeated option replacing its earlier value, and tests
// combinations only after the loop, so the order of the options does not matter. Any error ends
// the program through usageError.
Options readOptions(int argc, char** argv) {
    Options options;
    // Set before the loop so that -j can replace it.
    options.settings.workers = availableProcessors();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // After "--" each word is an argument, even one that starts with a dash.
        if (optionsEnded || !isOption(argv[i])) {
            options.arguments.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--file") {
            options.gamesFile = textAfter(argc, argv, i);
        } else if (argument == "--game") {
            options.game = wholeAfter(argc, argv, i, 1, 1000000000);
        } else if (argument == "--summary") {
            options.summary = true;
        } else if (argument == "--shard") {
            options.shard = shardOfText(textAfter(argc, argv, i));
            if (!options.shard) usageError(HELP, "--shard takes K/N, K from 1 to N");
        } else if (argument == "-o" || argument == "--output") {
            options.partFile = textAfter(argc, argv, i);
        } else if (argument == "-j" || argument == "--jobs") {
            options.settings.workers = wholeAfter(argc, argv, i, 1, 256);
        } else if (argument == "--depth") {
            options.settings.depth = wholeAfter(argc, argv, i, 1, 20);
        } else if (argument == "--exact-from") {
            options.settings.exactFrom = wholeAfter(argc, argv, i, 0, 60);
        } else if (argument == "--classic") {
            options.settings.classic = true;
        } else if (argument == "--answer-time") {
            options.settings.answerSeconds = wholeAfter(argc, argv, i, 1, 86400);
        } else if (argument == "--threshold") {
            options.settings.threshold = decimalAfter(argc, argv, i, 0, 128);
        } else if (argument == "--plot") {
            options.plot = textAfter(argc, argv, i);
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--annotate") {
            options.annotate = textAfter(argc, argv, i);
        } else if (argument == "--no-color" || argument == "--no-colour") {
            options.colour = false;
        } else {
            usageError(HELP, "unknown option " + argument);
        }
    }
    if (options.arguments.empty())
        usageError(HELP, options.summary ? "which files?" : "which game?");
    // These three concern a single game. --annotate stays allowed, since main writes the games of
    // a summary one after the other into one file.
    if (options.summary && (options.json || !options.plot.empty() || options.game != 0))
        usageError(HELP, "--summary takes no --json, --plot or --game");
    // --shard and -o need each other: this line refuses a shard without a part file, and the last
    // check a part file without a shard.
    if (options.shard && (!options.summary || options.partFile.empty()))
        usageError(HELP, "--shard is for --summary, with -o PART");
    if (options.shard && !options.annotate.empty()) usageError(HELP, "--shard takes no --annotate");
    if (!options.shard && !options.partFile.empty()) usageError(HELP, "-o is for --shard");
    return options;
}

// An output file can be written: checked before the work begins.
void checkWritable(const std::string& path, const char* what) {
    if (path.empty()) return;
    if (isFolder(path))
        fail(1, "cannot write the " + std::string(what) + " " + path + ": a folder");
    const size_t slash = path.find_last_of('/');
    // The slash stays on the folder so that a file in the root works: "out/a.svg" gives "out/",
    // "/a.svg" gives "/", and "a.svg" gives ".".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (!isFolder(folder))
        fail(1, "cannot write the " + std::string(what) + " " + path + ": no folder " + folder);
    std::string problem = checkFolderWritable(folder);
    // The path itself is looked at only when its folder has no problem, so the message names the
    // first cause.
    if (problem.empty()) problem = checkOutputPath(path);
    if (!problem.empty())
        fail(1, "cannot write the " + std::string(what) + " " + path + ": " + problem);
}

// replaceFileWhole answers with the problem as text, empty when the file was written; a problem
// ends the program with status 1.
void writeWhole(const std::string& path, const void* bytes, size_t count) {
    const std::string problem = replaceFileWhole(path, bytes, count);
    if (!problem.empty()) fail(1, "cannot write " + path + ": " + problem);
}

// The reader that failed chooses the exit status, which passes through unchanged.
void check(const SourceResult& result) {
    if (!result.ok()) fail(result.status, result.problem);
}

// The length is compared first, because for a shorter text the subtraction would wrap round and
// compare would throw. The case of the letters counts.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The games to review and their names.
void readGames(const Options& options, std::vector<PortableGame>& games,
               std::vector<std::string>& names) {
    // Every argument is a file here, never a slot or moves, and the first one that cannot be read
    // ends the run before any review.
    if (options.summary) {
        for (const std::string& path : options.arguments)
            check(readGamesOfFile(path, games, names));
        return;
    }
    const std::string& first = options.arguments.front();
    // An existing file wins over a slot of the same name: with a file called A03 in the folder,
    // "A03" is read as that file.
    if (options.arguments.size() == 1 && slotOfName(first) >= 0 && !pathExists(first)) {
        PortableGame game;
        check(readSlotGame(options.gamesFile, slotOfName(first), game));
        games.push_back(game);
        names.push_back(slotName(slotOfName(first)));
        return;
    }
    if (options.arguments.size() == 1 && pathExists(first)) {
        std::vector<PortableGame> all;
        std::vector<std::string> allNames;
        check(readGamesOfFile(first, all, allNames));
        // --game counts from 1 and the vector from 0, so --game 3 takes index 2; without the
        // option the first game is taken.
        const size_t index = options.game == 0 ? 0 : static_cast<size_t>(options.game - 1);
        if (index >= all.size())
            fail(2, first + ": no game " + std::to_string(options.game) + " (it holds " +
                        std::to_string(all.size()) + ")");
        games.push_back(all[index]);
        names.push_back(allNames[index]);
        return;
    }
    // The words are joined with single blanks, so "f5" "d6" and the one quoted word "f5 d6" reach
    // readMoveList as the same text.
    std::string moves;
    for (const std::string& word : options.arguments) moves += (moves.empty() ? "" : " ") + word;
    PortableGame game;
    const SourceResult result = readMoveList(moves, "the move list", game);
    // A single word with a dot or slash that does not read as moves was most likely meant as a
    // path, so a missing file is reported instead of a bad move list.
    if (!result.ok() && options.arguments.size() == 1 &&
        moves.find_first_of("./") != std::string::npos)
        fail(1, first + ": no such file");
    check(result);
    games.push_back(game);
    names.push_back("the move list");
}

std::string clockText(double seconds) {
    // Rounded before it is split, so 59.6 seconds give "1:00" and not "0:60". Hours are not split
    // off: 3600 seconds give "60:00".
    const long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// The progress bar on standard error, once the work has taken a second.
class Progress {
  public:
    explicit Progress(bool shown) : shown_(shown), start_(monotonicMicroseconds()) {}
    void update(size_t done, size_t total) {
        const double elapsed = static_cast<double>(monotonicMicroseconds() - start_) / 1e6;
        if (!shown_ || elapsed < 1 || total == 0) return;
        constexpr size_t WIDTH = 30;
        // Whole division rounds down: 50 of 200 positions fill 7 of the 30 places, and the bar is
        // full only at the end. done must not exceed total, or WIDTH - filled would wrap round.
        const size_t filled = done * WIDTH / total;
        std::string bar = std::string(filled, '#') + std::string(WIDTH - filled, '.');
        std::string line = "\r[" + bar + "] " + std::to_string(done) + "/" + std::to_string(total) +
                           " positions, " + clockText(elapsed) + " elapsed";
        // Assumes the remaining positions take as long as those done: 10 seconds for 50 of 200
        // leave 10 * 150 / 50 = 30 seconds. With nothing done it would divide by zero.
        if (done > 0 && done < total)
            line +=
                ", about " +
                clockText(elapsed * static_cast<double>(total - done) / static_cast<double>(done)) +
                " left";
        // The carriage return at the start of the line draws over the previous bar, and the escape
        // sequence erases what a longer one left behind.
        std::fprintf(stderr, "%s\x1b[K", line.c_str());
        std::fflush(stderr);
        drawn_ = true;
    }
    void clear() {
        // Nothing is written if no bar was drawn, which keeps escape sequences out of a redirected
        // error output.
        if (drawn_) std::fputs("\r\x1b[K", stderr);
        drawn_ = false;
    }

  private:
    bool shown_;
    int64_t start_;
    bool drawn_ = false;
};

// The review with its progress bar and Ctrl-C.
ReviewOutcome reviewShown(const std::vector<PortableGame>& games, const ReviewSettings& settings) {
    // Comes before the work starts, so that Ctrl-C sets a request which the callback below passes
    // on by returning false, and the reviews finished so far can still be printed.
    catchInterrupts();
    Progress progress(isTerminal(2));
    const ReviewOutcome outcome = reviewGames(games, settings, [&](size_t done, size_t total) {
        progress.update(done, total);
        return !interruptRequested();
    });
    progress.clear();
    return outcome;
}

// The part of a sharded summary: its games reviewed, their lines printed
// and kept in the part file.
int reviewShard(const Options& options, const std::vector<PortableGame>& games,
                const std::vector<std::string>& names, const std::string& command) {
    // Step 1. This part's games, and what makes the run.
    std::vector<double> estimates;
    RunId run;
    // The settings that go into the run's identity. The number of workers and the answer time are
    // left out, so parts made with different -j values can still belong to one run.
    run.add("kelvo-review --summary").add(KELVO_VERSION);
    run.add(static_cast<long long>(options.settings.depth))
        .add(static_cast<long long>(options.settings.exactFrom))
        .add(static_cast<long long>(options.settings.classic))
        .add(options.settings.threshold);
    // Goes over all the games, not just this part's: each part must compute the same identity and
    // the same estimates, or the parts would not divide the games between them.
    for (size_t g = 0; g < games.size(); ++g) {
        estimates.push_back(
            reviewEstimate(games[g], options.settings.depth, options.settings.exactFrom));
        run.add(names[g]);
        addGame(run, games[g]);
    }
    const std::vector<size_t> mine = itemsOfShard(estimates, *options.shard);
    std::vector<PortableGame> chosen;
    for (const size_t g : mine) chosen.push_back(games[g]);
    // Step 2. The work, as a whole summary's.
    const ReviewOutcome outcome = reviewShown(chosen, options.settings);
    // Step 3. The part file, only when every game of the part is done.
    PartFile part{REVIEW_SUMMARY_KIND, run.text(), command, *options.shard, games.size(), {}};
    // The reviews are matched to the chosen games by position, and mine[i] leads back to the
    // number in the whole run: with mine = {2, 5, 9}, review 1 is game 5. An interrupted run may
    // have fewer reviews than mine has entries.
    for (size_t i = 0; i < outcome.reviews.size(); ++i) {
        part.entries.push_back(reviewSummaryItem(mine[i], names[mine[i]], outcome.reviews[i]));
        std::fputs(part.entries.back().text.c_str(), stdout);
    }
    // Flushed before any message on standard error, so that the lines come first when both go to
    // one place.
    std::fflush(stdout);
    if (!outcome.problem.empty()) fail(1, outcome.problem);
    if (outcome.stopped) {
        std::fprintf(stderr, "kelvo-review: interrupted; no part file written\n");
        return EXIT_INTERRUPTED;
    }
    const std::string text = partFileText(part);
    writeWhole(options.partFile, text.data(), text.size());
    return 0;
}

std::string titleOf(const PortableGame& game, const std::string& name) {
    const std::string title = gameTitle(game);
    return title.empty() ? name : title;
}

} // namespace

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    Options options = readOptions(argc, argv);
    options.settings.engine = enginePath();
    // Step 1. The games, and the outputs' places, before any work.
    std::vector<PortableGame> games;
    std::vector<std::string> names;
    // Comes before the review, so a bad game or an output that cannot be written is reported at
    // once and not after long work.
    readGames(options, games, names);
    checkWritable(options.plot, "plot");
    checkWritable(options.annotate, "annotated game");
    checkWritable(options.partFile, "part file");
    // A part ends here without a total line, which would cover only its own games.
    if (options.shard)
        return reviewShard(
            options, games, names,
            partCommand("kelvo-review", argc, argv, {"--shard", "-o", "--output", "-j", "--jobs"}));
    // Step 2. The work, with its progress and Ctrl-C.
    const ReviewOutcome outcome = reviewShown(games, options.settings);
    // Step 3. What was done.
    const bool colour = options.colour && isTerminal(1);
    if (options.summary) {
        SummaryTotals totals;
        // Runs over the reviews and not the games, so after an interruption the lines and the
        // total cover just what was finished.
        for (size_t g = 0; g < outcome.reviews.size(); ++g) {
            std::fputs(summaryLine(names[g], outcome.reviews[g]).c_str(), stdout);
            totals.add(outcome.reviews[g]);
        }
        std::fputs(summaryTotal(totals).c_str(), stdout);
    } else {
        const GameReview& review = outcome.reviews.front();
        std::fputs(options.json ? reviewJson(review).c_str()
                                : reviewTable(review, options.settings.threshold, colour).c_str(),
                   stdout);
        if (!options.plot.empty()) {
            const std::string title = titleOf(review.game, names.front());
            // Any other ending, ".Png" included, gives SVG.
            const bool png = endsWith(options.plot, ".png") || endsWith(options.plot, ".PNG");
            std::vector<uint8_t> bytes;
            if (!drawPlot(review, title, png ? PictureKind::PNG : PictureKind::SVG, bytes))
                fail(1, png ? "cannot make the PNG image" : "cannot make the SVG document");
            writeWhole(options.plot, bytes.data(), bytes.size());
        }
    }
    if (!options.annotate.empty()) {
        std::string text;
        for (const GameReview& review : outcome.reviews) text += annotatedGgf(review);
        writeWhole(options.annotate, text.data(), text.size());
    }
    std::fflush(stdout);
    // Tested only after the output, so that a failed or interrupted run still shows its finished
    // reviews and yet ends with a status other than 0.
    if (!outcome.problem.empty()) fail(1, outcome.problem);
    if (outcome.stopped) {
        std::fprintf(stderr, "kelvo-review: interrupted; what was done is shown\n");
        return EXIT_INTERRUPTED;
    }
    return 0;
}
