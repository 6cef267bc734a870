// The browser's folder: entering it with the shipped files in place, and
// telling when it must be written back.
#include "platform/web_folder.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvo {

namespace {

// The data files the program ships; it only reads them.
constexpr const char* SHIPPED_FILES[] = {"SOLK.BIB", "SOLK.OVR"};

bool readWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Replaces `name` in the current directory by the bytes, through a
// temporary file renamed over it, so that a failure leaves the old file.
bool replaceWhole(const std::string& name, const std::string& bytes) {
    const std::string temporary = name + ".shipped.tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), name.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

bool WebFolder::enter() {
    if (chdir(WEB_FOLDER) != 0) return false;
    for (const char* name : SHIPPED_FILES) {
        std::string shipped, kept;
        if (!readWhole(std::string(WEB_SHIPPED_FOLDER) + "/" + name, shipped)) continue;
        if (readWhole(name, kept) && kept == shipped) continue;
        // A data file that cannot be stored is not an error: the program
        // starts without it, as it does without the file.
        replaceWhole(name, shipped);
    }
    return true;
}

std::string WebFolder::signature() const {
    std::vector<std::string> entries;
    if (DIR* folder = opendir(".")) {
        while (const dirent* entry = readdir(folder)) {
            struct stat status {};
            if (stat(entry->d_name, &status) != 0 || !S_ISREG(status.st_mode)) continue;
            char line[160];
            std::snprintf(line, sizeof line, " %llu %lld %lld.%09ld\n",
                          static_cast<unsigned long long>(status.st_ino),
                          static_cast<long long>(status.st_size),
                          static_cast<long long>(status.st_mtim.tv_sec), status.st_mtim.tv_nsec);
            entries.push_back(entry->d_name + std::string(line));
        }
        closedir(folder);
    }
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const std::string& entry : entries) all += entry;
    return all;
}

} // namespace kelvo
