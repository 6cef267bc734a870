// The machine's side of the user's data folder: environment, home folder,
// the program's own location, and making, copying and creating files so
// that a crash at any moment leaves every file whole.
#include "platform/user_folder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvo {

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

// Writes all the bytes; false (errno set) when the system refused some.
bool writeAll(int descriptor, const uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = write(descriptor, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes a new file's name lasting: the folder's entry is flushed too.
void syncFolderOf(const std::string& path) {
    const int descriptor = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

// The name a file is written under before it takes its own: beside it, and
// named as the saves of the game name theirs, so that the game clears away
// one that a killed process left.
std::string temporaryBeside(const std::string& path) {
    return path + "." + std::to_string(static_cast<long>(getpid())) + ".tmp";
}

// A new file at `path` holding the bytes, flushed to the disk; with
// `modified` >= 0 it gets that modification time. Returns 0 or the errno.
int writeNewFile(const std::string& path, const uint8_t* bytes, size_t count,
                 const struct timespec* modified) {
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    int error = writeAll(descriptor, bytes, count) ? 0 : errno;
    if (error == 0 && modified != nullptr) {
        const struct timespec times[2] = {{0, UTIME_NOW}, *modified};
        if (futimens(descriptor, times) != 0) error = errno;
    }
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) unlink(path.c_str());
    return error;
}

// A temporary file of this process beside `path`, left by an earlier
// attempt, is in the way of the next: it goes first.
std::string freshTemporaryBeside(const std::string& path) {
    const std::string temporary = temporaryBeside(path);
    unlink(temporary.c_str());
    return temporary;
}

// Puts the bytes at `target` in one step: a new file beside it (with the
// modification time and the permissions when given), flushed to the disk,
// then renamed over it.
std::string writeBesideAndRename(const std::string& target, const uint8_t* bytes, size_t count,
                                 const struct timespec* modified, const mode_t* permissions) {
    const std::string temporary = freshTemporaryBeside(target);
    const int error = writeNewFile(temporary, bytes, count, modified);
    if (error != 0) return reason(error);
    if ((permissions != nullptr && chmod(temporary.c_str(), *permissions) != 0) ||
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int placeError = errno;
        unlink(temporary.c_str());
        return reason(placeError);
    }
    syncFolderOf(target);
    return "";
}

} // namespace

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string homeFolder() {
    std::string home = environmentValue("HOME");
    if (!home.empty()) return home;
    const struct passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
    return home;
}

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    path[length] = 0;
    return folderOf(path);
}

bool pathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int64_t modificationTime(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

std::string makeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return reason(ENOENT);
    // Each folder from the top down: the first missing one is made, then
    // every one below it.
    size_t end = 0;
    while (end != std::string::npos) {
        end = path.find('/', end + 1);
        const std::string folder = path.substr(0, end);
        if (folder.empty() || folder.back() == '/') continue;
        if (mkdir(folder.c_str(), mode) == 0) continue;
        const int error = errno;
        if (error != EEXIST) return reason(error);
        if (!isFolder(folder)) return reason(ENOTDIR);
    }
    return "";
}

std::string checkOwnFolder(const std::string& path) {
    const uid_t user = geteuid();
    // Step 1. Every link on the way, as it is named.
    size_t end = 0;
    while (end != std::string::npos) {
        end = path.find('/', end + 1);
        const std::string part = path.substr(0, end);
        if (part.empty() || part.back() == '/') continue;
        struct stat info {};
        if (lstat(part.c_str(), &info) != 0) return reason(errno);
        if (S_ISLNK(info.st_mode) && info.st_uid != user && info.st_uid != 0)
            return "reached through " + part + ", a symbolic link that another user owns";
    }
    // Step 2. The folder itself.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return reason(errno);
    if (!S_ISDIR(info.st_mode)) return reason(ENOTDIR);
    if (info.st_uid != user) return "the folder belongs to another user";
    return "";
}

std::string checkFolderWritable(const std::string& path) {
    if (access(path.c_str(), W_OK | X_OK) != 0) return reason(errno);
    return "";
}

std::string copyFileWhole(const std::string& from, const std::string& to) {
    // Step 1. The whole source, which must be a regular file.
    // Never waiting on a FIFO in its place.
    const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source < 0) return reason(errno);
    struct stat status {};
    int statusError = fstat(source, &status) != 0 ? errno : 0;
    if (statusError == 0 && !S_ISREG(status.st_mode))
        statusError = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    if (statusError != 0) {
        close(source);
        return reason(statusError);
    }
    std::vector<uint8_t> bytes;
    uint8_t piece[65536];
    for (;;) {
        const ssize_t n = read(source, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(source);
            return reason(error);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), piece, piece + n);
    }
    close(source);

    // Step 2. The copy beside the target, with the source's time, then
    // renamed over the target in one step.
    return writeBesideAndRename(to, bytes.data(), bytes.size(), &status.st_mtim, nullptr);
}

std::string createFileOnce(const std::string& path, const void* bytes, size_t count) {
    if (pathExists(path)) return "";
    // The whole file under a temporary name, then linked to its own name,
    // which fails (leaving what is there) when the name was taken meanwhile.
    const std::string temporary = freshTemporaryBeside(path);
    int error = writeNewFile(temporary, static_cast<const uint8_t*>(bytes), count, nullptr);
    if (error != 0) return reason(error);
    if (link(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        if (error != EEXIST) {
            // A file system without hard links: the file made directly,
            // never over an existing one.
            error = writeNewFile(path, static_cast<const uint8_t*>(bytes), count, nullptr);
        }
        if (error == EEXIST) error = 0;
    }
    unlink(temporary.c_str());
    if (error != 0) return reason(error);
    syncFolderOf(path);
    return "";
}

std::string enterFolder(const std::string& path) {
    if (chdir(path.c_str()) != 0) return reason(errno);
    return "";
}

} // namespace kelvo
