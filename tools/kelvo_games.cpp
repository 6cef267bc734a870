// kelvo-games: games in and out of the games file, in the formats of the
// Othello world (move lists, GGF, WTHOR, OBF, the transcript grid).
//
//   kelvo-games list [--all] [--file SOLK.PAR]
//   kelvo-games list FILE...
//   kelvo-games show SLOT [--file SOLK.PAR]
//   kelvo-games show FILE GAME
//   kelvo-games export SLOT[,SLOT|A00-B19]... --format F [-o FILE] [--file SOLK.PAR]
//   kelvo-games export --database N[,N|N-M]... --format F [-o FILE] [--file SOLK.OVR]
//   kelvo-games import FILE... [--into SLOT | --free] [--title TEXT] [--force]
//                    [--format F] [--create] [--file SOLK.PAR]
//   kelvo-games convert IN OUT [--format F] [--from F]
// Writing options: --explicit-passes (transcripts), --solve, --max-empties N,
// --every-ply and -t N (OBF), --no-solve (WTHOR); --shard K/N with --solve
// writes the part file of one part of the games for kelvo-batch merge.
//
// Exit status 0 done, 1 usage or I/O, 2 bad input (the file at fault and
// where are on standard error). The games file changes only as a whole,
// and only when everything asked could be done.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sstream>

#include "batch/part_file.h"
#include "database/database.h"
#include "files/game_file.h"
#include "interchange/ggf.h"
#include "interchange/slot_game.h"
#include "interchange/text_encoding.h"
#include "kelvo_games.h"
#include "platform/cp437.h"

using namespace kelvo;
using namespace kelvo::games_tool;

