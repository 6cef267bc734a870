// What the tests of the formats share: reading every game of a text in a
// format, and games that show passes and an early end.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "interchange/formats.h"
#include "interchange/portable_game.h"

namespace kelvo {

struct ReadResult {
    std::vector<PortableGame> games;
    bool failed = false;
    ReadError error;
};

inline ReadResult readText(GameFormat format, const std::string& text,
                           const WthorNames* names = nullptr) {
    std::istringstream in(text);
    const std::unique_ptr<GameReader> reader = makeReader(format, in, names);
    ReadResult result;
    PortableGame game;
    while (reader->next(game)) result.games.push_back(game);
    result.failed = reader->failed();
    if (result.failed) result.error = reader->error();
    return result;
}

// WTH_1977.wtb game 1: White passes twice, after h7 and after a1.
constexpr const char* TWO_PASSES =
    "f5d6c3f3f4d3c4g6f6e6c5c6d7d8e7g5e3d2g4h3f7b5h5g3b4b6c8b8c7e8f8g8h4h6e2d1c1a3a6a5e1f2g7c2a4h8"
    "a2b7f1b3b1b2h7a7a8a1g1g2h2h1";
// A game over after nine moves: White has no disc left.
constexpr const char* WIPE_OUT = "d3c3b3d2e1d6d7e3f4";

// The plies as text, passes as "pa".
inline std::string pliesText(const PortableGame& game) {
    std::string text;
    for (const uint8_t ply : game.plies) text += squareText(ply);
    return text;
}

} // namespace kelvo
