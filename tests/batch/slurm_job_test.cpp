// The job array's script: one array task a part, each kind's tool with the
// part's processors, names quoted for the shell; and the jobs refused.
#include <gtest/gtest.h>

#include "batch/slurm_job.h"

namespace kelvo {
namespace {

// Fills a job with fixed paths, 5 parts and 3 processors, which the tests then vary. jobScript
// turns such a job into the text of a bash script for sbatch, and checkSlurmJob returns an empty
// string for a good job or the reason it is refused. The tests look for exact pieces of the script
// and never run it, so a change in its wording or quoting has to be made here too.
SlurmJob sampleJob(BatchKind kind, std::vector<std::string> inputs) {
    SlurmJob job;
    job.kind = kind;
    job.inputs = std::move(inputs);
    job.output = "/shared/out.txt";
    job.folder = "/shared/out.txt.parts";
    job.workFolder = "/shared";
    job.kelvoBin = "/opt/kelvo/bin";
    job.parts = 5;
    job.cpus = 3;
    return job;
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SlurmJob, ScriptRunsOnePartAnArrayTask) {
    SlurmJob job = sampleJob(BatchKind::REVIEW, {"a.wtb", "it's.ggf"});
    job.partition = "long";
    job.time = "2:00:00";
    job.toolOptions = {"--depth", "10"};
    const std::string script = jobScript(job);
    // The newlines around a piece pin it to a whole line. Array tasks count from 0 and parts from
    // 1, so 5 parts give 0-4 and the script adds 1. A quote inside a name closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char* line :
         {"#!/bin/bash\n", "\n#SBATCH --array=0-4\n", "\n#SBATCH --cpus-per-task=3\n",
          "\n#SBATCH --partition=long\n", "\n#SBATCH --time=2:00:00\n",
          "\n#SBATCH --chdir=/shared\n", "\npart=$((SLURM_ARRAY_TASK_ID + 1))\n",
          "\nKELVO_BIN='/opt/kelvo/bin'\n",
          "\n\"$KELVO_BIN/kelvo-review\" --summary -j \"$cpus\" --shard \"$shard\" -o "
          "\"$part_file\" '--depth' '10' -- 'a.wtb' 'it'\\''s.ggf' || status=$?\n",
          "\nexit \"$status\"\n"})
        EXPECT_TRUE(holds(script, line)) << line << "\n" << script;
    EXPECT_EQ(partPath(job, 2), "/shared/out.txt.parts/part.2-of-5");
    EXPECT_EQ(logPath(job, 2), "/shared/out.txt.parts/log.2");
}

TEST(SlurmJob, EachKindItsTool) {
    struct Case {
        BatchKind kind;
        const char* input;
        const char* command;
    };
    // An input that starts with a dash gets "./" in front, so that kelvo-solve cannot take -x.obf
    // for an option.
    const Case cases[] = {
        {BatchKind::SOLVE, "-x.obf",
         "\"$KELVO_BIN/kelvo-solve\" --analysis -t \"$cpus\" --shard \"$shard\" -o "
         "\"$part_file\" './-x.obf' || status=$?\n"},
        {BatchKind::SOLVE_GAMES, "games.ggf",
         "\"$KELVO_BIN/kelvo-games\" convert 'games.ggf' \"$part_file\" --format obf --solve -t "
         "\"$cpus\" --shard \"$shard\" || status=$?\n"},
    };
    for (const Case& c : cases) {
        const std::string script = jobScript(sampleJob(c.kind, {c.input}));
        EXPECT_TRUE(holds(script, c.command)) << script;
        // The sample sets no partition, and then the script must not carry the option at all.
        EXPECT_FALSE(holds(script, "--partition")) << script;
    }
}

TEST(SlurmJob, RefusesWhatTheScriptCannotSay) {
    // Each of these jobs breaks one rule and is otherwise like the sample, so the message can only
    // come from that rule.
    SlurmJob twoPositionFiles = sampleJob(BatchKind::SOLVE, {"a.obf", "b.obf"});
    SlurmJob workers = sampleJob(BatchKind::REVIEW, {"a.wtb"});
    workers.toolOptions = {"--depth", "8", "-j", "4"};
    SlurmJob blank = sampleJob(BatchKind::REVIEW, {"a.wtb"});
    blank.folder = "/shared/my out.parts";
    SlurmJob time = sampleJob(BatchKind::REVIEW, {"a.wtb"});
    time.time = "1:00 #";
    struct Case {
        // Points to the jobs above, which must outlive the table.
        const SlurmJob* job;
        const char* message;
    };
    const Case cases[] = {
        {&twoPositionFiles, "solve takes one input file"},
        {&workers, "-j is set by kelvo-batch (--cpus, --parts, -o)"},
        {&blank, "sbatch cannot name the folder /shared/my out.parts (a blank or %)"},
        {&time, "no blank or # in a partition or a time: 1:00 #"},
    };
    for (const Case& c : cases) EXPECT_EQ(checkSlurmJob(*c.job), c.message);
    // Several inputs are fine for a review, unlike for a solve.
    EXPECT_EQ(checkSlurmJob(sampleJob(BatchKind::REVIEW, {"a.wtb", "b.wtb"})), "");
    EXPECT_EQ(batchKindOfName("solve-games"), BatchKind::SOLVE_GAMES);
    EXPECT_FALSE(batchKindOfName("table"));
}

} // namespace
} // namespace kelvo
