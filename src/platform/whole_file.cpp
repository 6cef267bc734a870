// Reading through DiskFile, which opens regular files only and never
// waits on a FIFO.
#include "platform/whole_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#include "platform/disk_file.h"

namespace kelvo {

std::string readWholeFile(const std::string& path, std::string& bytes, size_t most) {
    bytes.clear();
    DiskFile file;
    if (!file.openForReading(path.c_str()))
        return file.wasMissing() ? "no such file" : "not a regular file that can be read";
    const int64_t size = file.size();
    if (size < 0) return "cannot tell its size";
    // Checked before the resize below, so an oversized file allocates nothing; exactly `most`
    // bytes still pass.
    if (static_cast<uint64_t>(size) > most) return "longer than " + std::to_string(most) + " bytes";
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        // A read may give less than asked: with 10 bytes wanted and 4 got, the next asks for 6 at
        // offset 4.
        const int64_t got =
            file.readAt(static_cast<int64_t>(done), &bytes[done], bytes.size() - done);
        if (got < 0) return std::strerror(errno);
        if (got == 0) break; // it shrank meanwhile
        done += static_cast<size_t>(got);
    }
    // Cuts the zeros that the first resize left beyond the last byte read.
    bytes.resize(done);
    return "";
}

std::string currentFolder() {
    char path[PATH_MAX];
    // A path too long for the buffer makes getcwd fail and so gives "" too.
    return getcwd(path, sizeof path) == nullptr ? "" : path;
}

} // namespace kelvo
