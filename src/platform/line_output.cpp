// The writing thread of LineOutput. It waits with poll() until the
// descriptor can take bytes and writes at most a pipe's atomic size at a
// time, so a write never blocks for long and the thread can always be
// stopped; the descriptor itself is left as it was (often a terminal or a
// pipe shared with other processes, whose flags are not ours to change).
#include "platform/line_output.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace kelvo {

namespace {

// How long one wait for the reader lasts before the thread looks whether
// it is being stopped.
constexpr int POLL_MILLISECONDS = 50;

} // namespace

LineOutput::LineOutput(int descriptor) : descriptor_(descriptor) {
    std::signal(SIGPIPE, SIG_IGN);
    thread_ = std::thread([this] { run(); });
}

LineOutput::~LineOutput() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void LineOutput::write(const std::string& line) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const auto room = [this] {
            return pendingLines_ < MAX_QUEUED_LINES && pending_.size() < MAX_QUEUED_BYTES;
        };
        changed_.wait(lock, [&] { return broken_ || stopping_ || dropWhenFull_ || room(); });
        if (broken_ || stopping_ || !room()) return;
        pending_ += line;
        pending_ += '\n';
        ++pendingLines_;
    }
    changed_.notify_all();
}

void LineOutput::dropWhenFull() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropWhenFull_ = true;
    }
    changed_.notify_all();
}

bool LineOutput::drain(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [this] { return broken_ || (pending_.empty() && !writing_); });
}

bool LineOutput::broken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return broken_;
}

void LineOutput::run() {
    std::string bytes;
    for (;;) {
        // Step 1. Take everything queued.
        {
            std::unique_lock<std::mutex> lock(mutex_);
            writing_ = false;
            changed_.notify_all();
            changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) return;
            bytes.swap(pending_);
            pending_.clear();
            pendingLines_ = 0;
            writing_ = true;
        }
        changed_.notify_all(); // room for the writers that wait
        // Step 2. Write it as the reader takes it.
        size_t done = 0;
        bool failed = false;
        while (done < bytes.size() && !failed) {
            pollfd fd{descriptor_, POLLOUT, 0};
            const int ready = poll(&fd, 1, POLL_MILLISECONDS);
            if (ready == 0 || (ready < 0 && errno == EINTR)) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) return;
                continue;
            }
            if (ready < 0 || (fd.revents & (POLLERR | POLLNVAL)) != 0) {
                failed = true;
                break;
            }
            const size_t size = std::min<size_t>(bytes.size() - done, PIPE_BUF);
            const ssize_t wrote = ::write(descriptor_, bytes.data() + done, size);
            if (wrote < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                failed = true;
                break;
            }
            done += static_cast<size_t>(wrote);
        }
        bytes.clear();
        if (failed) {
            std::lock_guard<std::mutex> lock(mutex_);
            broken_ = true;
            pending_.clear();
            pendingLines_ = 0;
        }
    }
}

} // namespace kelvo
