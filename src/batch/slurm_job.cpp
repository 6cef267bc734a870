// The job script.
#include "batch/slurm_job.h"

namespace kelvo {

namespace {

// Options of the tools that the job gives each part itself.
const char* const SET_BY_THE_JOB[] = {"-j", "--jobs", "-t", "--shard", "-o", "--output"};

// The name serves both as the Slurm job name and as the program started from KELVO_BIN.
const char* toolName(BatchKind kind) {
    switch (kind) {
    case BatchKind::REVIEW: return "kelvo-review";
    case BatchKind::SOLVE: return "kelvo-solve";
    case BatchKind::SOLVE_GAMES: return "kelvo-games";
    }
    return "";
}

// A file name the tool cannot take for an option.
std::string asFile(const std::string& path) {
    // "-a.txt" becomes "./-a.txt", while a lone "-" stays as it is.
    return !path.empty() && path[0] == '-' && path != "-" ? "./" + path : path;
}

// Each word brings its own leading blank, so the result can be appended straight to a command and
// an empty list adds nothing.
std::string quotedAll(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += ' ';
        text += shellQuoted(word);
    }
    return text;
}

} // namespace

std::optional<BatchKind> batchKindOfName(const std::string& name) {
    if (name == "review") return BatchKind::REVIEW;
    if (name == "solve") return BatchKind::SOLVE;
    if (name == "solve-games") return BatchKind::SOLVE_GAMES;
    return std::nullopt;
}

std::string checkSlurmJob(const SlurmJob& job) {
    if (job.inputs.empty()) return "which input?";
    // For the other two kinds jobScript passes on only the first input, so more than one is
    // refused rather than dropped.
    if (job.kind != BatchKind::REVIEW && job.inputs.size() != 1)
        return std::string(job.kind == BatchKind::SOLVE ? "solve" : "solve-games") +
               " takes one input file";
    for (const std::string& option : job.toolOptions) {
        // The script passes these to each part itself. Another -o, for instance, would name a
        // different file from the one partPath gives.
        for (const char* set : SET_BY_THE_JOB)
            if (option == set) return option + " is set by kelvo-batch (--cpus, --parts, -o)";
    }
    // An #SBATCH line ends at a blank, and sbatch reads % in a file name
    // as a pattern.
    for (const std::string* folder : {&job.folder, &job.workFolder})
        if (folder->find_first_of(" \t\n%") != std::string::npos)
            return "sbatch cannot name the folder " + *folder + " (a blank or %)";
    // Both values go unquoted into #SBATCH lines, where a line break would end the directive.
    // Empty ones pass, and jobScript then leaves their line out.
    for (const std::string* value : {&job.partition, &job.time})
        if (value->find_first_of(" \t\n\r#") != std::string::npos)
            return "no blank or # in a partition or a time: " + *value;
    return "";
}

std::string partPath(const SlurmJob& job, int part) {
    // jobScript builds the same name in shell as part_file, so the two must change together; the
    // same holds for logPath and the script's exec line.
    return job.folder + "/part." + std::to_string(part) + "-of-" + std::to_string(job.parts);
}

std::string logPath(const SlurmJob& job, int part) {
    return job.folder + "/log." + std::to_string(part);
}

std::string scriptPath(const SlurmJob& job) {
    return job.folder + "/job.sh";
}

// Nothing is special to the shell inside single quotes except the quote itself, so each one closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Expects a job that checkSlurmJob accepted: it reads the first input without a test and puts the
// folders unquoted into the #SBATCH lines.
std::string jobScript(const SlurmJob& job) {
    const std::string parts = std::to_string(job.parts);
    const std::string tool = toolName(job.kind);
    // Step 1. What the scheduler reads.
    std::string script =
        "#!/bin/bash\n"
        "# Written by kelvo-batch: " +
        tool + " in " + parts +
        " parts, one an array task; kelvo-batch merges their part files.\n"
        "#SBATCH --job-name=" +
        tool + "\n#SBATCH --array=0-" + std::to_string(job.parts - 1) +
        "\n#SBATCH --ntasks=1\n#SBATCH --cpus-per-task=" + std::to_string(job.cpus) + "\n";
    if (!job.partition.empty()) script += "#SBATCH --partition=" + job.partition + "\n";
    if (!job.time.empty()) script += "#SBATCH --time=" + job.time + "\n";
    // sbatch stops looking for directives at the first command, so these must stay ahead of "set
    // -eu". It replaces %a with the array task's number, which counts from 0: slurm.0.out belongs
    // to part 1 and catches what is written before exec moves the output to log.1.
    script += "#SBATCH --chdir=" + job.workFolder + "\n#SBATCH --output=" + job.folder +
              "/slurm.%a.out\n";
    // Step 2. The part, its log and the installed Kelvo.
    script += "set -eu\n"
              "part=$((SLURM_ARRAY_TASK_ID + 1))\n"
              "exec >> " +
              shellQuoted(job.folder + "/log.") +
              "\"$part\" 2>&1\n"
              "# The installed Kelvo: its tools, and kelvo-engine found beside kelvo-review.\n"
              "KELVO_BIN=" +
              shellQuoted(job.kelvoBin) +
              "\n"
              "export PATH=\"$KELVO_BIN:$PATH\"\n"
              "cpus=\"${SLURM_CPUS_PER_TASK:-" +
              std::to_string(job.cpus) +
              "}\"\n"
              "shard=\"$part/" +
              parts + "\"\npart_file=" + shellQuoted(job.folder + "/part.") + "\"$part\"" +
              shellQuoted("-of-" + parts) + "\n" +
              "echo \"kelvo-batch part $shard on $(hostname)\"\n";
    // Step 3. The tool on the part, and how long it took (for --time).
    script += "status=0\n\"$KELVO_BIN/" + tool + "\"";
    switch (job.kind) {
    case BatchKind::REVIEW:
        // The "--" ends the options, so inputs that start with a dash need no asFile here. The $
        // names stay in double quotes for the shell to fill in when the task runs.
        script += " --summary -j \"$cpus\" --shard \"$shard\" -o \"$part_file\"" +
                  quotedAll(job.toolOptions) + " --" + quotedAll(job.inputs);
        break;
    case BatchKind::SOLVE:
        // No "--" comes before the input in this command, hence asFile.
        script += " --analysis -t \"$cpus\" --shard \"$shard\" -o \"$part_file\"" +
                  quotedAll(job.toolOptions) + " " + shellQuoted(asFile(job.inputs.front()));
        break;
    case BatchKind::SOLVE_GAMES:
        // Here the part file is the second plain argument of convert, not the value of -o.
        script += " convert " + shellQuoted(asFile(job.inputs.front())) +
                  " \"$part_file\" --format obf --solve -t \"$cpus\" --shard \"$shard\"" +
                  quotedAll(job.toolOptions);
        break;
    }
    // Under "set -e" a failing tool would end the script at once; "|| status=$?" keeps it going,
    // so the log still gets its closing line, and the last exit hands the tool's status to Slurm.
    return script + " || status=$?\n"
                    "echo \"kelvo-batch part $shard ended with status $status after $SECONDS s\"\n"
                    "exit \"$status\"\n";
}

} // namespace kelvo
