// posix_spawnp on two pipes read by poll until both close, then waitpid.
#include "platform/command_run.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Runs a program to its end in one blocking call and hands back its exit status and its two output
// streams, kept apart. A failure before the child exists leaves started false and puts the reason
// in problem. Once it runs, its output is drained first and the child reaped after. A small helper
// beside it pauses the calling thread.
extern char** environ;

namespace kelvo {

CommandResult runCommand(const std::vector<std::string>& arguments) {
    CommandResult result;
    if (arguments.empty()) {
        result.problem = "no program named";
        return result;
    }
    // Step 1. The pipes, and the child on them.
    int out[2], err[2];
    // The child's dup2 copies on 1 and 2 lose the close-on-exec flag; the pipe descriptors
    // themselves vanish at exec.
    if (pipe2(out, O_CLOEXEC) != 0) {
        result.problem = std::strerror(errno);
        return result;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        result.problem = std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns its error number instead of setting errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output and the
    // loop below would not finish.
    close(out[1]);
    close(err[1]);
    if (error != 0) {
        close(out[0]);
        close(err[0]);
        result.problem = arguments[0] + ": " + std::strerror(error);
        return result;
    }
    result.started = true;
    // Step 2. Both outputs to their ends.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // Both are drained together: a child blocked on one full pipe would never close the other.
    std::string* texts[2] = {&result.output, &result.errors};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips a negative descriptor and sets its revents to 0.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    // Step 3. How it ended.
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    // Exit status 3 gives 3; death by SIGKILL (9) gives 137.
    if (got == pid)
        result.status = WIFEXITED(status)     ? WEXITSTATUS(status)
                        : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                              : -1;
    return result;
}

void sleepMilliseconds(int milliseconds) {
    // 1500 becomes 1 s and 500000000 ns, as tv_nsec must stay below one second.
    const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
}

} // namespace kelvo
