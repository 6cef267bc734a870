// What makes two part files parts of the same run: the tool, Kelvo's
// version, the options that change the output and the input itself, all
// folded into one 64-bit number (FNV-1a). Each text goes in with its
// length, so that "ab","c" and "a","bc" differ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "interchange/portable_game.h"

namespace kelvo {

class RunId {
  public:
    RunId& add(std::string_view text);
    RunId& add(double number);
    RunId& add(long long number);
    uint64_t value() const { return hash_; }
    // 16 hexadecimal digits.
    std::string text() const;

  private:
    void bytes(const void* data, size_t count);
    uint64_t hash_ = 14695981039346656037ull;
};

// A game as far as any of the tools' rows can tell: its start, moves,
// players, title and result.
void addGame(RunId& id, const PortableGame& game);

} // namespace kelvo
