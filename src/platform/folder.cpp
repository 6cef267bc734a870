// The folder beside a file: its names, removing and flushing, the sticky
// bit's rule for removing, another user's right to write a file, and
// whether a process still runs.
#include "platform/folder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvo {

namespace {

// The folder part of a path: "." for a bare name, "/" for "/name".
std::string folderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) return ".";
    if (slash == path) return "/";
    return std::string(path, slash);
}

const char* lastName(const char* path) {
    // A path that ends in a slash gives an empty name.
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? path : slash + 1;
}

// Checks the primary group from the user's passwd entry, then the full group list. An unknown user
// is in no group.
bool inGroup(uint32_t user, uint32_t group) {
#ifdef __EMSCRIPTEN__
    // The browser's folder has one user and no groups to speak of.
    (void)user;
    (void)group;
    return false;
#else
    char buffer[4096];
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user that does not exist is reported as success with found null, so both are tested. The
    // entry's strings live in buffer, which must outlast the uses of pw_name.
    if (getpwuid_r(user, &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr) {
        return false;
    }
    if (found->pw_gid == group) return true;
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    // When 64 slots are too few the call fails and stores the number needed in count: with 70
    // groups the vector grows to 70 and the second call fills it.
    if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<size_t>(count));
        if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
    }
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<size_t>(i)] == group) return true;
    return false;
#endif
}

} // namespace

// "saves/a.dat" with "b" gives "saves/b"; the root is handled apart so that "/a" gives "/b" and
// not "//b".
std::string pathBeside(const char* path, const char* name) {
    if (std::strchr(path, '/') == nullptr) return name;
    const std::string folder = folderOf(path);
    return folder == "/" ? "/" + std::string(name) : folder + "/" + name;
}

void forEachNameBeside(const char* path, const std::function<void(const char* name)>& visit) {
    const char* base = lastName(path);
    const size_t length = std::strlen(base);
    // Step 1. The names first, so that the visitor may remove what it sees.
    std::vector<std::string> names;
    DIR* folder = opendir(folderOf(path).c_str());
    if (folder == nullptr) return;
    while (const dirent* entry = readdir(folder)) {
        // For "a.dat" this takes "a.dat.tmp" but neither "a.dat" itself nor "a.database". Equal
        // prefixes mean d_name has at least length characters, so the index stays inside it.
        if (std::strncmp(entry->d_name, base, length) == 0 && entry->d_name[length] == '.')
            names.emplace_back(entry->d_name);
    }
    closedir(folder);
    // Step 2. Each of them.
    for (const std::string& name : names) visit(name.c_str());
}

bool removeFile(const char* path) {
    return unlink(path) == 0;
}

// lstat does not follow links, so a symbolic link counts as OTHER. Errors besides ENOENT do too,
// so an unreadable path is not taken for a free name. identity is filled only for REGULAR.
NameKind lookAtName(const char* path, FileIdentity& identity) {
    struct stat info {};
    if (lstat(path, &info) != 0) return errno == ENOENT ? NameKind::MISSING : NameKind::OTHER;
    if (!S_ISREG(info.st_mode)) return NameKind::OTHER;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.owner = info.st_uid;
    identity.group = info.st_gid;
    identity.mode = info.st_mode & 07777;
    identity.links = info.st_nlink;
    return NameKind::REGULAR;
}

// A name created or removed is an entry of the folder, which needs its own fsync to reach the
// disk. Failure is not reported.
void syncFolderOf(const char* path) {
    const int descriptor = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    while (fsync(descriptor) != 0 && errno == EINTR) {
    }
    close(descriptor);
}

bool mayRemoveBeside(const char* path, uint32_t owner) {
    const std::string folder = folderOf(path);
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) return false;
    const uid_t user = geteuid();
    if (user == 0) return true;
    // AT_EACCESS tests the effective user, the same one geteuid gives; the default would test the
    // real user.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    // In a sticky folder such as one with mode 1777, write permission is not enough: the user must
    // own the file or the folder.
    return (info.st_mode & S_ISVTX) == 0 || owner == user || info.st_uid == user;
}

// The first class that fits decides alone, as in the kernel: with mode 0060 the owner is refused
// even when in the file's group.
bool userMayWrite(uint32_t user, const FileIdentity& file) {
    if (user == 0) return true;
    if (user == file.owner) return (file.mode & 0200) != 0;
    if (inGroup(user, file.group)) return (file.mode & 0020) != 0;
    return (file.mode & 0002) != 0;
}

int64_t currentProcessId() {
    return getpid();
}

bool processExists(int64_t id) {
    // kill takes 0 and negative ids as process groups, and an id too large for pid_t would be cut
    // to another process's.
    if (id <= 0 || static_cast<pid_t>(id) != id) return false;
    // Signal 0 only checks. EPERM means the process exists but belongs to someone else, so only
    // ESRCH counts as gone.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

} // namespace kelvo
