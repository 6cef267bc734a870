// Starting a child with posix_spawnp on two pipes, feeding it with
// non-blocking writes on our own end, reaping it, and ending its group.
#include "platform/child_process.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs another program with pipes on its standard input and output, sends it lines under a time
// limit and collects its exit status. start() sets the pid and descriptors the other methods work
// on, and finish() and kill() both rely on reap() to record how the child ended. A child started
// in its own process group also has that group's id entered in liveGroups, a table shared by all
// instances, until the group has been ended. The signal handler can therefore kill the groups
// without touching a ChildProcess object.
extern char** environ;

namespace kelvo {

namespace {

// Resets the caller's variable to -1, so closing twice is harmless and a descriptor number reused
// elsewhere is not closed by mistake.
void closeDescriptor(int& descriptor) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
}

// How long what a child left in its group may take to end by itself.
constexpr int GROUP_GRACE_MILLISECONDS = 300;

// The process groups of the children, for a signal handler: slots of
// group ids, 0 where free.
constexpr int GROUP_SLOTS = 256;
std::atomic<pid_t> liveGroups[GROUP_SLOTS];

void rememberGroup(pid_t group) {
    for (std::atomic<pid_t>& slot : liveGroups) {
        // Set afresh for each slot, because a failed exchange overwrites it with the value found
        // there.
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, group)) return;
    }
}

void forgetGroup(pid_t group) {
    for (std::atomic<pid_t>& slot : liveGroups) {
        pid_t held = group;
        if (slot.compare_exchange_strong(held, 0)) return;
    }
}

bool groupExists(pid_t group) {
    // Signal 0 delivers nothing and only tests for existence. EPERM still means that the group has
    // members.
    return ::kill(-group, 0) == 0 || errno == EPERM;
}

void onEndingSignal(int signal) {
    killChildGroupsNow();
    // With the default action back in place, the raised signal ends this process, so its parent
    // sees a death by that signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void killChildGroupsNow() {
    for (std::atomic<pid_t>& slot : liveGroups) {
        const pid_t group = slot.load();
        // A free slot must be skipped: kill with 0 would hit this process's own group.
        if (group > 0) ::kill(-group, SIGKILL);
    }
}

void endChildGroupsOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

ChildProcess::~ChildProcess() {
    closeDescriptor(input_);
    if (pid_ > 0 && !ended_) kill();
    // Reached when the child had already been reaped but its group was not yet ended; kill() above
    // sets groupEnded_ itself.
    if (pid_ > 0 && ownGroup_ && !groupEnded_) {
        ::kill(-pid_, SIGKILL);
        groupEnded_ = true;
        forgetGroup(pid_);
    }
    closeDescriptor(output_);
}

std::string ChildProcess::start(const std::vector<std::string>& arguments, bool ownProcessGroup) {
    if (arguments.empty()) return "no program named";
    // Writing to a child that has gone must fail, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    // Step 1. Two pipes, our ends closed in the child.
    int toChild[2], fromChild[2];
    // Close-on-exec keeps these ends out of other children, where a stray copy would hold the pipe
    // open. The copies dup2 makes on 0 and 1 do not carry the flag.
    if (pipe2(toChild, O_CLOEXEC) != 0) return std::strerror(errno);
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        const int error = errno;
        close(toChild[0]);
        close(toChild[1]);
        return std::strerror(error);
    }
    // Step 2. The child's standard input and output on them.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownProcessGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose id is the child's pid, which is why -pid_ addresses the
        // group elsewhere.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // If we kept our copy of the output's write end, reading would never reach the end of the
    // output.
    close(toChild[0]);
    close(fromChild[1]);
    if (error != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return arguments[0] + ": " + std::strerror(error);
    }
    // Step 3. Our end of its input never blocks.
    pid_ = pid;
    ownGroup_ = ownProcessGroup;
    groupEnded_ = false;
    if (ownProcessGroup) rememberGroup(pid);
    input_ = toChild[1];
    output_ = fromChild[0];
    fcntl(input_, F_SETFL, fcntl(input_, F_GETFL) | O_NONBLOCK);
    ended_ = false;
    return "";
}

bool ChildProcess::writeLine(const std::string& line, int milliseconds) {
    if (input_ < 0) return false;
    const std::string bytes = line + '\n';
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(input_, bytes.data() + done, bytes.size() - done);
        if (wrote >= 0) {
            done += static_cast<size_t>(wrote);
            continue;
        }
        if (errno == EINTR) continue;
        // EAGAIN means the pipe is full. Any other error closes the input, so later calls fail at
        // once.
        if (errno != EAGAIN) {
            closeInput();
            return false;
        }
        // Recomputed on each turn, so partial writes and early wake-ups cannot extend the total
        // time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        pollfd fd{input_, POLLOUT, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    return true;
}

void ChildProcess::closeInput() {
    closeDescriptor(input_);
}

bool ChildProcess::reap(bool wait) {
    if (pid_ <= 0) return true;
    if (ended_) return true;
    int status = 0;
    pid_t got;
    do {
        // With WNOHANG a child still running gives 0, which leaves ended_ false.
        got = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == pid_) {
        ended_ = true;
        status_ = status;
    } else if (got < 0) {
        ended_ = true; // not our child any more: nothing to wait for
    }
    return ended_;
}

bool ChildProcess::waitForEnd(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void ChildProcess::kill() {
    if (pid_ <= 0) return;
    // A group of its own goes whole: whatever the child started would
    // otherwise live on, holding our output open.
    if (!ended_) ::kill(ownGroup_ ? -pid_ : pid_, SIGKILL);
    // Blocks until the child is collected, so no zombie remains.
    reap(true);
    if (ownGroup_ && !groupEnded_) {
        ::kill(-pid_, SIGKILL);
        groupEnded_ = true;
        forgetGroup(pid_);
    }
}

// The limit applies to the write and to the wait separately: with 1000 it can take about 2000 ms
// before kill(), and a child that ends in time may add the 300 ms group grace.
void ChildProcess::finish(const std::string& lastLine, int milliseconds) {
    if (pid_ <= 0) return;
    if (!lastLine.empty()) writeLine(lastLine, milliseconds);
    closeInput();
    if (!waitForEnd(milliseconds)) {
        kill();
        return;
    }
    endGroup();
}

void ChildProcess::endGroup() {
    if (!ownGroup_ || groupEnded_) return;
    // The leader has been reaped by now; as a zombie it would still count as a member and use up
    // the whole grace period.
    if (groupExists(pid_)) {
        ::kill(-pid_, SIGTERM);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(GROUP_GRACE_MILLISECONDS);
        while (groupExists(pid_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(-pid_, SIGKILL);
    }
    groupEnded_ = true;
    forgetGroup(pid_);
}

std::string ChildProcess::endDescription() const {
    if (!ended_) return "running";
    if (WIFEXITED(status_)) return "exit status " + std::to_string(WEXITSTATUS(status_));
    if (WIFSIGNALED(status_)) {
        const int signal = WTERMSIG(status_);
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "ended";
}

} // namespace kelvo
