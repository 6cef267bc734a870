// Fuzzes the rollback journal: arbitrary bytes as a journal left beside
// the games file. Bytes that decode encode to the same bytes again. Then
// the bytes get a right checksum (random bytes rarely have one) and the
// journal (made one of this file when it decodes, as it is otherwise)
// is left beside a games file in which a prefix of its ranges has landed,
// and the next reader sees it settled, the file and the journal left as
// they are: where every range had landed the save is kept, otherwise every
// range holds its bytes from before and the file its length from before;
// no byte outside the ranges changes.
#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/game_file.h"
#include "files/in_place_save.h"
#include "files/journal.h"
#include "fuzz_support.h"

namespace kelvo {

namespace {

using Bytes = std::vector<uint8_t>;

// Journals that stay within this are settled; larger ones only decoded.
constexpr int64_t SETTLED_SIZE = LARGEST_SAVED_FILE;

Bytes readAll(const char* name) {
    Bytes bytes;
    if (FILE* file = std::fopen(name, "rb")) {
        for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    return bytes;
}

bool holds(const Bytes& file, int64_t offset, const Bytes& bytes, size_t length) {
    return offset >= 0 && static_cast<uint64_t>(offset) + length <= file.size() &&
           std::equal(bytes.begin(), bytes.begin() + static_cast<long>(length),
                      file.begin() + offset);
}

// The bytes with the journal's checksum of all but their last 8 in those 8.
Bytes sealed(const uint8_t* data, size_t size) {
    Bytes bytes(data, data + size);
    if (size < 8) return bytes;
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i + 8 < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    for (int i = 0; i < 8; ++i) bytes[size - 8 + i] = static_cast<uint8_t>(hash >> (8 * i));
    return bytes;
}

bool small(const Journal& journal) {
    if (journal.sizeBefore > SETTLED_SIZE || journal.sizeAfter > SETTLED_SIZE) return false;
    for (const JournalRange& range : journal.ranges)
        if (range.offset + static_cast<int64_t>(range.after.size()) > SETTLED_SIZE) return false;
    return true;
}

} // namespace

} // namespace kelvo

using namespace kelvo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Step 1. The decoder alone: what it accepts is one journal exactly.
    Journal journal;
    if (decodeJournal(data, size, journal))
        FUZZ_CHECK(encodeJournal(journal) == Bytes(data, data + size));
    const Bytes input = sealed(data, size);
    const bool decoded = decodeJournal(input.data(), input.size(), journal);
    if (decoded) FUZZ_CHECK(encodeJournal(journal) == input);
    if (decoded && !small(journal)) return 0;

    // Step 2. The games file before the cut save: its length from before,
    // a pattern of bytes; then the prefix of the ranges that landed (the
    // device field's low byte says how many).
    const int64_t before = decoded ? journal.sizeBefore : 8192;
    Bytes file(static_cast<size_t>(before));
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7 % 251);
    const size_t landedRanges = decoded ? journal.device % (journal.ranges.size() + 1) : 0;
    for (size_t r = 0; r < landedRanges; ++r) {
        const JournalRange& range = journal.ranges[r];
        const size_t end = static_cast<size_t>(range.offset) + range.after.size();
        if (file.size() < end) file.resize(end, 0);
        std::copy(range.after.begin(), range.after.end(), file.begin() + range.offset);
    }
    writeFuzzFile("SOLK.PAR", file.data(), file.size());

    // Step 3. The journal beside it, of this process (so of a save that is
    // over), made one of this file when it decodes.
    const std::string name = "SOLK.PAR." + std::to_string(getpid()) + ".tmp";
    if (decoded) {
        struct stat info {};
        stat("SOLK.PAR", &info);
        journal.device = info.st_dev;
        journal.inode = info.st_ino;
        const Bytes bytes = encodeJournal(journal);
        writeFuzzFile(name.c_str(), bytes.data(), bytes.size());
    } else {
        writeFuzzFile(name.c_str(), input.data(), input.size());
    }

    // Step 4. A reader sees the file as settled, and changes nothing.
    chmod(name.c_str(), 0600);
    FILE* games = openGameFileAt("SOLK.PAR");
    FUZZ_CHECK(games != nullptr);
    Bytes now;
    for (int c; (c = std::fgetc(games)) != EOF;) now.push_back(static_cast<uint8_t>(c));
    std::fclose(games);
    FUZZ_CHECK(access(name.c_str(), F_OK) == 0);
    FUZZ_CHECK(readAll("SOLK.PAR") == file);
    if (!decoded) {
        FUZZ_CHECK(now == file);
        return 0;
    }
    bool allLanded = true;
    for (const JournalRange& range : journal.ranges)
        allLanded = allLanded && holds(file, range.offset, range.after, range.after.size());
    int64_t written = static_cast<int64_t>(file.size());
    for (const JournalRange& range : journal.ranges) {
        const size_t held = static_cast<size_t>(std::clamp<int64_t>(
            journal.sizeBefore - range.offset, 0, static_cast<int64_t>(range.before.size())));
        if (allLanded) {
            FUZZ_CHECK(holds(now, range.offset, range.after, range.after.size()) ||
                       range.offset + static_cast<int64_t>(range.after.size()) > journal.sizeAfter);
        } else {
            if (held == 0) continue;
            FUZZ_CHECK(holds(now, range.offset, range.before, held));
            written = std::max(written, range.offset + static_cast<int64_t>(held));
        }
    }
    const int64_t length =
        allLanded ? std::min<int64_t>(static_cast<int64_t>(file.size()), journal.sizeAfter)
        : static_cast<int64_t>(file.size()) > journal.sizeBefore ? journal.sizeBefore
                                                                 : written;
    FUZZ_CHECK(static_cast<int64_t>(now.size()) == length);
    // Step 5. Outside the ranges, the bytes of before (zero where the file
    // did not reach).
    for (int64_t i = 0; i < length; ++i) {
        bool inRange = false;
        for (const JournalRange& range : journal.ranges)
            inRange = inRange || (i >= range.offset &&
                                  i < range.offset + static_cast<int64_t>(range.after.size()));
        if (inRange) continue;
        const uint8_t old = i < static_cast<int64_t>(file.size()) ? file[i] : 0;
        FUZZ_CHECK(now[i] == old);
    }
    return 0;
}
