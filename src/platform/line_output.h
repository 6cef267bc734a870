// Lines of text to a file descriptor (a protocol engine's standard output)
// written by a thread of their own from a queue: whoever writes a line
// does not wait for the reader at the other end, so a reader slow to read
// cannot stall the writer's work. Each line goes out whole, with its line
// feed, as soon as the reader takes it. The queue is bounded
// (MAX_QUEUED_LINES, MAX_QUEUED_BYTES): beyond it a writer waits, as a
// full pipe makes it wait, unless told that nobody will read what waits.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace kelvo {

constexpr size_t MAX_QUEUED_LINES = 10000;
constexpr size_t MAX_QUEUED_BYTES = 1 << 20;

class LineOutput {
  public:
    // Starts the writing thread on `descriptor` (which stays the caller's to
    // close). A reader that goes away makes the output broken, never a
    // SIGPIPE: the process ignores that signal from here on.
    explicit LineOutput(int descriptor);
    // Stops the thread at once; what was not written is dropped (drain
    // first to wait for it).
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // Queues the line and its line feed, waiting while the queue is full.
    void write(const std::string& line);
    // From now on a line that finds the queue full is dropped instead (the
    // process is about to end: nobody reads what it would wait for).
    void dropWhenFull();
    // Waits at most `milliseconds` until everything queued is written;
    // true when it was (or the output is broken and nothing will be).
    bool drain(int milliseconds);
    // The reader has gone (a write failed): lines are dropped from now on.
    bool broken() const;

  private:
    void run();

    const int descriptor_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string pending_;
    size_t pendingLines_ = 0;
    bool dropWhenFull_ = false;
    bool writing_ = false;
    bool broken_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace kelvo
