// A sharded run as a Slurm job array: which tool a kind of work runs and
// with what, and the sbatch script whose array task T runs part T + 1.
// Everything lies in folders every node sees (a cluster's shared folder):
// the inputs, named as given and read from the folder the job was
// submitted from; the job's own folder with the script, the part files
// and one log per part; and the merged output.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvo {

enum class BatchKind { REVIEW, SOLVE, SOLVE_GAMES };

// "review", "solve", "solve-games".
std::optional<BatchKind> batchKindOfName(const std::string& name);

struct SlurmJob {
    BatchKind kind = BatchKind::REVIEW;
    std::vector<std::string> inputs;      // as given, from workFolder
    std::vector<std::string> toolOptions; // passed on to the tool as they are
    std::string output;                   // the merged output, an absolute path
    std::string folder;                   // the job's folder, absolute
    std::string workFolder;               // where the job runs, absolute
    std::string kelvoBin;                 // the folder of the installed tools
    int parts = 4;
    int cpus = 1; // for each part: the tool's workers or threads
    std::string partition, time;
};

// "" or why the job cannot be written so: inputs the kind cannot take,
// options kelvo-batch sets itself, folders sbatch cannot name.
std::string checkSlurmJob(const SlurmJob& job);

// FOLDER/part.K-of-N and FOLDER/log.K.
std::string partPath(const SlurmJob& job, int part);
std::string logPath(const SlurmJob& job, int part);
std::string scriptPath(const SlurmJob& job);

std::string jobScript(const SlurmJob& job);

// The text in single quotes for the shell.
std::string shellQuoted(const std::string& text);

} // namespace kelvo
