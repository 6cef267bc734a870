// Another program run as a child process with its standard input and
// output on pipes (kelvo-match's engines): started from a command line
// looked up on PATH, fed lines that never block for long, ended on
// request, and asked how it ended. Its standard error is this process's.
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
    // "exit status 1", "killed by signal 11 (Segmentation fault)", or
    // "running".
    std::string endDescription() const;

  private:
    bool reap(bool wait);

    pid_t pid_ = -1;
    int input_ = -1;  // our end of the child's standard input
    int output_ = -1; // our end of the child's standard output
    bool ended_ = false;
    bool ownGroup_ = false;
    int status_ = 0;
};

} // namespace kelvo
