// Dealing items to parts: --shard's text, every item in exactly one part
// for any number of parts, the parts' costs close to each other.
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

#include "batch/shard.h"

namespace kelvo {
namespace {

// Checks the three steps of sharding: shardOfText parses "K/N", shardText words it for people, and
// itemsOfShard picks the items of one part from the list of costs. Parts count from 1 while items
// are indexes from 0. The dealing tests ask for each part in a separate call and then compare the
// answers, since the calls must agree on one deal without sharing anything but the costs.
TEST(ShardText, NamesAPartOfHowMany) {
    struct Case {
        const char* text;
        bool valid;
        int part, parts;
    };
    // Valid texts keep 1 <= K <= N <= 10000 and hold nothing but digits around one slash. Signs,
    // blanks and trailing characters are listed because a lenient number parser such as strtol
    // would let some of them through.
    const Case cases[] = {
        {"1/1", true, 1, 1},   {"2/4", true, 2, 4},
        {"4/4", true, 4, 4},   {"10000/10000", true, 10000, 10000},
        {"0/4", false, 0, 0},  {"5/4", false, 0, 0},
        {"1/0", false, 0, 0},  {"1/10001", false, 0, 0},
        {"2/", false, 0, 0},   {"/4", false, 0, 0},
        {"2/4x", false, 0, 0}, {"-1/4", false, 0, 0},
        {"+1/4", false, 0, 0}, {"2 /4", false, 0, 0},
        {"2", false, 0, 0},    {"1/2/3", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Shard> shard = shardOfText(c.text);
        ASSERT_EQ(shard.has_value(), c.valid) << c.text;
        // A refused text has no shard to look into; the zeros in its row are never compared.
        if (!shard) continue;
        EXPECT_EQ(shard->part, c.part) << c.text;
        EXPECT_EQ(shard->parts, c.parts) << c.text;
    }
    EXPECT_EQ(shardText({2, 4}), "part 2 of 4");
}

// Costs as a review's or a solve's are: many alike, a few far larger.
std::vector<double> someCosts() {
    std::vector<double> costs;
    // Every seventh item is large: 30, 37, 44, 51, 58 and 65 for i = 0 to 35. The others cost 1 to
    // 5, for example 3 for i = 1, as 37 % 5 is 2.
    for (int i = 0; i < 41; ++i) costs.push_back(i % 7 == 0 ? 30.0 + i : 1.0 + (i * 37) % 5);
    return costs;
}

TEST(ItemsOfShard, EveryItemInExactlyOnePartInInputOrder) {
    const std::vector<double> costs = someCosts();
    for (int parts = 1; parts <= 7; ++parts) {
        // The part that holds each item; 0 means none yet, which works because parts start at 1.
        std::vector<int> holder(costs.size(), 0);
        for (int part = 1; part <= parts; ++part) {
            const std::vector<size_t> mine = itemsOfShard(costs, {part, parts});
            EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())) << part << "/" << parts;
            for (const size_t item : mine) {
                // Stops the test before a bad index could reach past the end of holder.
                ASSERT_LT(item, costs.size());
                EXPECT_EQ(holder[item], 0) << "item " << item << " twice of " << parts;
                holder[item] = part;
            }
        }
        for (size_t item = 0; item < costs.size(); ++item)
            EXPECT_NE(holder[item], 0) << "item " << item << " in no part of " << parts;
    }
}

TEST(ItemsOfShard, PartsCostAboutAlike) {
    // Longest first to the least loaded part: no part exceeds another by
    // more than the largest item.
    const std::vector<double> costs = someCosts();
    const double largest = *std::max_element(costs.begin(), costs.end());
    for (int parts = 2; parts <= 7; ++parts) {
        std::vector<double> loads;
        for (int part = 1; part <= parts; ++part) {
            double load = 0;
            for (const size_t item : itemsOfShard(costs, {part, parts})) load += costs[item];
            loads.push_back(load);
        }
        // If the fullest part was the least loaded when it took its last item, it leads the others
        // by at most that item's cost, here no more than 65.
        const auto [least, most] = std::minmax_element(loads.begin(), loads.end());
        EXPECT_LE(*most - *least, largest) << parts << " parts";
    }
}

TEST(ItemsOfShard, MorePartsThanItemsLeavesSomeEmpty) {
    const std::vector<double> costs{5, 5, 5};
    size_t total = 0;
    for (int part = 1; part <= 5; ++part) {
        // Three items over five parts: at most one each and three in total, so exactly two parts
        // stay empty.
        const size_t count = itemsOfShard(costs, {part, 5}).size();
        EXPECT_LE(count, 1u);
        total += count;
    }
    EXPECT_EQ(total, 3u);
    EXPECT_TRUE(itemsOfShard({}, {1, 3}).empty());
}

} // namespace
} // namespace kelvo
