// The checks of a merge, in the order a user can act on them: another
// run, a part twice, parts missing, then items that do not add up (which
// only damaged or hand-made part files show).
#include "batch/merge.h"

#include <map>

namespace kelvo {

// Checks the parts in three passes, each relying on the one before. The first makes sure that all
// agree on the number of parts and items, the second that each part number from 1 to that count is
// there once, and the third puts a pointer to each item into the slot of its index. The items are
// copied into `ordered` only when no slot is left empty, so on a problem it stays empty. An item's
// index is used unchecked here and must be below its part's `items`, which readPartFile makes sure
// of.
std::string mergeParts(const std::vector<NamedPart>& parts, std::vector<PartItem>& ordered) {
    ordered.clear();
    if (parts.empty()) return "no part files";
    // Step 1. One run.
    const NamedPart& first = parts.front();
    for (const NamedPart& other : parts) {
        const PartFile& a = first.part;
        const PartFile& b = other.part;
        if (a.kind != b.kind || a.run != b.run || a.shard.parts != b.shard.parts ||
            a.items != b.items) {
            // Names one difference even if there are several: the command first, then the number
            // of parts. A differing kind, run or item count shows as the last text.
            std::string message = other.name + " is of another run than " + first.name;
            if (a.command != b.command)
                message += " (" + b.command + ", not " + a.command + ")";
            else if (a.shard.parts != b.shard.parts)
                message += " (of " + std::to_string(b.shard.parts) + " parts, not " +
                           std::to_string(a.shard.parts) + ")";
            else
                message += " (other input or options)";
            return message;
        }
    }
    // Step 2. Each part once.
    const int count = first.part.shard.parts;
    std::map<int, const NamedPart*> byPart;
    for (const NamedPart& named : parts) {
        // emplace leaves an entry that is already there and returns its place, so on a duplicate
        // `place` still points to the earlier file.
        const auto [place, added] = byPart.emplace(named.part.shard.part, &named);
        if (!added)
            return place->second->name + " and " + named.name + " are both " +
                   shardText(named.part.shard);
    }
    std::vector<int> missing;
    for (int part = 1; part <= count; ++part)
        if (byPart.count(part) == 0) missing.push_back(part);
    if (!missing.empty())
        return (missing.size() == 1 ? "part " : "parts ") + partNumbers(missing) + " of " +
               std::to_string(count) + (missing.size() == 1 ? " is" : " are") + " missing";
    // Step 3. Every item once.
    std::vector<const NamedPart*> holder(first.part.items, nullptr);
    std::vector<const PartItem*> items(first.part.items, nullptr);
    for (const auto& [number, named] : byPart) {
        for (const PartItem& item : named->part.entries) {
            if (holder[item.index] != nullptr)
                return "item " + std::to_string(item.index + 1) + " is in both " +
                       holder[item.index]->name + " and " + named->name;
            holder[item.index] = named;
            items[item.index] = &item;
        }
    }
    // Indexes count from 0 but messages from 1: an empty slot 0 is reported as item 1.
    for (size_t index = 0; index < items.size(); ++index)
        if (items[index] == nullptr)
            return "no part holds item " + std::to_string(index + 1) + " of " +
                   std::to_string(items.size());
    ordered.reserve(items.size());
    for (const PartItem* item : items) ordered.push_back(*item);
    return "";
}

} // namespace kelvo
