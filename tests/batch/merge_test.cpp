// Merging parts: 1 to 7 parts of the same rows merge into the one-run
// output of each kind; a part missing, doubled or of another run, and
// items that do not add up, are refused with a plain message.
#include <gtest/gtest.h>

#include "batch/merge.h"
#include "batch/part_kinds.h"
#include "review/review_text.h"

namespace kelvo {
namespace {

// The parts of a run as written to disk and read back.
std::vector<NamedPart> partsOf(const std::string& kind, const std::vector<PartItem>& items,
                               int parts, const std::string& run = "00000000000000aa") {
    // The costs cycle through 1 to 5, so itemsOfShard splits items of unequal weight. They are
    // computed once, before the loop, because each part must be cut from the same split for the
    // parts to hold every item once.
    std::vector<double> costs;
    for (size_t i = 0; i < items.size(); ++i) costs.push_back(1.0 + static_cast<double>(i % 5));
    std::vector<NamedPart> named;
    for (int part = 1; part <= parts; ++part) {
        // The item count is that of the whole run, not of this part, which lets a merge notice an
        // item that no part holds.
        PartFile file{kind, run, "kelvo-x input", {part, parts}, items.size(), {}};
        for (const size_t index : itemsOfShard(costs, file.shard))
            file.entries.push_back(items[index]);
        NamedPart back{"p" + std::to_string(part), {}};
        // Going through the text form means the merge sees only what a part file can carry. An
        // empty string means the part was read without a problem.
        EXPECT_EQ(readPartFile(partFileText(file), back.name, back.part), "");
        named.push_back(back);
    }
    return named;
}

// The prefix of the result tells which stage stopped: "refused" comes from mergeParts, which
// checks the parts against each other, and "unsound" from mergedOutput, which turns the ordered
// items into text. The note is written only on success.
std::string merged(const std::vector<NamedPart>& parts, std::string* note = nullptr) {
    std::vector<PartItem> ordered;
    const std::string problem = mergeParts(parts, ordered);
    if (!problem.empty()) return "refused: " + problem;
    MergedOutput out;
    // Taking the front part needs a non-empty list; mergeParts has already refused an empty one by
    // this point.
    const std::string unsound = mergedOutput(parts.front().part.kind, ordered, out);
    if (!unsound.empty()) return "unsound: " + unsound;
    if (note) *note = out.note;
    return out.text;
}

// Games whose losses add up with rounding that depends on their order.
std::vector<GameReview> someReviews() {
    std::vector<GameReview> reviews;
    for (int g = 0; g < 13; ++g) {
        GameReview review;
        review.game = newPortableGame();
        review.game.black = "Black " + std::to_string(g);
        review.game.result = 2 * g - 12;
        // Thirds and tenths have no exact binary form, so adding subtotals part by part could
        // round differently from adding game by game.
        review.black = {0.1 * g + 1.0 / 3, g % 3, 30};
        review.white = {0.7 / (g + 1), g % 2, 30};
        reviews.push_back(review);
    }
    return reviews;
}

TEST(Merge, OneToSevenPartsGiveTheOneRunSummary) {
    const std::vector<GameReview> reviews = someReviews();
    std::string oneRun;
    SummaryTotals totals;
    std::vector<PartItem> items;
    // The expected text is built in game order from the same reviews as the items. Names count
    // from 1, item indexes from 0.
    for (size_t g = 0; g < reviews.size(); ++g) {
        const std::string name = "games.ggf #" + std::to_string(g + 1);
        oneRun += summaryLine(name, reviews[g]);
        totals.add(reviews[g]);
        items.push_back(reviewSummaryItem(g, name, reviews[g]));
    }
    oneRun += summaryTotal(totals);
    for (int parts = 1; parts <= 7; ++parts)
        EXPECT_EQ(merged(partsOf(REVIEW_SUMMARY_KIND, items, parts)), oneRun) << parts;
}

TEST(Merge, SolveLinesInOrderWithTheirTotals) {
    std::vector<PartItem> items;
    std::string oneRun;
    for (size_t i = 0; i < 10; ++i) {
        const std::string row = std::to_string(i + 1) + " A1 +2 100 0.250 A1\n";
        oneRun += row;
        items.push_back(solveItem(i, row, 100, 0.25));
    }
    for (int parts = 1; parts <= 7; ++parts) {
        std::string note;
        EXPECT_EQ(merged(partsOf(SOLVE_KIND, items, parts), &note), oneRun) << parts;
        // Ten items of 100 nodes and 0.25 seconds give 1000 nodes in 2.50 seconds, so 400 a
        // second. 0.25 is exact in binary, so the sum does not depend on the split.
        EXPECT_EQ(note, "positions 10 nodes 1000 seconds 2.50 nps 400\n");
    }
}

// Each case copies the same three good parts and spoils one thing, so its message can be traced to
// that change. The last check merges the unspoiled parts, showing that they were acceptable to
// begin with.
TEST(Merge, RefusesWhatIsNotOneWholeRun) {
    std::vector<PartItem> items;
    for (size_t i = 0; i < 8; ++i)
        items.push_back(gamesObfItem(i, "line " + std::to_string(i) + "\n"));
    const std::vector<NamedPart> three = partsOf(GAMES_OBF_KIND, items, 3);
    // The argument is a position in the vector, counted from 0: without(1) drops part 2.
    const auto without = [&](size_t skipped) {
        std::vector<NamedPart> some;
        for (size_t i = 0; i < three.size(); ++i)
            if (i != skipped) some.push_back(three[i]);
        return some;
    };
    std::vector<NamedPart> doubled = three;
    doubled.push_back(three[1]);
    // The copy needs a name of its own for the message to tell the two holders of part 2 apart.
    doubled.back().name = "copy";
    std::vector<NamedPart> otherRun = three;
    // Only the run id differs here, the command being equal, so the message can speak only of
    // other input or options. In otherCommand below both differ, and the message quotes the two
    // commands.
    otherRun[2] = partsOf(GAMES_OBF_KIND, items, 3, "00000000000000bb")[2];
    std::vector<NamedPart> otherCount = three;
    otherCount[2] = partsOf(GAMES_OBF_KIND, items, 4)[2];
    otherCount[2].part.command = otherCount[0].part.command;
    std::vector<NamedPart> itemTwice = three;
    // Part 1 gains the first item of part 2, which part 2 still holds.
    itemTwice[0].part.entries.push_back(three[1].part.entries.front());
    std::vector<NamedPart> itemLost = three;
    itemLost[1].part.entries.pop_back();
    std::vector<NamedPart> otherCommand = three;
    otherCommand[1].part.run = "00000000000000cc";
    otherCommand[1].part.command = "kelvo-x other";
    struct Case {
        std::vector<NamedPart> parts;
        std::string message;
    };
    // Messages count items from 1, hence the index + 1. The lost item's number is read from the
    // untouched parts, since itemLost no longer has it.
    const Case cases[] = {
        {{}, "no part files"},
        {without(1), "part 2 of 3 is missing"},
        {{three[2]}, "parts 1 and 2 of 3 are missing"},
        {doubled, "p2 and copy are both part 2 of 3"},
        {otherRun, "p3 is of another run than p1 (other input or options)"},
        {otherCount, "p3 is of another run than p1 (of 4 parts, not 3)"},
        {otherCommand, "p2 is of another run than p1 (kelvo-x other, not kelvo-x input)"},
        {itemTwice, "item " + std::to_string(three[1].part.entries.front().index + 1) +
                        " is in both p1 and p2"},
        {itemLost,
         "no part holds item " + std::to_string(three[1].part.entries.back().index + 1) + " of 8"},
    };
    for (const Case& c : cases) EXPECT_EQ(merged(c.parts), "refused: " + c.message);
    EXPECT_EQ(merged(three), "line 0\nline 1\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\n");
}

TEST(Merge, RefusesUnsoundValuesAndUnknownKinds) {
    PartItem bad = solveItem(0, "1 A1 +2 100 0.250\n", 100, 0.25);
    // Values are kept as text, and "nan" passes through the part file unchanged, so it is
    // mergedOutput that has to reject it.
    bad.values[1] = "nan";
    EXPECT_EQ(merged(partsOf(SOLVE_KIND, {bad}, 1)), "unsound: item 1 has unsound values");
    PartItem review = reviewSummaryItem(0, "g", someReviews()[0]);
    // Here the remaining values are good but one is missing, so the number of values is checked
    // too.
    review.values.pop_back();
    EXPECT_EQ(merged(partsOf(REVIEW_SUMMARY_KIND, {review}, 1)),
              "unsound: item 1 has unsound values");
    // An unknown kind can still be written, read and put in order; it is turned down only when the
    // output is made.
    EXPECT_EQ(merged(partsOf("table", {gamesObfItem(0, "x\n")}, 1)),
              "unsound: parts of a kind this version does not know: table");
}

} // namespace
} // namespace kelvo
