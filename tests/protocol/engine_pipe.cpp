// The engine on pipes, and the grammar of the protocol's output lines.
#include "engine_pipe.h"

#include <regex.h>
#include <stdexcept>

#include "support/test_support.h"

namespace kelvo {

EnginePipe::EnginePipe(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{std::string(KELVO_BIN_DIR) + "/kelvo-engine"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::string problem = process_.start(command);
    if (!problem.empty()) throw std::runtime_error(problem);
    output_ = std::make_unique<LineInput>(process_.outputDescriptor(), 1 << 20, nullptr);
}

EnginePipe::~EnginePipe() {
    output_.reset();
    process_.kill();
}

void EnginePipe::send(const std::string& line) {
    process_.writeLine(line, 10000);
}

bool EnginePipe::next(std::string& line, int milliseconds) {
    InputLine read;
    switch (output_->next(read, milliseconds)) {
    case LineInput::Wait::LINE:
        line = read.text;
        transcript_.push_back(line);
        return true;
    case LineInput::Wait::END: line = "(the end of the output)"; return false;
    case LineInput::Wait::TIMEOUT: line = "(nothing in time)"; return false;
    }
    return false;
}

std::vector<std::string> EnginePipe::until(const std::string& prefix, int milliseconds) {
    std::vector<std::string> lines;
    std::string line;
    while (next(line, milliseconds)) {
        lines.push_back(line);
        if (line.rfind(prefix, 0) == 0) return lines;
    }
    lines.push_back(line);
    return lines;
}

bool matchesWhole(const std::string& line, const std::string& pattern) {
    regex_t compiled;
    if (regcomp(&compiled, ("^(" + pattern + ")$").c_str(), REG_EXTENDED | REG_NOSUB) != 0)
        throw std::runtime_error("bad pattern " + pattern);
    const bool matched = regexec(&compiled, line.c_str(), 0, nullptr, 0) == 0;
    regfree(&compiled);
    // A NUL byte would end the C string early: never a match.
    return matched && line.find('\0') == std::string::npos;
}

std::string protocolLineProblem(const std::string& line) {
    // The fields as the GUI's parser reads them: a move list starting with
    // a move, a decimal without exponent, an int, a depth starting with a
    // number.
    static const std::string MOVES = "([A-H][1-8]|PA)([A-H][1-8]|PA)*";
    static const std::string DECIMAL = "-?[0-9]+(\\.[0-9]+)?";
    const std::vector<std::string> forms = {
        "set myname [!-~]+",
        "pong -?[0-9]+",
        "status( [ -~]*)?",
        "nodestats [0-9]+ [0-9]+\\.[0-9]+",
        "search " + MOVES + " " + DECIMAL + " 0 ([0-9]+|100%W?)",
        "book " + MOVES + " " + DECIMAL + " [0-9]+ [0-9]+",
        "=== ([A-H][1-8]|PA)(/(" + DECIMAL + ")?/[0-9]+\\.[0-9]+)?",
        "analysis [0-9]+ " + DECIMAL,
        "learned",
    };
    for (const std::string& form : forms) {
        if (matchesWhole(line, form)) return "";
    }
    return "not a protocol line: \"" + line + "\"";
}

} // namespace kelvo