namespace {

// The figures in this text are typed in, not taken from the code. A change to a default or a limit
// elsewhere, such as threads = 1 in Options or the 0..60 that parseOptions accepts, has to be made
// here by hand as well.
const char* const HELP =
    "usage: kelvo-games COMMAND [OPTIONS] [ARGUMENTS]\n"
    "\n"
    "Games in and out of the games file SOLK.PAR, and between the formats\n"
    "transcript (move list), ggf, wtb (WTHOR), obf and grid (transcript grid).\n"
    "\n"
    "  list [--all]                   the slots that hold a game (--all: every slot)\n"
    "  list FILE...                   the games of any file (WTHOR, GGF, transcripts, a\n"
    "                                 games file): players, tournament, result, plies\n"
    "  show SLOT                      a slot's final board, moves and transcript grid\n"
    "  show FILE GAME                 the same for game GAME of FILE (its number, or a\n"
    "                                 games file's slot)\n"
    "  export SLOTS... --format F     slots (A00, A00,A05, A00-B19) to stdout or -o FILE\n"
    "  export --database N...         games of the database SOLK.OVR (1..919, ranges N-M)\n"
    "  import FILE...                 games into slots (format read from the content)\n"
    "      --free                     each into the next empty slot (the default)\n"
    "      --into SLOT                into SLOT and the slots after it\n"
    "      --force                    overwrite slots that hold a game\n"
    "      --title TEXT               the title of every imported game\n"
    "      --format F                 read the files as format F\n"
    "      --create                   make the games file (500 empty slots) if missing\n"
    "  convert IN OUT                 every game of IN into OUT, no games file used;\n"
    "                                 the format of OUT from its extension (.ggf .wtb\n"
    "                                 .obf .txt) or --format, of IN from --from or content\n"
    "\n"
    "  --file PATH                    the games file (SOLK.PAR), or with --database the\n"
    "                                 database (SOLK.OVR); both in the current folder\n"
    "  -o, --output FILE              export to FILE, replaced whole\n"
    "  --explicit-passes              transcripts: write passes as pa\n"
    "  --solve                        obf: the exact score of every move\n"
    "  --max-empties N                obf: solve up to N empty squares (24)\n"
    "  --every-ply                    obf: every position of a game with a move to make\n"
    "                                 (before each ply, and the last while it goes on),\n"
    "                                 not only the last; --solve scores those it may\n"
    "  -t N                           the analysis solver's threads (1)\n"
    "  --shard K/N                    export, convert with --solve: only part K of N of\n"
    "                                 the games (by their cost), into the part file OUT\n"
    "                                 or -o FILE for kelvo-batch merge\n"
    "  --no-solve                     wtb: no perfect-play score (byte 7 is 0)\n"
    "  --classic                      obf, wtb: the scores from the game engine's\n"
    "                                 own solvers (far slower) instead of the\n"
    "                                 analysis solver's\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 done, 1 usage or I/O error, 2 bad input or an unknown option.\n";

// What the command line said, filled once by parseOptions and read-only afterwards. The optional
// members tell an option that was not given from one given an empty value: --title "" still sets
// title, so importCommand replaces the titles of the games it reads.
struct Options {
    std::string command;
    std::vector<std::string> arguments;
    std::vector<std::string> given; // the options used, for the check
    std::optional<std::string> file, output, into, title;
    std::optional<GameFormat> format, from;
    // Taken from a default-made WriteOptions, so that the tool and the writer share one default
    // and cannot drift apart.
    int maxEmpties = WriteOptions{}.maxEmpties;
    int threads = 1;
    std::optional<Shard> shard;
    std::string commandText; // for a part file
    bool all = false, free = false, force = false, create = false, database = false;
    bool solve = false, noSolve = false, explicitPasses = false, classic = false;
    bool everyPly = false;
};

// Callers rely on this never returning. formatArgument, for one, dereferences its optional right
// after the call, and outputFormat and run end in it without a return value.
[[noreturn]] void usage(const std::string& what) {
    fail(EXIT_USAGE_OR_IO, what + " (kelvo-games --help)");
}

// An option no command knows: the usage line on the error output and exit
// status 2, as every Kelvo program answers one.
[[noreturn]] void unknownOption(const std::string& word) {
    std::fprintf(stderr, "kelvo-games: unknown option %s\n", word.c_str());
    std::fputs("usage: kelvo-games COMMAND [OPTIONS] [ARGUMENTS]\n", stderr);
    // Leaves the program at once instead of going through fail, because the handler in main prints
    // a single message line and this answer has two. Options are parsed before a command opens its
    // files, so no output is pending here.
    std::exit(2);
}

GameFormat formatArgument(const std::string& text) {
    const std::optional<GameFormat> format = formatOfName(text);
    if (!format) usage("unknown format " + text + ": transcript, ggf, wtb, obf or grid");
    return *format;
}

// Goes through the words once. The first word that is not an option is the command and later ones
// are its arguments, so options may stand before, between or after them: "--file A.PAR list" works
// like "list --file A.PAR". An option given twice keeps its last value. --help and --version act
// as soon as they are reached, so a mistake to the left of them is reported instead.
Options parseOptions(int argc, char** argv) {
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // A lone "-" and an empty word count as arguments, not options. After "--" every word
        // does, which is the way to name a file that begins with a dash.
        if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
            if (options.command.empty())
                options.command = word;
            else
                options.arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Moves the loop's own index on by one, so the loop then steps past the value. The next
        // word is taken whatever it looks like: "--title -x" gives the title "-x". Call it once
        // per option, as a second call would swallow another word.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(word + " needs a value");
            return argv[++i];
        };
        // Both spellings of the output option become one name here, so the comparisons below and
        // the lists given to allowOnly need only "--output".
        const std::string name = word == "-o" ? "--output" : word;
        options.given.push_back(name);
        if (name == "--help") {
            std::fputs(HELP, stdout);
            std::exit(0);
        } else if (name == "--version") {
            std::printf("kelvo-games %s\n", KELVO_VERSION);
            std::exit(0);
        } else if (name == "--file") {
            options.file = value();
        } else if (name == "--output") {
            options.output = value();
        } else if (name == "--into") {
            options.into = value();
        } else if (name == "--title") {
            options.title = value();
        } else if (name == "--format") {
            options.format = formatArgument(value());
        } else if (name == "--from") {
            options.from = formatArgument(value());
        } else if (name == "--max-empties") {
            const std::string text = value();
            char* end = nullptr;
            const long number = std::strtol(text.c_str(), &end, 10);
            // The test for empty text is needed because strtol reads "" as 0 and leaves end on the
            // closing zero, which would pass as a valid 0. The test of *end refuses "12x", and a
            // number too large for a long comes back as the largest long and falls to the range
            // test.
            if (text.empty() || *end != 0 || number < 0 || number > 60)
                usage("--max-empties takes 0..60");
            options.maxEmpties = static_cast<int>(number);
        } else if (name == "-t") {
            const std::string text = value();
            char* end = nullptr;
            const long number = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != 0 || number < 1 || number > 256) usage("-t takes 1..256");
            options.threads = static_cast<int>(number);
        } else if (name == "--shard") {
            options.shard = shardOfText(value());
            if (!options.shard) usage("--shard takes K/N, K from 1 to N");
        } else if (name == "--all") {
            options.all = true;
        } else if (name == "--free") {
            options.free = true;
        } else if (name == "--force") {
            options.force = true;
        } else if (name == "--create") {
            options.create = true;
        } else if (name == "--database") {
            options.database = true;
        } else if (name == "--solve") {
            options.solve = true;
        } else if (name == "--no-solve") {
            options.noSolve = true;
        } else if (name == "--classic") {
            options.classic = true;
        } else if (name == "--explicit-passes") {
            options.explicitPasses = true;
        } else if (name == "--every-ply") {
            options.everyPly = true;
        } else {
            unknownOption(word);
        }
    }
    // Works on argv itself, not on the names gathered above, which is why the list has both -o and
    // --output. The options in it are those that concern a single run: which part it does, with
    // how many threads, and where it writes.
    options.commandText =
        partCommand("kelvo-games", argc, argv, {"--shard", "-t", "-o", "--output"});
    return options;
}

