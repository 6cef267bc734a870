// A protocol engine as a GUI sees it: a real kelvo-engine (or any program)
// started as a child process, fed lines on its standard input and read
// line by line from its standard output, with time limits that catch a
// hang.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/line_input.h"

namespace kelvo {

class EnginePipe {
  public:
    // bin/kelvo-engine of the build, with the arguments.
    explicit EnginePipe(const std::vector<std::string>& arguments = {});
    ~EnginePipe();

    void send(const std::string& line);
    // The next line, waiting at most `milliseconds`; false at the end of
    // the output or when nothing came in time (then `line` says which).
    bool next(std::string& line, int milliseconds = 60000);
    // Lines up to and including the first that starts with `prefix`.
    std::vector<std::string> until(const std::string& prefix, int milliseconds = 60000);
    ChildProcess& process() { return process_; }
    // Every line read so far.
    const std::vector<std::string>& transcript() const { return transcript_; }

  private:
    ChildProcess process_;
    std::unique_ptr<LineInput> output_;
    std::vector<std::string> transcript_;
};

// Whether the whole line matches the POSIX extended regular expression.
bool matchesWhole(const std::string& line, const std::string& pattern);

// Whether a line reads as the protocol's output (the GUI's parser): a
// known first word and sound fields. "" when it does, else what is wrong.
std::string protocolLineProblem(const std::string& line);

} // namespace kelvo
