// The shared transposition table (see hash_table.h).
//
// Data word of a slot, bit by bit:
//   0-7    lower bound + 64
//   8-15   upper bound + 64
//   16-23  depth (empty squares searched)
//   24-31  best move (0-63, 64 none)
//   32-39  date: the search that stored it (1-255, 0 an empty slot)
//   40-47  cost: bit length of the nodes searched below it
#include "analysis/hash_table.h"

#include <bit>
#include <new>

#include "platform/large_memory.h"

namespace kelvo::analysis {

namespace {

uint64_t pack(const TableEntry& entry, uint8_t date, int cost) {
    return static_cast<uint64_t>(entry.lower + 64) | static_cast<uint64_t>(entry.upper + 64) << 8 |
           static_cast<uint64_t>(entry.depth) << 16 | static_cast<uint64_t>(entry.move) << 24 |
           static_cast<uint64_t>(date) << 32 | static_cast<uint64_t>(cost) << 40;
}

TableEntry unpack(uint64_t data) {
    TableEntry entry;
    entry.lower = static_cast<int>(data & 0xFF) - 64;
    entry.upper = static_cast<int>(data >> 8 & 0xFF) - 64;
    entry.depth = static_cast<int>(data >> 16 & 0xFF);
    entry.move = static_cast<int>(data >> 24 & 0xFF);
    return entry;
}

// What keeping a slot is worth: entries of the current search first, then
// by depth, then by cost.
int worth(uint64_t data, uint8_t date) {
    const int current = static_cast<int>(data >> 32 & 0xFF) == date;
    const int depth = static_cast<int>(data >> 16 & 0xFF);
    const int cost = static_cast<int>(data >> 40 & 0xFF);
    return current << 16 | depth << 8 | cost;
}

} // namespace

HashTable::HashTable(size_t mebibytes) {
    const size_t wanted = mebibytes * 1024 * 1024 / sizeof(Bucket);
    buckets_ = wanted < 1 ? 1 : std::bit_floor(wanted);
    void* memory = allocateLarge(bytes());
    if (memory == nullptr) throw std::bad_alloc();
    // The memory comes zeroed: every slot empty.
    table_ = static_cast<Bucket*>(memory);
    for (size_t i = 0; i < buckets_; ++i) new (&table_[i]) Bucket();
}

HashTable::~HashTable() {
    releaseLarge(table_, bytes());
}

void HashTable::clear() {
    for (size_t i = 0; i < buckets_; ++i)
        for (Slot& slot : table_[i].slot) {
            slot.ownCheck.store(0, std::memory_order_relaxed);
            slot.opponentCheck.store(0, std::memory_order_relaxed);
            slot.data.store(0, std::memory_order_relaxed);
        }
    date_ = 1;
}

void HashTable::startSearch() {
    // Dates run 1..255; when they wrap, the old dates would look new again.
    if (date_ == 255)
        clear();
    else
        ++date_;
}

bool HashTable::probe(Bitboard own, Bitboard opponent, uint64_t hash, TableEntry& entry) const {
    const Bucket& bucket = table_[hash & (buckets_ - 1)];
    for (const Slot& slot : bucket.slot) {
        const uint64_t data = slot.data.load(std::memory_order_relaxed);
        if ((slot.ownCheck.load(std::memory_order_relaxed) ^ data) == own &&
            (slot.opponentCheck.load(std::memory_order_relaxed) ^ data) == opponent && data != 0) {
            entry = unpack(data);
            return true;
        }
    }
    return false;
}

void HashTable::store(Bitboard own, Bitboard opponent, uint64_t hash, const TableEntry& entry,
                      uint64_t nodes) {
    Bucket& bucket = table_[hash & (buckets_ - 1)];
    const int cost = std::bit_width(nodes);
    // Step 1. The same position: bounds of the same depth are narrowed,
    // a deeper search replaces a shallower one, a shallower one is dropped.
    Slot* target = nullptr;
    TableEntry merged = entry;
    for (Slot& slot : bucket.slot) {
        const uint64_t data = slot.data.load(std::memory_order_relaxed);
        if ((slot.ownCheck.load(std::memory_order_relaxed) ^ data) != own ||
            (slot.opponentCheck.load(std::memory_order_relaxed) ^ data) != opponent || data == 0)
            continue;
        const TableEntry old = unpack(data);
        if (old.depth > entry.depth) return;
        if (old.depth == entry.depth) {
            if (old.lower > merged.lower) merged.lower = old.lower;
            if (old.upper < merged.upper) merged.upper = old.upper;
            // Bounds from two searches of a changing window can only
            // disagree when one was cut short; keep the newer then.
            if (merged.lower > merged.upper) merged = entry;
            if (merged.move == 64) merged.move = old.move;
        }
        target = &slot;
        break;
    }
    // Step 2. Otherwise the slot of an older search, else the one of the
    // shallower search, else the one that cost fewer nodes.
    if (target == nullptr) {
        const uint64_t first = bucket.slot[0].data.load(std::memory_order_relaxed);
        const uint64_t second = bucket.slot[1].data.load(std::memory_order_relaxed);
        target = &bucket.slot[worth(first, date_) <= worth(second, date_) ? 0 : 1];
    }
    const uint64_t data = pack(merged, date_, cost);
    target->data.store(data, std::memory_order_relaxed);
    target->ownCheck.store(own ^ data, std::memory_order_relaxed);
    target->opponentCheck.store(opponent ^ data, std::memory_order_relaxed);
}

} // namespace kelvo::analysis
