// Making an empty games file: 500 never-written slots of 112 zero bytes,
// created new (an existing file is never touched) and flushed to the
// disk. kelvo-newgames makes one for a run folder, kelvo-games on
// `import --create`.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "files/game_file.h"

namespace kelvo {

// 0 when made, else the errno of what failed (EEXIST: the file exists).
// A file that could not be written whole is removed again.
inline int makeEmptyGamesFile(const char* path) {
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    static const uint8_t zeros[GAME_SLOT_COUNT * GAME_RECORD_SIZE] = {};
    size_t done = 0;
    int error = 0;
    while (done < sizeof zeros) {
        const ssize_t n = write(descriptor, zeros + done, sizeof zeros - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) unlink(path);
    return error;
}

} // namespace kelvo
