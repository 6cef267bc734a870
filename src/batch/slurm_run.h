// A sharded run on a Slurm cluster from start to end: the job's folder
// and script, sbatch, squeue until no task of the array is left, each
// part that made no sound part file submitted once more, then the merge
// into the output (replaced whole). The scheduler's commands are found
// on PATH and read their cluster from the environment as usual
// (SLURM_CONF).
#pragma once

#include <functional>
#include <string>

#include "batch/slurm_job.h"

namespace kelvo {

struct SlurmRunHooks {
    std::function<void(const std::string&)> say; // a line of progress
    std::function<bool()> stopRequested;         // Ctrl-C: the job is cancelled
    int firstPollMilliseconds = 250;             // growing by a quarter to the longest
    int longestPollMilliseconds = 30000;
};

struct SlurmRunOutcome {
    int status = 0;      // 0 done, 1 failed, 130 interrupted
    std::string problem; // why it failed
    std::string note;    // the tool's totals for the error output
};

SlurmRunOutcome runSlurmJob(const SlurmJob& job, const SlurmRunHooks& hooks);

} // namespace kelvo
