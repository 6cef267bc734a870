// The journal's bytes, field by field; the layout is in journal.h:
//    0 marker   8 device   16 inode   24 size before   32 size after
//   40 n        44 ranges (8 offset, 4 length, before, after)   end: FNV-1a
#include "files/journal.h"

#include <cstring>
#include <limits>

namespace kelvo {

namespace {

constexpr char MARKER[8] = {'K', 'E', 'L', 'V', 'O', 'J', 'N', 'L'};
// 8 marker bytes, four 8-byte fields and the 4-byte range count: 8 + 32 + 4 = 44.
constexpr size_t HEADER_SIZE = 44;
constexpr size_t RANGE_HEADER_SIZE = 12;
constexpr size_t CHECKSUM_SIZE = 8;

// The product wraps modulo 2^64, as unsigned arithmetic does and as the hash needs.
uint64_t fnv1a(const uint8_t* bytes, size_t count) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Shifts put the low byte first whatever the host's byte order: 300 in width 4 becomes 2C 01 00
// 00. Bytes above the width are dropped, so callers check limits first.
void put(std::vector<uint8_t>& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t get(const uint8_t* bytes, int width) {
    uint64_t value = 0;
    // Widened before the shift, because a byte promotes to int and shifting that by 32 or more is
    // undefined.
    for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

// Whether the ranges fit the layout: counts and lengths within their
// limits, offsets not negative, in order and apart.
bool soundRanges(const std::vector<JournalRange>& ranges) {
    if (ranges.empty() || ranges.size() > static_cast<size_t>(MAX_JOURNAL_RANGES)) return false;
    // Starting at 0 makes the order test below refuse a negative first offset too.
    int64_t end = 0;
    for (const JournalRange& range : ranges) {
        const size_t length = range.before.size();
        if (length == 0 || length > MAX_JOURNAL_RANGE || range.after.size() != length) return false;
        // Ranges may touch: after offset 0, length 4, the next may start at 4 but not at 3.
        if (range.offset < end) return false;
        // Tested before the sum below, since signed overflow is undefined.
        if (range.offset > std::numeric_limits<int64_t>::max() - static_cast<int64_t>(length))
            return false;
        end = range.offset + static_cast<int64_t>(length);
    }
    return true;
}

} // namespace

std::vector<uint8_t> encodeJournal(const Journal& journal) {
    if (!soundRanges(journal.ranges) || journal.sizeBefore < 0 || journal.sizeAfter < 0) return {};
    std::vector<uint8_t> out(MARKER, MARKER + sizeof MARKER);
    put(out, journal.device, 8);
    put(out, journal.inode, 8);
    put(out, static_cast<uint64_t>(journal.sizeBefore), 8);
    put(out, static_cast<uint64_t>(journal.sizeAfter), 8);
    put(out, journal.ranges.size(), 4);
    for (const JournalRange& range : journal.ranges) {
        put(out, static_cast<uint64_t>(range.offset), 8);
        put(out, range.before.size(), 4);
        out.insert(out.end(), range.before.begin(), range.before.end());
        out.insert(out.end(), range.after.begin(), range.after.end());
    }
    // The limits on single ranges do not bound the total: eight of 65536 bytes, stored twice,
    // already fill 1 << 20 without any headers.
    if (out.size() + CHECKSUM_SIZE > MAX_JOURNAL_BYTES) return {};
    put(out, fnv1a(out.data(), out.size()), 8);
    return out;
}

bool decodeJournal(const uint8_t* bytes, size_t count, Journal& journal) {
    // Step 1. Marker, length and checksum: only a whole journal counts.
    if (count < HEADER_SIZE + CHECKSUM_SIZE || count > MAX_JOURNAL_BYTES) return false;
    if (std::memcmp(bytes, MARKER, sizeof MARKER) != 0) return false;
    const size_t body = count - CHECKSUM_SIZE;
    // The sum covers marker and header as well, so no field is used before it matches.
    if (get(bytes + body, 8) != fnv1a(bytes, body)) return false;
    // Step 2. The header.
    Journal read;
    read.device = get(bytes + 8, 8);
    read.inode = get(bytes + 16, 8);
    read.sizeBefore = static_cast<int64_t>(get(bytes + 24, 8));
    read.sizeAfter = static_cast<int64_t>(get(bytes + 32, 8));
    const uint64_t ranges = get(bytes + 40, 4);
    // A stored size with its top bit set has become negative in the cast.
    if (read.sizeBefore < 0 || read.sizeAfter < 0 || ranges == 0 ||
        ranges > static_cast<uint64_t>(MAX_JOURNAL_RANGES))
        return false;
    // Step 3. The ranges, each wholly inside the body.
    size_t at = HEADER_SIZE;
    for (uint64_t i = 0; i < ranges; ++i) {
        // `at` never passes `body`, so this unsigned subtraction cannot wrap.
        if (body - at < RANGE_HEADER_SIZE) return false;
        JournalRange range;
        range.offset = static_cast<int64_t>(get(bytes + at, 8));
        const uint64_t length = get(bytes + at + 8, 4);
        at += RANGE_HEADER_SIZE;
        // Both copies must fit, hence the half: 9 bytes left allow a length of 4 at most.
        if (length == 0 || length > MAX_JOURNAL_RANGE || (body - at) / 2 < length) return false;
        range.before.assign(bytes + at, bytes + at + length);
        range.after.assign(bytes + at + length, bytes + at + 2 * length);
        at += 2 * length;
        read.ranges.push_back(std::move(range));
    }
    // Bytes left over between the last range and the checksum also refuse the journal.
    if (at != body || !soundRanges(read.ranges)) return false;
    // Assigned only here, so the caller's journal is unchanged on every false.
    journal = std::move(read);
    return true;
}

} // namespace kelvo
