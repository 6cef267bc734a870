// The browser's folder of SOLK.* files. The page mounts it (IndexedDB
// behind an in-memory file system) and loads it before the program starts;
// the backend writes it back whenever a file of it changed, so that what
// was saved survives closing the tab. The shipped data files are embedded
// in the program and copied in where the folder lacks them.
#pragma once

#include <string>

namespace kelvo {

// Where the page mounts the kept folder, and where the build embeds the
// shipped data files.
constexpr const char* WEB_FOLDER = "/kelvo";
constexpr const char* WEB_SHIPPED_FOLDER = "/shipped";

class WebFolder {
  public:
    // Makes the folder the current directory and copies in each shipped
    // file that it lacks or holds in another version. False when the
    // folder cannot be entered.
    bool enter();
    // Whether a file of the folder was made, changed, replaced or removed
    // since the last markWritten.
    bool changed() const { return signature() != written_; }
    void markWritten() { written_ = signature(); }

  private:
    // Names, inode numbers, sizes and times of the folder's files, in name
    // order: a file replaced by renaming gets a new inode even within the
    // clock's resolution.
    std::string signature() const;

    std::string written_;
};

} // namespace kelvo
