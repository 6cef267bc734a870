// kelvo-batch slurm review|solve|solve-games INPUT... -o OUT [options] [-- TOOL OPTIONS]
// kelvo-batch merge PART... [-o OUT]
//
// Work too big for one machine, given to a Slurm cluster as a job array
// of parts (src/batch), and part files joined into exactly the output of
// one run on one machine. This file reads the options and prints.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/merge_files.h"
#include "batch/slurm_run.h"
#include "platform/interrupt.h"
#include "platform/user_folder.h"
#include "platform/whole_file.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

// The ranges and defaults quoted here are plain text, apart from the code that enforces them: the
// bounds stand in readOptions (1 to MOST_PARTS, 1 to 256) and the defaults in SlurmJob, so a
// change to either has to be repeated here by hand.
const char* const DETAILS =
    "\n"
    "slurm: the work as a Slurm job array of N parts (--shard K/N of the tool), each\n"
    "part an array task with C processors; the parts that fail are submitted once\n"
    "more, then their part files are merged into OUT: exactly what the tool writes\n"
    "on one machine. The inputs, OUT and its folder OUT.parts (the job's script, part\n"
    "files and logs) must lie in a folder that every node sees.\n"
    "  review        kelvo-review --summary of the games files INPUT...\n"
    "  solve         kelvo-solve --analysis of the OBF file INPUT\n"
    "  solve-games   kelvo-games convert INPUT --format obf --solve: each game's\n"
    "                final position with the exact score of every move\n"
    "Options after -- go to the tool (kelvo-review's --depth, kelvo-solve's\n"
    "--max-empties, ...).\n"
    "\n"
    "  -o, --output FILE   the merged output (slurm: needed; merge: standard output)\n"
    "  --parts N           the number of parts, 1 to 10000 (4)\n"
    "  --cpus C            processors for each part: the tool's -j or -t (1)\n"
    "  --partition P       the cluster's partition (its default)\n"
    "  --time T            each part's time limit, as sbatch takes it (the partition's)\n"
    "  --dry-run           print the job's script and submit nothing\n"
    "  --help              show this text and exit\n"
    "  --version           show the name and version and exit\n"
    "\n"
    "merge: the part files of one run, each part once, into its output; parts\n"
    "missing, doubled or of another run are refused.\n"
    "\n"
    "Exit status: 0 done, 1 an I/O error or the job failed, 2 a bad option or parts\n"
    "that do not make one run, 130 interrupted (the job is cancelled).\n";

const ToolHelp HELP = {
    "kelvo-batch",
    "usage: kelvo-batch slurm review|solve|solve-games INPUT... -o OUT [options]\n"
    "                  [-- TOOL OPTIONS]\n"
    "       kelvo-batch merge PART... [-o OUT]\n",
    DETAILS};

// Ends the process at once, so callers go straight on to use the value they have just checked.
// std::exit does not unwind the stack: destructors of the callers' local objects do not run.
[[noreturn]] void fail(int status, const std::string& message) {
    std::fprintf(stderr, "kelvo-batch: %s\n", message.c_str());
    std::exit(status);
}

// The command line as read, before it is known to make sense for its command. For merge, arguments
// are the part files; for slurm, the first is the kind of work and the rest are inputs. Of job,
// readOptions fills only parts, cpus, partition and time; slurmCommand adds the rest.
struct Options {
    std::string command;
    std::vector<std::string> arguments;
    std::vector<std::string> toolOptions;
    std::string output;
    bool dryRun = false;
    SlurmJob job;
};

// Moves the caller's index onto the value, so that the loop's own ++i then steps past it. The
// value is taken as it stands, even if it begins with a dash.
std::string textAfter(int argc, char** argv, int& i) {
    if (i + 1 == argc) usageError(HELP, std::string(argv[i]) + " needs a value");
    return argv[++i];
}

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            // Must be tested before the options, as nothing after -- is interpreted here. With --
            // as the last word the range is empty and so is the list.
            options.toolOptions.assign(argv + i + 1, argv + argc);
            break;
        }
        // The first plain word becomes the command and later ones are appended, wherever options
        // stand between them: "slurm --parts 8 solve a.obf" gives the command slurm and the
        // arguments solve, a.obf. Only the chosen branch is evaluated, so emplace_back adds no
        // empty argument for the command.
        if (!isOption(argv[i])) {
            (options.command.empty() ? options.command : options.arguments.emplace_back()) =
                argument;
        } else if (argument == "-o" || argument == "--output") {
            options.output = textAfter(argc, argv, i);
        } else if (argument == "--parts") {
            options.job.parts = static_cast<int>(numberAfter(HELP, argc, argv, i, 1, MOST_PARTS));
        } else if (argument == "--cpus") {
            options.job.cpus = static_cast<int>(numberAfter(HELP, argc, argv, i, 1, 256));
        } else if (argument == "--partition") {
            options.job.partition = textAfter(argc, argv, i);
        } else if (argument == "--time") {
            options.job.time = textAfter(argc, argv, i);
        } else if (argument == "--dry-run") {
            options.dryRun = true;
        } else {
            usageError(HELP, "unknown option " + argument);
        }
    }
    if (options.command.empty()) usageError(HELP, "which command? slurm or merge");
    return options;
}