// Refuses the options that `command` has no use for.
void allowOnly(const Options& options, std::initializer_list<const char*> allowed) {
    // An option that parsed well but means nothing to the command is an error, not ignored. The
    // names compared are those stored by parseOptions, so a caller's list must say "--output";
    // "-o" in it would never match.
    for (const std::string& given : options.given) {
        bool known = false;
        for (const char* name : allowed) known = known || given == name;
        if (!known) usage(given + " is not an option of " + options.command);
    }
}

// --- choosing slots and database games -------------------------------------------

std::vector<std::string> splitCommas(const std::vector<std::string>& arguments) {
    // Commas and separate words mean the same: "A00,A05" "B01" gives three parts. Empty parts are
    // dropped, so "A00,,A05" gives two and "," gives none, which the callers then report as
    // nothing chosen.
    std::vector<std::string> parts;
    for (const std::string& argument : arguments) {
        std::stringstream in(argument);
        std::string part;
        while (std::getline(in, part, ',')) {
            if (!part.empty()) parts.push_back(part);
        }
    }
    return parts;
}

// The number returned is used as an index into the slots without another check, so each slot named
// on the command line has to pass through here.
int slotArgument(const std::string& text) {
    const int slot = slotOfName(text);
    if (slot < 0) usage("no slot " + text + ": slots are A00 .. Y19");
    return slot;
}

// Keeps the order of the command line and does not remove repeats: "A00-A02,A01" gives A00, A01,
// A02 and A01 again, and an export then writes that game twice. Both ends of a range are included,
// and a range of one slot such as "A05-A05" is allowed.
std::vector<int> slotsOf(const std::vector<std::string>& arguments) {
    std::vector<int> slots;
    for (const std::string& part : splitCommas(arguments)) {
        const size_t dash = part.find('-');
        if (dash == std::string::npos) {
            slots.push_back(slotArgument(part));
            continue;
        }
        const int first = slotArgument(part.substr(0, dash));
        const int last = slotArgument(part.substr(dash + 1));
        if (last < first) usage("the range " + part + " runs backwards");
        for (int slot = first; slot <= last; ++slot) slots.push_back(slot);
    }
    if (slots.empty()) usage("which slots? (A00, A00,A05 or A00-B19)");
    return slots;
}
// Takes numbers from 1 to count, where count is the number of games just loaded, so the database
// must be read first. The result still counts from 1 and the caller subtracts one for the index. A
// range with an end missing, such as "5-", fails because its second half is empty. As with slots,
// order and repeats are kept.
std::vector<int> databaseGamesOf(const std::vector<std::string>& arguments, int count) {
    const auto number = [&](const std::string& text) {
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != 0 || value < 1 || value > count)
            usage("no database game " + text + ": the database holds games 1.." +
                  std::to_string(count));
        return static_cast<int>(value);
    };
    std::vector<int> games;
    for (const std::string& part : splitCommas(arguments)) {
        const size_t dash = part.find('-');
        if (dash == std::string::npos) {
            games.push_back(number(part));
            continue;
        }
        const int first = number(part.substr(0, dash));
        const int last = number(part.substr(dash + 1));
        if (last < first) usage("the range " + part + " runs backwards");
        for (int game = first; game <= last; ++game) games.push_back(game);
    }
    if (games.empty()) usage("which database games? (1, 1,5 or 1-20)");
    return games;
}

