// A second user for the tests of shared folders and other users' files:
// "nobody" when the tests run as root, who may act as anyone; none
// otherwise, and those tests skip.
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace kelvo {

uint32_t secondUser() {
    if (geteuid() != 0) return 0;
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr && nobody->pw_uid != 0 ? nobody->pw_uid : 0;
}

bool runAs(uint32_t user, const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const passwd* entry = getpwuid(user);
        const gid_t group = entry != nullptr ? entry->pw_gid : user;
        if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0) _exit(2);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kelvo
