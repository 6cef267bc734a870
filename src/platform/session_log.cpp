// The session log: started as an empty file by the outputs' rule, then
// appended to a line at a time.
#include "platform/session_log.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/monotonic_clock.h"
#include "platform/output_file.h"

namespace kelvo {

namespace {

// What the log keeps of one line at most; the rest is counted.
constexpr size_t LONGEST_SHOWN = 2000;

} // namespace

SessionLog::~SessionLog() {
    if (file_ != nullptr) std::fclose(file_);
}

std::string SessionLog::open(const std::string& path) {
    // Replaced whole by an empty file, by the rule of every output: a FIFO,
    // a device or another user's link is refused at once.
    std::string problem;
    const int descriptor = startOutputLog(path, problem);
    if (descriptor < 0) return problem;
    file_ = fdopen(descriptor, "a");
    if (file_ == nullptr) {
        const int error = errno;
        close(descriptor);
        return std::strerror(error);
    }
    start_ = monotonicMicroseconds();
    return "";
}

void SessionLog::record(char mark, std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_ == nullptr) return;
    const double seconds = static_cast<double>(monotonicMicroseconds() - start_) / 1e6;
    std::string line;
    char head[32];
    std::snprintf(head, sizeof head, "%12.6f %c ", seconds, mark);
    line += head;
    const size_t shown = text.size() < LONGEST_SHOWN ? text.size() : LONGEST_SHOWN;
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            line.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            line += escaped;
        }
    }
    if (shown < text.size()) line += "... (" + std::to_string(text.size()) + " bytes)";
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

} // namespace kelvo