// --- writing games in a format -----------------------------------------------------

// The writing options, refused where the format has no use for them.
WriteOptions writeOptions(const Options& options, GameFormat format) {
    // Together with the test of --shard below, this limits shards to the obf format: a shard needs
    // --solve, and --solve needs obf.
    if (options.solve && format != GameFormat::OBF) usage("--solve is for the obf format");
    if (options.noSolve && format != GameFormat::WTHOR) usage("--no-solve is for the wtb format");
    if (options.explicitPasses && format != GameFormat::TRANSCRIPT)
        usage("--explicit-passes is for the transcript format");
    // The wtb format is let through without --solve because it has perfect-play scores unless
    // --no-solve is given, so the choice of solver matters there too.
    if (options.classic && !options.solve && format != GameFormat::WTHOR)
        usage("--classic is for --solve and the wtb format");
    if (options.everyPly && format != GameFormat::OBF) usage("--every-ply is for the obf format");
    // Compares with the default and not with the options given, so an explicit "-t 1" is accepted
    // for every format.
    if (options.threads != 1 && !options.solve && format != GameFormat::WTHOR)
        usage("-t is for --solve and the wtb format");
    if (options.shard && !options.solve) usage("--shard is for --solve");
    // The values are matched to WriteOptions by position. Several neighbours are plain bools, so
    // two of them swapped would still compile and quietly change what is written; keep this order
    // in step with the struct.
    return WriteOptions{options.explicitPasses, options.solve,   options.noSolve,
                        options.maxEmpties,     options.classic, options.everyPly,
                        options.threads};
}

// --format wins over the extension of the path, so "-o games.txt --format ggf" writes GGF. Without
// --format a path must have an extension that names a format, and an export to standard output,
// which has no path, must give --format.
GameFormat outputFormat(const Options& options, const std::optional<std::string>& path) {
    if (options.format) return *options.format;
    if (path) {
        if (const std::optional<GameFormat> format = formatOfPath(*path)) return *format;
        usage("cannot tell the format from " + *path + ": give --format");
    }
    usage("give --format transcript, ggf, wtb, obf or grid");
}

// A year of 0 stands for a game without one and is passed over, so years 0, 0, 1987, 1990 give
// 1987. With no year at all, or no game, the current year is used.
int firstYear(const std::vector<PortableGame>& games) {
    for (const PortableGame& game : games) {
        if (game.year != 0) return game.year;
    }
    return today().year;
}

// --- the commands ----------------------------------------------------------------

std::string gamesFilePath(const Options& options) {
    return options.file ? *options.file : "SOLK.PAR";
}

// The title bytes of a slot padded to the browser's 35 columns, as UTF-8.
std::string paddedTitle(const SlotBytes& record) {
    std::string bytes;
    for (int i = 0; i < GAME_TITLE_LENGTH && record[i] != 0; ++i)
        bytes.push_back(static_cast<char>(record[i]));
    // Padded before the conversion, while one byte is still one column. In UTF-8 a character such
    // as an accented letter takes several bytes, and padding by length would then put the columns
    // of the list out of line.
    bytes.resize(GAME_TITLE_LENGTH, ' ');
    return cp437ToUtf8(bytes);
}

// For commands that cannot go on without the game: a slot that does not convert ends the program
// with the bad-input status. listCommand calls slotToGame itself instead, so that one damaged slot
// does not stop the list.
PortableGame slotGame(const SlotBytes& record, int slot) {
    PortableGame game;
    const std::string problem = slotToGame(record.data(), game);
    if (!problem.empty()) fail(EXIT_BAD_INPUT, "slot " + slotName(slot) + ": " + problem);
    return game;
}

