// A record of what a program reads and writes on its pipes, for finding out
// what a GUI sends and gets: one line for each line read or written, with
// the seconds since the log was opened to the microsecond (on a clock that
// only moves forward), a mark ('>' read, '<' written, '#' a note) and the
// text, in which bytes that are not printable ASCII show as \xNN and a
// very long line shows only its beginning. Each line is on the disk before
// the next is made, so the log of a run that crashes ends where it did.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace kelvo {

class SessionLog {
  public:
    SessionLog() = default;
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Starts the log at `path`: a regular file there (or none) is replaced
    // whole by the new, empty log, by the rule of every output
    // (output_file.h): a FIFO, a terminal or a device is refused at once.
    // "" when open, else why not.
    std::string open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // One line of the log; may be called from any thread.
    void record(char mark, std::string_view text);

  private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    int64_t start_ = 0;
};

} // namespace kelvo
