// Running another program to its end and keeping what it printed: the
// scheduler's commands (sbatch, squeue, scancel) that kelvo-batch gives
// its work to. Its standard input is /dev/null.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

struct CommandResult {
    bool started = false;
    std::string problem; // why it did not start
    int status = -1;     // its exit status; 128 + N when signal N ended it
    std::string output;  // standard output
    std::string errors;  // standard error
};

// arguments[0] is looked up on PATH unless it holds a '/'.
CommandResult runCommand(const std::vector<std::string>& arguments);

// Waits; a signal ends the wait early.
void sleepMilliseconds(int milliseconds);

} // namespace kelvo
