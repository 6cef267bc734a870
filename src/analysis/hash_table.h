// The transposition table the solver's threads share. A slot keeps the
// whole position it was stored for, so a hit is always the same position
// (verified keys, not a hash of it). The two words of the position are
// stored mixed with the data word (x ^ data), so that a slot half-written
// by one thread while another reads it fails the check instead of
// answering for the wrong position; that keeps the table free of locks.
//
// Slots come in buckets of two on one cache line. A new entry replaces the
// same position's, else the bucket's entry from an older search, else the
// one that cost fewer nodes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "analysis/bitboard.h"

namespace kelvo::analysis {

// What the table knows of a position: the score lies within
// [lower, upper] (both in -64..64) for a search of `depth` empty squares,
// and `move` was the best move found (PASS: none).
struct TableEntry {
    int lower = -64;
    int upper = 64;
    int depth = 0;
    int move = 64;
};

class HashTable {
  public:
    // A table of at most `mebibytes` MiB (rounded down to a power of two
    // of buckets, at least one bucket); std::bad_alloc when the system
    // has not the memory.
    explicit HashTable(size_t mebibytes);
    ~HashTable();
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    // Forgets everything.
    void clear();
    // Marks the start of a new search: what older searches stored stays
    // usable but is replaced first.
    void startSearch();
    size_t bytes() const { return buckets_ * sizeof(Bucket); }

    static uint64_t hashOf(Bitboard own, Bitboard opponent) {
        uint64_t h = own * 0x9E3779B97F4A7C15ULL;
        h ^= (opponent ^ (opponent >> 29)) * 0xBF58476D1CE4E5B9ULL;
        return h ^ (h >> 31);
    }

    // Asks the processor to bring the bucket of `hash` into the cache, so
    // that a probe a little later does not wait for memory.
    void prefetch(uint64_t hash) const { __builtin_prefetch(&table_[hash & (buckets_ - 1)]); }

    bool probe(Bitboard own, Bitboard opponent, uint64_t hash, TableEntry& entry) const;
    // Stores a search's outcome: the bounds found, its depth, its best move
    // and the nodes it took (for the choice of what to replace).
    void store(Bitboard own, Bitboard opponent, uint64_t hash, const TableEntry& entry,
               uint64_t nodes);

  private:
    struct Slot {
        std::atomic<uint64_t> ownCheck{0};
        std::atomic<uint64_t> opponentCheck{0};
        std::atomic<uint64_t> data{0};
    };
    struct alignas(64) Bucket {
        Slot slot[2];
    };
    // In huge pages (platform/large_memory.h): a probe is a random place
    // of many MiB.
    Bucket* table_ = nullptr;
    size_t buckets_ = 1;
    uint8_t date_ = 1;
};

} // namespace kelvo::analysis
