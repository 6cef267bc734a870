// Part files: written and read back alike whatever the rows hold, and
// every kind of damage refused with its line.
#include <gtest/gtest.h>

#include "batch/part_file.h"

namespace kelvo {
namespace {

// Builds one part by hand, writes it with partFileText and has readPartFile parse the text, first
// whole and then with one piece damaged per case. The reader returns an empty string on success,
// otherwise a message that starts with the given name and the line. Those line numbers depend on
// the sample's layout, so a change to its entries shifts the expected messages. A last test checks
// how partCommand rebuilds a command line without the options that differ between parts.
PartFile samplePart() {
    PartFile part;
    part.kind = "solve";
    part.run = "0123456789abcdef";
    part.command = "kelvo-solve --analysis x.obf";
    part.shard = {2, 3};
    part.items = 9;
    // The entries cover one row, no rows at all, and rows that look like the format's own lines.
    // The third text is 25 bytes, the count in its "item 7 25 v" line, so "item 3 2" and "end 0"
    // inside it must be read as rows.
    part.entries = {{1, "1 B4 +18 2286 0.005 B4\n", {"2286", "0x1p-3"}},
                    {4, "", {}},
                    {7, "two\nlines\nitem 3 2\nend 0\n", {"v"}}};
    return part;
}

TEST(PartFile, ReadsBackWhatWasWritten) {
    const PartFile part = samplePart();
    PartFile back;
    ASSERT_EQ(readPartFile(partFileText(part), "p", back), "");
    EXPECT_EQ(back.kind, part.kind);
    EXPECT_EQ(back.run, part.run);
    EXPECT_EQ(back.command, part.command);
    EXPECT_EQ(back.shard.part, 2);
    EXPECT_EQ(back.shard.parts, 3);
    EXPECT_EQ(back.items, 9u);
    ASSERT_EQ(back.entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.entries[i].index, part.entries[i].index);
        EXPECT_EQ(back.entries[i].text, part.entries[i].text);
        EXPECT_EQ(back.entries[i].values, part.entries[i].values);
    }
}

TEST(PartFile, RefusesDamageWithItsLine) {
    const std::string good = partFileText(samplePart());
    // Changes the first match only. The searched text must occur in the sample, or find gives npos
    // and replace throws std::out_of_range.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        const char* message;
    };
    // Indexes count from 0 and must rise: with 9 items, 9 is already too large, and a second 1
    // after item 1 is out of order. An end line without its newline counts as missing.
    const Case cases[] = {
        {"", "p:1: not a Kelvo part file"},
        {"kelvo-part 2\n", "p:1: not a Kelvo part file"},
        {replaced("kind solve", "kinds solve"), "p:2: no kind"},
        {replaced("run 0123456789abcdef", "run 0123456789ABCDEF"), "p:3: no run"},
        {replaced("run 0123456789abcdef", "run 12"), "p:3: no run"},
        {replaced("part 2/3", "part 4/3"), "p:5: no part K/N"},
        {replaced("items 9", "items nine"), "p:6: no item count"},
        {replaced("item 4 0", "item 9 0"), "p:10: item 9 is past the 9 items"},
        {replaced("item 4 0", "item 1 0"), "p:10: item 1 out of order"},
        {replaced("item 4 0", "item 4 x"), "p:10: not an item"},
        {replaced("item 4 0", "item 4 0  v"), "p:10: an empty value"},
        {replaced("item 7 25 v", "item 7 99 v"), "p:12: the item's rows are cut"},
        {replaced("end 3", "end 2"), "p:18: the end line counts 2 items, not 3"},
        {good.substr(0, good.size() - 1), "p:18: the file ends before its end line"},
        {good.substr(0, good.find("end 3")), "p:18: the file ends before its end line"},
        {good + "x\n", "p:19: more after the end line"},
    };
    for (const Case& c : cases) {
        PartFile part;
        EXPECT_EQ(readPartFile(c.text, "p", part), c.message) << c.text;
    }
}

TEST(PartCommand, LeavesOutThePartsOwnOptions) {
    // Options are dropped together with their values, but only before "--": the second "-o" is an
    // input name and stays. The tab in the last name comes out as "?".
    const char* words[] = {"/usr/bin/kelvo-review",
                           "--summary",
                           "-j",
                           "8",
                           "--shard",
                           "2/4",
                           "-o",
                           "p2",
                           "--",
                           "-o",
                           "a\tb.ggf"};
    std::vector<char*> argv;
    for (const char* word : words) argv.push_back(const_cast<char*>(word));
    EXPECT_EQ(partCommand("kelvo-review", static_cast<int>(argv.size()), argv.data(),
                          {"--shard", "-o", "-j"}),
              "kelvo-review --summary -- -o a?b.ggf");
}

} // namespace
} // namespace kelvo
