// Submitting, waiting, resubmitting, merging.
#include "batch/slurm_run.h"

#include <algorithm>

#include "batch/merge_files.h"
#include "platform/command_run.h"
#include "platform/folder.h"
#include "platform/user_folder.h"
#include "platform/whole_file.h"

namespace kelvo {

namespace {

// squeue failing this many times in a row (the controller gone) ends the wait.
constexpr int MOST_FAILED_POLLS = 20;
// A failed part's log shows this many of its last lines.
constexpr size_t LOG_LINES_SHOWN = 3;

std::string firstLine(const std::string& text) {
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

std::string lastLines(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text, size_t(1) << 26).empty()) return "(no log)";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    size_t start = text.size();
    for (size_t lines = 0; lines < LOG_LINES_SHOWN && start != std::string::npos && start > 0;
         ++lines)
        start = text.rfind('\n', start - 1);
    text = start == std::string::npos ? text : text.substr(start + 1);
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 5))
        text.replace(at, 1, "\n    ");
    return text;
}

// Submits the script for the array tasks of `parts`; the job's id or "".
std::string submit(const SlurmJob& job, const std::vector<int>& parts, std::string& problem) {
    std::vector<std::string> command{"sbatch", "--parsable"};
    if (static_cast<int>(parts.size()) != job.parts) {
        std::string tasks;
        for (const int part : parts) {
            if (!tasks.empty()) tasks += ',';
            tasks += std::to_string(part - 1);
        }
        command.push_back("--array=" + tasks);
    }
    command.push_back(scriptPath(job));
    const CommandResult result = runCommand(command);
    const std::string id = firstLine(result.output).substr(0, result.output.find(';'));
    if (!result.started || result.status != 0 || id.empty() ||
        id.find_first_not_of("0123456789") != std::string::npos) {
        problem = "sbatch failed: " +
                  (result.started ? firstLine(result.errors.empty() ? result.output : result.errors)
                                  : result.problem);
        return "";
    }
    return id;
}

// Waits until no task of the job is queued or running: 0, or 130 when
// told to stop (the job then cancelled), or 1 when squeue keeps failing.
int waitFor(const std::string& id, int tasks, const SlurmRunHooks& hooks, std::string& problem) {
    int wait = hooks.firstPollMilliseconds, failures = 0, left = tasks;
    for (;;) {
        if (hooks.stopRequested && hooks.stopRequested()) {
            runCommand({"scancel", id});
            problem = "interrupted: job " + id + " cancelled";
            return 130;
        }
        const CommandResult result = runCommand({"squeue", "-h", "-r", "-j", id, "-o", "%i"});
        if (result.started && result.status == 0) {
            failures = 0;
            const int now =
                static_cast<int>(std::count(result.output.begin(), result.output.end(), '\n'));
            if (now == 0) return 0;
            if (now != left && hooks.say)
                hooks.say("job " + id + ": " + std::to_string(tasks - now) + " of " +
                          std::to_string(tasks) + " parts ended");
            left = now;
        } else if (result.started && result.errors.find("Invalid job id") != std::string::npos) {
            return 0; // ended long enough ago for the controller to forget it
        } else if (++failures >= MOST_FAILED_POLLS) {
            problem = "squeue keeps failing: " +
                      firstLine(result.started ? result.errors : result.problem);
            return 1;
        }
        // Short waits at first, so that short jobs end soon; long ones
        // later, to spare the controller.
        sleepMilliseconds(wait);
        wait = std::min(hooks.longestPollMilliseconds, wait + wait / 4);
    }
}

// The parts without a sound part file of their own.
std::vector<int> failedParts(const SlurmJob& job, const std::vector<int>& parts) {
    std::vector<int> failed;
    for (const int part : parts) {
        PartFile file;
        int status = 0;
        if (!readPartFileAt(partPath(job, part), file, status).empty() || file.shard.part != part ||
            file.shard.parts != job.parts)
            failed.push_back(part);
    }
    return failed;
}

// Part files and logs of an earlier run in the same folder would count
// as this run's.
void removeEarlierRun(const SlurmJob& job) {
    for (const char* stem : {"/part", "/log", "/slurm"}) {
        const std::string beside = job.folder + stem;
        std::vector<std::string> names;
        forEachNameBeside(beside.c_str(), [&](const char* name) { names.push_back(name); });
        for (const std::string& name : names) removeFile((job.folder + "/" + name).c_str());
    }
}

} // namespace

SlurmRunOutcome runSlurmJob(const SlurmJob& job, const SlurmRunHooks& hooks) {
    SlurmRunOutcome outcome;
    const auto failWith = [&](int status, const std::string& problem) {
        outcome.status = status;
        outcome.problem = problem;
        return outcome;
    };
    // Step 1. The folder and the script.
    std::string problem = makeFolders(job.folder, 0755);
    if (!problem.empty()) return failWith(1, "cannot make " + job.folder + ": " + problem);
    removeEarlierRun(job);
    const std::string script = jobScript(job);
    problem = replaceFileWhole(scriptPath(job), script.data(), script.size());
    if (!problem.empty()) return failWith(1, "cannot write " + scriptPath(job) + ": " + problem);
    // Step 2. The array, and once more the parts that failed.
    std::vector<int> parts;
    for (int part = 1; part <= job.parts; ++part) parts.push_back(part);
    for (int round = 1;; ++round) {
        const std::string id = submit(job, parts, problem);
        if (id.empty()) return failWith(1, problem);
        if (hooks.say)
            hooks.say("job " + id + " submitted: " + std::to_string(parts.size()) +
                      (parts.size() == 1 ? " part" : " parts") + ", logs in " + job.folder);
        const int status = waitFor(id, static_cast<int>(parts.size()), hooks, problem);
        if (status != 0) return failWith(status, problem);
        parts = failedParts(job, parts);
        if (parts.empty()) break;
        const std::string which = (parts.size() == 1 ? "part " : "parts ") + partNumbers(parts) +
                                  " of " + std::to_string(job.parts);
        if (round == 2) {
            std::string message = which + " failed twice:";
            for (const int part : parts)
                message += "\n  part " + std::to_string(part) + ", " + logPath(job, part) +
                           ":\n    " + lastLines(logPath(job, part));
            return failWith(1, message);
        }
        if (hooks.say) hooks.say(which + " made no part file: submitted again");
    }
    // Step 3. The merge.
    std::vector<std::string> paths;
    for (int part = 1; part <= job.parts; ++part) paths.push_back(partPath(job, part));
    const MergeOutcome merged = mergePartFiles(paths);
    if (merged.status != 0) return failWith(merged.status, merged.problem);
    problem = replaceFileWhole(job.output, merged.output.text.data(), merged.output.text.size());
    if (!problem.empty()) return failWith(1, "cannot write " + job.output + ": " + problem);
    outcome.note = merged.output.note;
    return outcome;
}

} // namespace kelvo
