// The rollback journal of a save in place: the bytes of the ranges a save
// changes, as they were and as they will be. It is written beside the file
// and flushed to the disk before the file is touched, and removed once the
// save is on the disk; a journal left behind (the saver was killed, the
// power failed) tells the next saver whether that save landed whole or
// must be undone.
//
// Layout (little-endian), in "<file>.<pid>.tmp" beside the file:
//    0   8  "KELVOJNL"
//    8   8  device of the file
//   16   8  inode of the file
//   24   8  size of the file before the save
//   32   8  size of the file after the save
//   40   4  number of ranges n, 1..MAX_JOURNAL_RANGES
//   44      n ranges in increasing order, none overlapping the next:
//           8 offset, 4 length L (1..MAX_JOURNAL_RANGE), L bytes before
//           (zero where the file did not reach), L bytes after
//  end   8  FNV-1a (64 bits) of every byte before it
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

constexpr int MAX_JOURNAL_RANGES = 1000;
constexpr size_t MAX_JOURNAL_RANGE = 65536;
constexpr size_t MAX_JOURNAL_BYTES = 1 << 20;

struct JournalRange {
    int64_t offset = 0;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after; // as long as before
};

struct Journal {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t sizeBefore = 0;
    int64_t sizeAfter = 0;
    std::vector<JournalRange> ranges;
};

// Empty when the journal breaks the layout's limits.
std::vector<uint8_t> encodeJournal(const Journal& journal);
// False for anything that is not one whole journal: wrong length, marker,
// counts, order or checksum (a journal cut while being written).
bool decodeJournal(const uint8_t* bytes, size_t count, Journal& journal);

} // namespace kelvo
