// The calendar clock and the free memory as the operating system reports
// them.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/sysinfo.h>

#include "platform/backend.h"

namespace kelvo {

int32_t systemCalendarSeconds() {
    return static_cast<int32_t>(std::time(nullptr));
}

int64_t systemFreeMemoryBytes() {
    // MemAvailable counts what can be had without swapping, page cache
    // included; it is the honest answer to "is there room for us".
    if (std::FILE* file = std::fopen("/proc/meminfo", "r")) {
        char line[128];
        long long kilobytes = -1;
        while (std::fgets(line, sizeof line, file) != nullptr) {
            if (std::sscanf(line, "MemAvailable: %lld kB", &kilobytes) == 1) break;
        }
        std::fclose(file);
        if (kilobytes >= 0) return static_cast<int64_t>(kilobytes) * 1024;
    }
    struct sysinfo info;
    if (sysinfo(&info) == 0) return static_cast<int64_t>(info.freeram) * info.mem_unit;
    return 0;
}

} // namespace kelvo