int listCommand(const Options& options) {
    if (!options.arguments.empty()) {
        // The files named are the whole source here, so --file and --all, which concern the games
        // file, are refused.
        allowOnly(options, {});
        for (size_t i = 0; i < options.arguments.size(); ++i)
            listFile(options.arguments[i], i == 0);
        return 0;
    }
    allowOnly(options, {"--file", "--all"});
    const std::vector<SlotBytes> slots = readGamesFile(gamesFilePath(options));
    for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) {
        const SlotBytes& record = slots[slot];
        const SlotState state = slotState(record.data());
        if (state == SlotState::EMPTY) {
            if (options.all) std::printf("%s  (empty)\n", slotName(slot).c_str());
            continue;
        }
        PortableGame game;
        // slotToGame is called only for a record in the GAME state. For any other state game stays
        // as constructed, and the branch below leaves before it is used.
        const std::string problem =
            state == SlotState::GAME ? slotToGame(record.data(), game) : "not a game it can read";
        if (!problem.empty()) {
            std::printf("%s  (damaged: %s)\n", slotName(slot).c_str(), problem.c_str());
            continue;
        }
        // The discs and the side shown come from the position reached by the game's moves, not
        // from a count read out of the record.
        const Position end = finalPosition(game);
        std::printf("%s  %s  %2d-%2d  %2zu plies  %s\n", slotName(slot).c_str(),
                    paddedTitle(record).c_str(), countDiscs(end.board, BLACK),
                    countDiscs(end.board, WHITE), game.plies.size(), sideText(end));
    }
    return 0;
}

// The number of arguments decides the meaning: two are a file and a game in it, one is a slot. A
// file name alone is therefore read as a slot and refused. The game is handed on as text because
// it may be a number or a slot name.
int showCommand(const Options& options) {
    if (options.arguments.size() == 2) {
        allowOnly(options, {});
        return showFileGame(options.arguments[0], options.arguments[1]);
    }
    allowOnly(options, {"--file"});
    if (options.arguments.size() != 1) usage("show takes one slot, or a file and a game");
    const int slot = slotArgument(options.arguments[0]);
    const std::vector<SlotBytes> slots = readGamesFile(gamesFilePath(options));
    const PortableGame game = slotGame(slots[slot], slot);
    printGame(slotName(slot) + (game.title.empty() ? "" : "  " + game.title), game);
    return 0;
}

// The games of the database file as portable games with their names.
std::vector<std::pair<PortableGame, std::string>> databaseGames(const Options& options) {
    const std::string path = options.file ? *options.file : "SOLK.OVR";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail(EXIT_USAGE_OR_IO, "cannot read the database " + path + ": " + std::strerror(errno));
    // The buffer has the full size of a database file and is then cut to the bytes really read, so
    // a shorter file is passed on with its true length and not with zeros behind it. Bytes beyond
    // that size are not read.
    std::vector<uint8_t> bytes(DATABASE_FILE_SIZE);
    in.read(reinterpret_cast<char*>(bytes.data()), DATABASE_FILE_SIZE);
    bytes.resize(static_cast<size_t>(in.gcount()));
    // Fills shared state outside this function: databaseCount, databaseRecords and the names that
    // blackPlayerOf and its neighbours look up by index. Everything below depends on this call
    // having come first.
    loadDatabaseBytes(bytes.data(), bytes.size());
    if (databaseCount == 0) fail(EXIT_BAD_INPUT, path + ": no game in the database");

    std::vector<std::pair<PortableGame, std::string>> games;
    for (const int number : databaseGamesOf(options.arguments, databaseCount)) {
        const int index = number - 1;
        const std::string name = "database game " + std::to_string(number);
        Replay replay(initialPosition());
        // The moves start at byte 8 of a record and end at the first zero or after 60, the number
        // of squares left empty by the four starting discs. Replaying them checks that each can be
        // played, and the plies are then taken from the replay, not from the record.
        for (int i = 0; i < 60 && databaseRecords[index][8 + i] != 0; ++i) {
            const std::string problem = replay.move(databaseRecords[index][8 + i], true);
            if (!problem.empty()) fail(EXIT_BAD_INPUT, path + ": " + name + ": " + problem);
        }
        PortableGame game = newPortableGame();
        game.plies = replay.plies();
        game.black = cleanText(cp437ToUtf8(blackPlayerOf(index)));
        game.white = cleanText(cp437ToUtf8(whitePlayerOf(index)));
        game.event = cleanText(cp437ToUtf8(tournamentNameOf(index)));
        if (game.black == "???") game.black.clear();
        if (game.white == "???") game.white.clear();
        if (game.event == "???") game.event.clear();
        // The year is looked for in the last four characters of the tournament name: "Paris 1987"
        // hands "1987" to yearOfDate. A name shorter than four characters hands over empty text,
        // which also keeps the substr start from wrapping below zero.
        game.year =
            yearOfDate(game.event.size() >= 4 ? game.event.substr(game.event.size() - 4) : "");
        // Black's lead when the two counts add up to 64: 40 discs give 2 x 40 - 64 = +16, 32 give
        // 0 and 24 give -16.
        game.result = 2 * blackCountOf(index) - 64;
        games.emplace_back(game, name);
    }
    return games;
}

