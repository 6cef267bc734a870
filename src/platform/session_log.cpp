// The session log: opened by replacing the file whole, then appended to a
// line at a time.
#include "platform/session_log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/monotonic_clock.h"
#include "platform/user_folder.h"

namespace kelvo {

namespace {

// What the log keeps of one line at most; the rest is counted.
constexpr size_t LONGEST_SHOWN = 2000;

} // namespace

SessionLog::~SessionLog() {
    if (file_ != nullptr) std::fclose(file_);
}

std::string SessionLog::open(const std::string& path) {
    // Step 1. A regular file is replaced by an empty one, made beside it;
    // anything else that is there already is written to as it is.
    struct stat status {};
    const bool special = stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
    if (special && S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (!special) {
        const std::string problem = replaceFileWhole(path, "", 0);
        if (!problem.empty()) return problem;
    }
    // Step 2. Opened for appending.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return std::strerror(errno);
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
