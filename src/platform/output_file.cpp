// The tools' outputs: where the file is (its folder held open, its last
// name looked at without following a link), whether it may be written,
// and writing it whole beside the old one, renamed over it.
#include "platform/output_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// A chain of links longer than this is refused, as the kernel refuses one.
constexpr int MOST_LINKS = 8;

std::mutex protectedMutex;
std::vector<std::pair<dev_t, ino_t>> protectedFiles;

bool isProtected(const struct stat& info) {
    const std::lock_guard<std::mutex> lock(protectedMutex);
    for (const auto& [device, inode] : protectedFiles)
        if (device == info.st_dev && inode == info.st_ino) return true;
    return false;
}

// Where the output goes: its folder, open, and its name there.
class Target {
  public:
    Target() = default;
    ~Target() { closeFolder(); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // "" when the file at `path` may be written, else why not.
    std::string locate(const std::string& path, int links = 0);
    // Writes the bytes whole under the name; with `keep` the new file
    // stays open (its descriptor returned through it).
    std::string write(const void* bytes, size_t count, int* keep);

  private:
    void closeFolder() {
        if (folder_ >= 0) close(folder_);
        folder_ = -1;
    }

    int folder_ = -1;
    std::string folderPath_;
    std::string name_;
    bool exists_ = false;
    mode_t permissions_ = 0;
};

std::string Target::locate(const std::string& path, int links) {
    closeFolder();
    // Step 1. The folder, held open, and the last name in it.
    const size_t slash = path.rfind('/');
    folderPath_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name_.empty() || name_ == "." || name_ == "..") return "a folder, not a file";
    folder_ = open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return std::strerror(errno);

    // Step 2. The name itself, a link not followed.
    struct stat info {};
    if (fstatat(folder_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return std::strerror(errno);
        if (links > 0) return "a symbolic link to nothing";
        exists_ = false;
        return "";
    }
    const uid_t user = geteuid();
    if (S_ISLNK(info.st_mode)) {
        // Step 3. A link of the user's own, followed to a file of the user's
        // own, each link on the way checked the same.
        if (info.st_uid != user) return "a symbolic link that another user owns";
        if (links == MOST_LINKS) return std::strerror(ELOOP);
        char text[PATH_MAX];
        const ssize_t length = readlinkat(folder_, name_.c_str(), text, sizeof text - 1);
        if (length <= 0) return std::strerror(length < 0 ? errno : EINVAL);
        text[length] = 0;
        const std::string named =
            text[0] == '/' ? std::string(text) : folderPath_ + "/" + std::string(text);
        const std::string problem = locate(named, links + 1);
        if (!problem.empty()) return problem;
        if (fstatat(folder_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return std::strerror(errno);
        if (info.st_uid != user) return "a symbolic link to another user's file";
        return "";
    }
    // Step 4. Only a regular file that may be written as it is.
    if (S_ISDIR(info.st_mode)) return "a folder, not a file";
    if (S_ISFIFO(info.st_mode)) return "a FIFO, not a file";
    if (S_ISSOCK(info.st_mode)) return "a socket, not a file";
    if (!S_ISREG(info.st_mode)) return "a device, not a file";
    if ((info.st_mode & 0222) == 0) return "read-only (nobody may write it)";
    if (isProtected(info)) return "the games file in use, not an output";
    if (user != 0 && faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0)
        return std::strerror(errno);
    exists_ = true;
    permissions_ = info.st_mode & 07777;
    return "";
}

std::string Target::write(const void* bytes, size_t count, int* keep) {
    // Step 1. A new file beside the old one, named as the game's temporary
    // files are (a killed process's is cleared away by the next save).
    const std::string temporary =
        name_ + "." + std::to_string(static_cast<long>(getpid())) + ".tmp";
    unlinkat(folder_, temporary.c_str(), 0);
    const int file = openat(folder_, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) return std::strerror(errno);
    // Step 2. The bytes, the permissions, on the disk.
    int error = 0;
    for (size_t done = 0; done < count && error == 0;) {
        const ssize_t wrote = ::write(file, static_cast<const char*>(bytes) + done, count - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0)
            error = wrote < 0 ? errno : EIO;
        else
            done += static_cast<size_t>(wrote);
    }
    if (error == 0 && exists_ && fchmod(file, permissions_) != 0) error = errno;
    if (error == 0 && fsync(file) != 0) error = errno;
    // Step 3. Renamed over the name, which is replaced as it is then (a link
    // put there meanwhile is replaced, never followed).
    if (error == 0 && renameat(folder_, temporary.c_str(), folder_, name_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        close(file);
        unlinkat(folder_, temporary.c_str(), 0);
        return std::strerror(error);
    }
    fsync(folder_);
    if (keep != nullptr)
        *keep = file;
    else
        close(file);
    return "";
}

} // namespace

void protectFromOutputs(const char* path) {
    struct stat info {};
    if (path == nullptr || stat(path, &info) != 0) return;
    const std::lock_guard<std::mutex> lock(protectedMutex);
    protectedFiles.emplace_back(info.st_dev, info.st_ino);
}

std::string replaceFileWhole(const std::string& path, const void* bytes, size_t count) {
    Target target;
    std::string problem = target.locate(path);
    if (problem.empty()) problem = target.write(bytes, count, nullptr);
    return problem;
}

std::string checkOutputPath(const std::string& path) {
    Target target;
    return target.locate(path);
}

int startOutputLog(const std::string& path, std::string& problem) {
    Target target;
    int descriptor = -1;
    problem = target.locate(path);
    if (problem.empty()) problem = target.write("", 0, &descriptor);
    if (!problem.empty()) return -1;
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_APPEND);
    return descriptor;
}

} // namespace kelvo