int exportCommand(const Options& options) {
    allowOnly(options, {"--file", "--format", "--output", "--database", "--solve", "--no-solve",
                        "--max-empties", "--explicit-passes", "--classic", "--every-ply", "-t",
                        "--shard"});
    const GameFormat format = outputFormat(options, options.output);
    // Step 1. The games: at most 500 slots or 919 database games.
    std::vector<std::pair<PortableGame, std::string>> games;
    // Each game is paired with a name such as "slot A05" or "database game 12", which goes to the
    // writer with the game. With --database the --file option names the database, otherwise the
    // games file.
    if (options.database) {
        games = databaseGames(options);
    } else {
        const std::vector<int> chosen = slotsOf(options.arguments);
        const std::vector<SlotBytes> slots = readGamesFile(gamesFilePath(options));
        for (const int slot : chosen)
            games.emplace_back(slotGame(slots[slot], slot), "slot " + slotName(slot));
    }
    // A shard takes its own way out: writeSolvedShard gets all the chosen games and the part
    // wanted, and the ordinary writer below is not used.
    if (options.shard) {
        const WriteOptions write = writeOptions(options, format);
        if (!options.output) usage("--shard writes its part file to -o FILE");
        writeSolvedShard(games, write, *options.shard, *options.output, options.commandText);
        return 0;
    }
    std::vector<PortableGame> values;
    for (const auto& entry : games) values.push_back(entry.first);

    // Step 2. Written whole, to standard output or to the file.
    std::unique_ptr<OutputFile> file;
    // Without -o the whole output is gathered here first, so a game that cannot be written ends
    // the command before a single byte has gone to standard output.
    std::ostringstream text;
    std::ostream& out = options.output
                            ? (file = std::make_unique<OutputFile>(*options.output))->stream()
                            : static_cast<std::ostream&>(text);
    GameWriter writer(out, format, writeOptions(options, format));
    // The number of games and the year are known before the first one is written, so no closing
    // call to finish is needed, unlike in convertCommand.
    writer.begin(static_cast<long>(games.size()), firstYear(values));
    for (const auto& [game, name] : games) writer.write(game, name);
    if (file) {
        // Reached only when every game has been written. A failure before this point leaves by an
        // exception, without the commit.
        file->commit();
    } else {
        const std::string bytes = text.str();
        // Written by length, since a binary format such as wtb may contain zero bytes that would
        // end a C string early. A failed write is not tested here; main finds it when it checks
        // the stream.
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
    return 0;
}

int importCommand(const Options& options) {
    allowOnly(options,
              {"--file", "--format", "--into", "--free", "--title", "--force", "--create"});
    if (options.arguments.empty()) usage("import needs the files to read");
    if (options.into && options.free) usage("--into and --free exclude each other");
    const std::string path = gamesFilePath(options);
    // Tested before any input is read, so a mistyped path is reported at once. The file itself is
    // made only in step 2, after every game has converted, so bad input does not leave a new empty
    // games file behind.
    if (!fileExists(path) && !options.create)
        fail(EXIT_USAGE_OR_IO, path + ": no such games file (--create makes one)");

    // Step 1. Every game of every file as a slot record, before anything
    // is written: one bad game and nothing is.
    std::vector<SlotWrite> games;
    std::vector<std::string> titles;
    for (const std::string& input : options.arguments) {
        InputFile file(input, options.format);
        PortableGame game;
        while (file.next(game)) {
            const std::string name = input + ": game " + std::to_string(file.gamesRead());
            // Tested before the game is added, so 500 games pass and the 501st is refused.
            if (games.size() == static_cast<size_t>(GAME_SLOT_COUNT))
                fail(EXIT_BAD_INPUT, name + ": more games than the 500 slots of a games file");
            if (options.title) game.title = cleanText(*options.title);
            SlotWrite write{};
            // Fills write.record and reports in its result. An error stops the import, while a cut
            // title or replaced characters only give a warning. The slot number is not known yet;
            // the plan in step 3 sets it.
            const SlotRecord record = gameToSlot(game, write.record);
            if (!record.error.empty()) fail(EXIT_BAD_INPUT, name + ": " + record.error);
            if (record.titleCut)
                warn(name + ": the title is cut to its first 35 characters: \"" +
                     cp437ToUtf8(std::string(reinterpret_cast<const char*>(write.record))) + "\"");
            if (record.titleReplaced)
                warn(name + ": characters the games browser cannot show are replaced by '?'");
            games.push_back(write);
            // titles runs parallel to games, with the same index for the same game. The text is
            // read back from the finished record, so the list printed at the end shows the title
            // as stored, cut or replaced where that happened.
            titles.push_back(cp437ToUtf8(std::string(reinterpret_cast<const char*>(write.record))));
        }
    }
    if (games.empty()) fail(EXIT_BAD_INPUT, "no game in " + options.arguments.front());
    const auto count = static_cast<int>(games.size());
    const int first = options.into ? slotArgument(*options.into) : 0;
    // With first = 498, two games end exactly at 500 and fit, and three make 501 and are refused.
    // This also keeps first + i within the slots in the plan below.
    if (options.into && first + count > GAME_SLOT_COUNT)
        fail(EXIT_BAD_INPUT, std::to_string(count) + " games do not fit from " + slotName(first) +
                                 " to the last slot Y19");

    // Step 2. The games file, made when asked (another import may have
    // made it meanwhile: then it is that one).
    if (!fileExists(path)) {
        const int error = makeEmptyGamesFile(path.c_str());
        if (error != 0 && error != EEXIST)
            fail(EXIT_USAGE_OR_IO, "cannot make " + path + ": " + std::strerror(error));
    }

    // Step 3. The slots chosen from the file as it is under the lock, and
    // written before any other save: from --into on, or the empty ones; a
    // slot that holds a game is overwritten only with --force.
    std::string refusal;
    // Called by updateGameSlotsAt with the current slots. It fills writes and returns true, or
    // returns false to have nothing saved, leaving the reason in refusal for the message after the
    // call.
    const auto plan = [&](const GameSlots& slots, std::vector<SlotWrite>& writes) {
        writes = games;
        int next = 0;
        for (int i = 0; i < count; ++i) {
            if (options.into) {
                writes[i].slot = first + i;
                if (!options.force && slotState(slots[writes[i].slot].data()) != SlotState::EMPTY) {
                    refusal = "slot " + slotName(writes[i].slot) +
                              " holds a game (--force to overwrite it)";
                    return false;
                }
                continue;
            }
            // The search goes on from the slot after the last one chosen. The slots themselves do
            // not change during planning, so starting from 0 again would give every game the same
            // one. If only slots 0 and 2 are taken, three games get 1, 3 and 4. A taken slot is
            // never picked here, so --force matters only with --into.
            while (next < GAME_SLOT_COUNT && slotState(slots[next].data()) != SlotState::EMPTY)
                ++next;
            if (next == GAME_SLOT_COUNT) {
                // i games have found a place when the search runs out, so i is the number of empty
                // slots: with five games and three empty slots it stops at i = 3.
                refusal = std::to_string(count) + " games, but the games file has only " +
                          std::to_string(i) + " empty slots";
                return false;
            }
            writes[i].slot = next++;
        }
        // Copies the chosen slot numbers back, as the list printed after the save reads them from
        // games.
        games = writes;
        return true;
    };
    const PlannedSave saved = updateGameSlotsAt(path.c_str(), plan);
    // The two outcomes have different exit statuses: a plan that declined is bad input (2), a save
    // that failed is an I/O error (1).
    if (saved == PlannedSave::DECLINED) fail(EXIT_BAD_INPUT, refusal);
    if (saved == PlannedSave::FAILED)
        fail(EXIT_USAGE_OR_IO, "cannot write the games file " + path + "; it is as it was");
    // Printed only after the save has succeeded, so a slot on this list does hold its game.
    for (int i = 0; i < count; ++i) {
        const std::string name = slotName(games[i].slot);
        std::printf("%s%s%s\n", name.c_str(), titles[i].empty() ? "" : "  ", titles[i].c_str());
    }
    return 0;
}

int convertCommand(const Options& options) {
    allowOnly(options, {"--format", "--from", "--solve", "--no-solve", "--max-empties",
                        "--explicit-passes", "--classic", "--every-ply", "-t", "--shard"});
    if (options.arguments.size() != 2) usage("convert takes an input and an output file");
    const std::string& inputPath = options.arguments[0];
    const std::string& outputPath = options.arguments[1];
    const GameFormat format = outputFormat(options, outputPath);
    // Opened before the output is created, so an input that cannot be opened is reported first.
    // --from sets the format of the input and --format that of the output.
    InputFile input(inputPath, options.from);
    if (options.shard) {
        const WriteOptions write = writeOptions(options, format);
        std::vector<std::pair<PortableGame, std::string>> games;
        PortableGame game;
        // A shard needs the whole list in memory, because the games are shared out by their cost.
        // The ordinary way below handles one game at a time.
        while (input.next(game))
            games.emplace_back(game, inputPath + ": game " + std::to_string(input.gamesRead()));
        if (games.empty()) fail(EXIT_BAD_INPUT, "no game in " + inputPath);
        writeSolvedShard(games, write, *options.shard, outputPath, options.commandText);
        return 0;
    }
    OutputFile output(outputPath);
    GameWriter writer(output.stream(), format, writeOptions(options, format));
    // A WTHOR header is written again at the end, with the count and year.
    writer.begin(0, 0);
    int year = 0;
    PortableGame game;
    while (input.next(game)) {
        // Keeps the first year that is not 0, the same choice as firstYear, but made along the way
        // because the games are not held in memory.
        if (year == 0) year = game.year;
        writer.write(game, inputPath + ": game " + std::to_string(input.gamesRead()));
    }
    // An input without a game is a mistake, not an empty output.
    if (input.gamesRead() == 0) fail(EXIT_BAD_INPUT, "no game in " + inputPath);
    // Only now are the count and the year known. This must come after the last write and before
    // commit, or the output would be put in place with the zeros given to begin.
    writer.finish(input.gamesRead(), year != 0 ? year : today().year);
    output.commit();
    return 0;
}

int run(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    // Set before any command runs, so that a warning raised while a games file is read or saved
    // comes out in this tool's own form.
    setJournalWarnings([](const std::string& text) { warn("warning: " + text); });
    if (options.command == "list") return listCommand(options);
    if (options.command == "show") return showCommand(options);
    if (options.command == "export") return exportCommand(options);
    if (options.command == "import") return importCommand(options);
    if (options.command == "convert") return convertCommand(options);
    if (options.command.empty()) usage("which command? list, show, export, import or convert");
    // Does not return, which is why the function can end here without a status.
    usage("unknown command " + options.command);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const int status = run(argc, argv);
        // Output to a file or a pipe is buffered, so a full disk may show only at this flush.
        // Without the test the command would report success with part of its output lost. It
        // stands inside the try block so that fail is caught just below.
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            fail(EXIT_USAGE_OR_IO, "cannot write to standard output");
        return status;
    } catch (const Failure& failure) {
        // Sends out what was already printed before the message, so the two keep their order when
        // both streams go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "kelvo-games: %s\n", failure.message.c_str());
        return failure.status;
    } catch (const std::exception& exception) {
        // Catches what is not a Failure, such as running out of memory or an error from the
        // standard library, and ends with a message and status 1 instead of an abort.
        std::fflush(stdout);
        std::fprintf(stderr, "kelvo-games: %s\n", exception.what());
        return EXIT_USAGE_OR_IO;
    }
}
