// Lines of text from a file descriptor -- a protocol engine's standard
// input, the output pipe of an engine that a match started -- read by a
// thread of their own, so that the owner can go on working (searching)
// while lines arrive and learn at once, through one atomic flag, that a
// line it must act on is waiting or that the input has ended.
//
// A line is cut at its line feed; a carriage return before it is dropped.
// A line longer than the limit is not kept: its first bytes are, with the
// mark tooLong and its full length, so that a megabyte of garbage never
// sits in memory whole. A last line without a line feed still counts.
//
// The lines waiting to be taken are bounded (MAX_WAITING_LINES and
// MAX_WAITING_BYTES): at the bound the thread stops reading -- the writer
// at the other end waits, as a full pipe makes it -- until the owner takes
// lines, and the flag is up meanwhile, as for an urgent line: whatever the
// owner is busy with (a search) is stopped, for a ping or a quit may be
// waiting behind the flood.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kelvo {

constexpr size_t MAX_WAITING_LINES = 10000;
constexpr size_t MAX_WAITING_BYTES = 1 << 20;

struct InputLine {
    std::string text;  // without its line end; only the first bytes when tooLong
    size_t length = 0; // of the whole line, in bytes
    bool tooLong = false;
};

class LineInput {
  public:
    // Which lines raise the flag (the protocol's ping and quit).
    using UrgentTest = std::function<bool(std::string_view)>;
    // Told of every line as it is read, on the reading thread (a log).
    using Observer = std::function<void(const InputLine&)>;

    // Starts reading `descriptor` (which stays the caller's to close).
    LineInput(int descriptor, size_t longestLine, UrgentTest urgent, Observer observer = {});
    // Stops the reading thread; lines not taken are dropped.
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    enum class Wait { LINE, END, TIMEOUT };
    // The next line, waiting at most `milliseconds` (-1: as long as it
    // takes). END once the input has ended and every line was taken.
    Wait next(InputLine& line, int milliseconds);

    // Set while an urgent line waits to be taken or the lines waiting are
    // at their bound, and for good once the input has ended (or could not
    // be read).
    const std::atomic<bool>& urgentFlag() const { return urgent_; }
    bool ended() const;

  private:
    void run();
    void deliver(InputLine&& line);
    void updateUrgent();

    const int descriptor_;
    const size_t longest_;
    UrgentTest isUrgent_;
    Observer observer_;
    int wake_[2] = {-1, -1}; // the destructor wakes the thread through this pipe

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    struct Queued {
        InputLine line;
        bool urgent;
    };
    std::condition_variable taken_;
    std::deque<Queued> lines_;
    size_t waitingBytes_ = 0;
    size_t urgentWaiting_ = 0;
    bool full_ = false;
    bool stopping_ = false;
    bool ended_ = false;
    std::atomic<bool> urgent_{false};
    std::thread thread_;
};

} // namespace kelvo