// Works on the text alone: the file need not exist, and ".." or links stay as they are. In /work,
// "out.txt" becomes "/work/out.txt".
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    const std::string here = currentFolder();
    if (here.empty()) fail(1, "cannot tell the current folder");
    return here + "/" + path;
}

int mergeCommand(const Options& options) {
    if (options.arguments.empty()) usageError(HELP, "which part files?");
    if (!options.toolOptions.empty() || options.dryRun)
        usageError(HELP, "merge takes part files and -o only");
    const MergeOutcome merged = mergePartFiles(options.arguments);
    // Checked before the output is opened, so a refused merge leaves an existing OUT as it was.
    if (merged.status != 0) fail(merged.status, merged.problem);
    const std::string& text = merged.output.text;
    if (options.output.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        const std::string problem = replaceFileWhole(options.output, text.data(), text.size());
        if (!problem.empty()) fail(1, "cannot write " + options.output + ": " + problem);
    }
    // The note goes to the error output because standard output may be carrying the merged text,
    // which must stay exact.
    std::fputs(merged.output.note.c_str(), stderr);
    return 0;
}

// Takes its own copy of the options, because the job inside is completed in place.
int slurmCommand(Options options) {
    // Step 1. The job.
    if (options.arguments.empty()) usageError(HELP, "slurm needs review, solve or solve-games");
    const std::optional<BatchKind> kind = batchKindOfName(options.arguments.front());
    // The dereference of kind below relies on usageError not returning.
    if (!kind) usageError(HELP, "no kind of work " + options.arguments.front());
    if (options.output.empty()) usageError(HELP, "slurm needs -o OUT");
    SlurmJob& job = options.job;
    job.kind = *kind;
    job.inputs.assign(options.arguments.begin() + 1, options.arguments.end());
    job.toolOptions = options.toolOptions;
    job.output = absolute(options.output);
    // Derived from the absolute output, so "/work/out.txt" gets the folder "/work/out.txt.parts".
    job.folder = job.output + ".parts";
    job.workFolder = currentFolder();
    if (job.workFolder.empty()) fail(1, "cannot tell the current folder");
    job.kelvoBin = programFolder();
    // Comes once every field of the job is set; a non-empty answer ends as a usage error.
    const std::string problem = checkSlurmJob(job);
    if (!problem.empty()) usageError(HELP, problem);
    // Stands before the look at the input files, so the script can be printed even where they do
    // not exist.
    if (options.dryRun) {
        std::fputs(jobScript(job).c_str(), stdout);
        return 0;
    }
    // Inputs keep the form they were typed in; a relative one is looked up from the current
    // folder, the same one stored as workFolder. One missing file stops everything before the job
    // is run.
    for (const std::string& input : job.inputs)
        if (!pathExists(input)) fail(1, input + ": no such file");
    // Step 2. The run, with its progress on the error output.
    catchInterrupts();
    SlurmRunHooks hooks;
    hooks.say = [](const std::string& line) {
        std::fprintf(stderr, "kelvo-batch: %s\n", line.c_str());
    };
    // Reads the state that catchInterrupts prepared, hence that call before the run starts.
    hooks.stopRequested = [] { return interruptRequested(); };
    const SlurmRunOutcome outcome = runSlurmJob(job, hooks);
    if (outcome.status != 0) fail(outcome.status, outcome.problem);
    std::fputs(outcome.note.c_str(), stderr);
    std::printf("kelvo-batch: the result is in %s\n", job.output.c_str());
    return 0;
}

} // namespace

// Help and version are answered first, so they need no command. An unknown command is noticed only
// here, after all options have been read, so a bad option is reported before it.
int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    Options options = readOptions(argc, argv);
    if (options.command == "merge") return mergeCommand(options);
    if (options.command == "slurm") return slurmCommand(options);
    usageError(HELP, "unknown command " + options.command);
}
