// The shared transposition table: a hit is always the very position that
// was stored, bounds of one position narrow, and when a bucket is full
// the current search's and the deeper entries are the ones kept.
#include <gtest/gtest.h>

#include "analysis/hash_table.h"

namespace kelvo::analysis {

namespace {

TableEntry entry(int lower, int upper, int depth, int move) {
    TableEntry e;
    e.lower = lower;
    e.upper = upper;
    e.depth = depth;
    e.move = move;
    return e;
}

// A table of 0 MiB has one bucket: every position shares it.
TEST(AnalysisHashTable, OnlyTheStoredPositionHits) {
    HashTable table(0);
    table.store(0x10, 0x20, 7, entry(-4, 10, 20, 33), 1000);
    TableEntry found;
    ASSERT_TRUE(table.probe(0x10, 0x20, 7, found));
    EXPECT_EQ(found.lower, -4);
    EXPECT_EQ(found.upper, 10);
    EXPECT_EQ(found.depth, 20);
    EXPECT_EQ(found.move, 33);
    // Same bucket, same hash, other discs: no hit.
    EXPECT_FALSE(table.probe(0x10, 0x40, 7, found));
    EXPECT_FALSE(table.probe(0x20, 0x10, 7, found));
    table.clear();
    EXPECT_FALSE(table.probe(0x10, 0x20, 7, found));
}

TEST(AnalysisHashTable, BoundsOfOnePositionNarrow) {
    HashTable table(0);
    table.store(1, 2, 0, entry(-64, 12, 14, 5), 10);
    table.store(1, 2, 0, entry(6, 64, 14, 64), 10);
    TableEntry found;
    ASSERT_TRUE(table.probe(1, 2, 0, found));
    EXPECT_EQ(found.lower, 6);
    EXPECT_EQ(found.upper, 12);
    EXPECT_EQ(found.move, 5); // kept: the second store knew no move
    // A shallower search of the same position is not kept over a deeper one.
    table.store(1, 2, 0, entry(-64, 64, 10, 9), 10);
    ASSERT_TRUE(table.probe(1, 2, 0, found));
    EXPECT_EQ(found.depth, 14);
}

TEST(AnalysisHashTable, ReplacesOlderThenShallowerEntries) {
    HashTable table(0);
    TableEntry found;
    // Two slots: a third position replaces the shallower of two.
    table.store(1, 0, 0, entry(0, 0, 20, 1), 100);
    table.store(2, 0, 0, entry(0, 0, 10, 2), 100);
    table.store(3, 0, 0, entry(0, 0, 15, 3), 100);
    EXPECT_TRUE(table.probe(1, 0, 0, found));
    EXPECT_FALSE(table.probe(2, 0, 0, found));
    EXPECT_TRUE(table.probe(3, 0, 0, found));
    // In a new search, an entry of the old one goes first, however deep.
    table.startSearch();
    table.store(3, 0, 0, entry(0, 0, 15, 3), 100);
    table.store(4, 0, 0, entry(0, 0, 8, 4), 100);
    EXPECT_FALSE(table.probe(1, 0, 0, found));
    EXPECT_TRUE(table.probe(3, 0, 0, found));
    EXPECT_TRUE(table.probe(4, 0, 0, found));
}

} // namespace

} // namespace kelvo::analysis
