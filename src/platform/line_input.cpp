// The reading thread of LineInput: poll() on the descriptor and on a wake
// pipe, read what is there, cut it into lines.
#include "platform/line_input.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace kelvo {

namespace {

constexpr size_t READ_CHUNK = 65536;

} // namespace

LineInput::LineInput(int descriptor, size_t longestLine, UrgentTest urgent, Observer observer)
    : descriptor_(descriptor), longest_(longestLine), isUrgent_(std::move(urgent)),
      observer_(std::move(observer)) {
    // Without the wake pipe the thread could never be stopped.
    if (pipe2(wake_, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
    thread_ = std::thread([this] { run(); });
}

LineInput::~LineInput() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    taken_.notify_all();
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &byte, 1);
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
}

bool LineInput::ended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}

void LineInput::updateUrgent() {
    urgent_.store(urgentWaiting_ > 0 || full_ || ended_, std::memory_order_release);
}

void LineInput::deliver(InputLine&& line) {
    if (!line.tooLong && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    if (observer_) observer_(line);
    const bool urgent = !line.tooLong && isUrgent_ && isUrgent_(line.text);
    std::unique_lock<std::mutex> lock(mutex_);
    // At the bound: no more reading until the owner takes lines (or the
    // reader is stopped, and the line dropped).
    const auto room = [this] {
        return stopping_ ||
               (lines_.size() < MAX_WAITING_LINES && waitingBytes_ < MAX_WAITING_BYTES);
    };
    if (!room()) {
        full_ = true;
        updateUrgent();
        taken_.wait(lock, room);
        full_ = false;
        if (stopping_) return;
    }
    waitingBytes_ += line.text.size();
    lines_.push_back({std::move(line), urgent});
    if (urgent) ++urgentWaiting_;
    updateUrgent();
    arrived_.notify_all();
}

void LineInput::run() {
    // Step 1. Read whatever arrives until the end of the input, an error,
    // or the destructor's wake-up.
    std::string chunk(READ_CHUNK, '\0');
    InputLine current;
    bool open = true;
    while (open) {
        pollfd fds[2] = {{descriptor_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if ((fds[1].revents & POLLIN) != 0) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        if (fds[0].revents == 0) continue;
        const ssize_t got = read(descriptor_, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            break;
        }
        if (got == 0) break;
        // Step 2. Cut the bytes into lines.
        for (ssize_t i = 0; i < got; ++i) {
            const char c = chunk[static_cast<size_t>(i)];
            if (c == '\n') {
                deliver(std::move(current));
                current = InputLine{};
                continue;
            }
            ++current.length;
            if (current.text.size() < longest_)
                current.text.push_back(c);
            else
                current.tooLong = true;
        }
    }
    // Step 3. A last line without its line feed, then the end.
    if (current.length > 0) deliver(std::move(current));
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    updateUrgent();
    arrived_.notify_all();
}

LineInput::Wait LineInput::next(InputLine& line, int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto ready = [this] { return !lines_.empty() || ended_; };
    if (milliseconds < 0) {
        arrived_.wait(lock, ready);
    } else if (!arrived_.wait_for(lock, std::chrono::milliseconds(milliseconds), ready)) {
        return Wait::TIMEOUT;
    }
    if (lines_.empty()) return Wait::END;
    line = std::move(lines_.front().line);
    if (lines_.front().urgent) --urgentWaiting_;
    lines_.pop_front();
    waitingBytes_ -= line.text.size();
    updateUrgent();
    taken_.notify_all();
    return Wait::LINE;
}

} // namespace kelvo
