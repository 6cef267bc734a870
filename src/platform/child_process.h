// Another program run as a child process with its standard input and
// output on pipes (the engines of kelvo-match and kelvo-review): started
// from a command line looked up on PATH, fed lines that never block for
// long, ended on request, and asked how it ended. Its standard error is
// this process's.
//
// A child in a process group of its own takes the group with it: once it
// has ended (or is ended), whatever it started that is still in its group
// gets a short grace and is then killed -- on every path, the destructor's
// too, and when this process dies of SIGINT, SIGTERM or SIGHUP
// (endChildGroupsOnSignals).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kelvo {

class ChildProcess {
  public:
    ChildProcess() = default;
    // A child still running is killed and reaped; the pipes are closed.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program: arguments[0] is looked up on PATH unless it
    // holds a '/'. "" when it runs, else why it could not be started.
    // With `ownProcessGroup` the child gets a process group of its own, so
    // that a Ctrl-C at the terminal reaches only this process, which ends
    // its children in its own time.
    std::string start(const std::vector<std::string>& arguments, bool ownProcessGroup = false);
    bool started() const { return pid_ > 0; }
    pid_t id() const { return pid_; }

    // The line and its line feed to the child's standard input, waiting at
    // most `milliseconds` for the child to take it; false when it did not
    // in time or its input is closed (then nothing more is sent).
    bool writeLine(const std::string& line, int milliseconds);
    // The read end of the child's standard output (for a LineInput).
    int outputDescriptor() const { return output_; }
    // Closes the child's standard input: it sees the end of its input.
    void closeInput();

    // Whether it has ended; waits at most `milliseconds` for it to.
    bool waitForEnd(int milliseconds);
    // Ends it at once (SIGKILL), with its process group when it has its
    // own, and reaps it.
    void kill();
    // Closes its input (after `lastLine`, e.g. "quit", when given) and lets
    // it end by itself within `milliseconds`, else kills it; then ends its
    // group.
    void finish(const std::string& lastLine, int milliseconds);
    // "exit status 1", "killed by signal 11 (Segmentation fault)", or
    // "running".
    std::string endDescription() const;

  private:
    bool reap(bool wait);
    // What is left of its group: SIGTERM, a short grace, then SIGKILL.
    void endGroup();

    pid_t pid_ = -1;
    int input_ = -1;  // our end of the child's standard input
    int output_ = -1; // our end of the child's standard output
    bool ended_ = false;
    bool ownGroup_ = false;
    bool groupEnded_ = false;
    int status_ = 0;
};

// From now on SIGINT, SIGTERM and SIGHUP that end this process end the
// process groups of its children first. For tools that have no handler of
// their own for them (kelvo-match).
void endChildGroupsOnSignals();
// Kills the process groups of the children that run (async-signal-safe,
// for a signal handler on its way out).
void killChildGroupsNow();

} // namespace kelvo
