// A part of a tool's input: --shard K/N names the K-th of N parts (K from
// 1). The items (games, positions) are dealt to the parts by an estimate
// of their cost, so that the parts take about as long; every run of every
// part deals them alike, so each item is in exactly one part.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// As many parts as a job array may sensibly hold.
constexpr int MOST_PARTS = 10000;

struct Shard {
    int part = 1; // 1 .. parts
    int parts = 1;
};

// "2/4"; nothing for a text that names no part.
std::optional<Shard> shardOfText(const std::string& text);
// "part 2 of 4".
std::string shardText(const Shard& shard);
// "2", "2 and 3", "1, 2 and 4": part numbers in a message.
std::string partNumbers(const std::vector<int>& parts);

// The items of the part, in their input order. Longest first, each item
// goes to the part with the least cost so far (the first among equals).
std::vector<size_t> itemsOfShard(const std::vector<double>& costs, const Shard& shard);

} // namespace kelvo
